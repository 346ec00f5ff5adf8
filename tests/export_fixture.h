/*
 * Sets up everything an export test needs and takes it down again. The setup fills a small table,
 * opens a query over it, builds a one-band report on that query and creates the print window, so a
 * test can export straight away. Helpers read, write and list files in a temporary folder that
 * goes away with the fixture, and hold the message texts that tests compare against.
 */
#pragma once

#include "forms/create_form.h"
#include "forms/print_form5.h"
#include "platform/app/application.h"
#include "report_fixture.h"
#include "support/message_boxes.h"
#include "support/xlsx_reader.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace talmo::test {

// A report window, the rows and the report it exports, and a folder for the files.
class ExportFixture : public ReportFixture {
protected:
    void SetUp() override
    {
        ReportFixture::SetUp();
        // The text is read as UTF-8, so accented messages compare equal to the literals in the
        // tests.
        app.setOnException(&app, [this](QObject*, const std::exception& e) { errors << QString::fromUtf8(e.what()); });
        exec("create table titulo (numero text, cliente text, valor real, vencimento date)");
        exec("insert into titulo values ('000451', 'Açougue Central', 1520.35, '2024-05-10'), "
             "('000452', 'Mercado Leste', 89.9, '2024-05-31')");
        q = query("select numero, cliente, valor, vencimento from titulo order by numero");
        q->setObjectName("Q_Titulos");
        q->open();
        r = pagedReport(q);
        r->addBand(report::BandKind::Detail, "ppDetailBand1", 6)->addDBText("dbCliente", {0, 0, 80, 5}, "CLIENTE");
        w = forms::createForm<TF_Print_Form5>();
    }
    void TearDown() override
    {
        // The window and the report are released while the base fixture is still up, before its
        // own teardown runs.
        w.reset();
        r.reset();
        ReportFixture::TearDown();
    }

    QString path(const QString& name) const { return dir.filePath(name); }
    static QByteArray contents(const QString& file)
    {
        QFile f(file);
        // A file that cannot be opened reads as empty, so a missing file and an empty one look the
        // same to the caller.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Returns void because ASSERT_TRUE needs it; a failed open ends this helper, not the test that
    // called it.
    static void writeFile(const QString& file, const QByteArray& bytes)
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QStringList files() const
    {
        // Hidden files are listed so that a leftover temporary file shows up; folders are left
        // out.
        return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }

    static QString overwrite() { return QStringLiteral("O Arquivo informado já existe. \r\nDeseja sobrescrever o arquivo existente?"); }
    static QString exported() { return QStringLiteral("Relatório exportado com sucesso"); }
    static QString concluded() { return QStringLiteral("Exportação concluída! \r\nDeseja visualizar a planilha?"); }
    static QString failed()
    {
        return QStringLiteral("Erro ao Gerar Arquivo! Por favor verifique se esta instalado o programa: Office ou OpenOffice.");
    }

    app::Application app;
    QStringList errors;
    QTemporaryDir dir;
    db::Query* q = nullptr;
    std::unique_ptr<report::Report> r;
    std::unique_ptr<TF_Print_Form5> w;
};

} // namespace talmo::test
