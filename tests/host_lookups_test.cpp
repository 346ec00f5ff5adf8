// The reference host's lookups: the statements it hands the library's lookup
// dialog keep their accented titles, which come back whole as the grid's
// titles, the search columns and the filter the dialog writes.
#include "lib/host_lookups.h"
#include "lookup/pesquisa_global5.h"
#include "lookup_fixture.h"
#include "platform/db/query.h"
#include "platform/widgets/db_grid.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QRadioButton>

using talmo::test::press;
using talmo::test::type;

namespace {

class HostLookups : public talmo::test::LookupFixture {};

TEST_F(HostLookups, AccentedTitlesGoThereAndBackWhole)
{
    host.exec("INSERT INTO talmo_ven.cliente (codigo_cliente, nome, tipo_pessoa, cidade, uf) VALUES "
              "(7, 'Açougue São Jorge', 'J', 'Cuiabá', 'MT'), (8, 'Mercearia Leste', 'F', 'Goiânia', 'GO')");
    const HostLookupTable& clientes = hostLookupTables().front();
    ASSERT_EQ(clientes.caption, "Clientes");
    TF_PesquisaGlobal5 dialog;
    QStringList titles;
    QStringList columns;
    const QVariant chosen = drive(
        &dialog,
        [&] { return dialog.Open(clientes.statement(), 1, 2, 3, pgWordSearch, clientes.nameTitle); },
        [&] {
            for (int c = 0; c < dialog.DBGrid1->model()->columnCount(); ++c)
                titles << dialog.DBGrid1->model()->headerData(c, Qt::Horizontal).toString();
            for (int i = 0; i < dialog.ComboBox1->count(); ++i)
                columns << dialog.ComboBox1->itemText(i);
            // The code column by its accented title, its value exactly.
            dialog.ComboBox1->setCurrentIndex(dialog.ComboBox1->findText(QStringLiteral("Código")));
            dialog.ComboBox2->setCurrentIndex(dialog.ComboBox2->findText(QStringLiteral("=")));
            dialog.RadioIdentico->setChecked(true);
            type(dialog.Word_Search, QStringLiteral("7"));
            press(dialog.Word_Search, Qt::Key_Return);
        });
    EXPECT_EQ(titles, QStringList({"Código", "Nome", "Cidade", "UF"}));
    EXPECT_EQ(columns, titles);
    EXPECT_EQ(chosen.toInt(), 7) << "the one row found is the choice";
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();

    for (const HostLookupTable& t : hostLookupTables())
        EXPECT_FALSE(t.statement().contains(QStringLiteral("Ã"))) << t.caption.toStdString();
}

} // namespace
