#include "lookup/lookup_dialog.h"

#include "forms/query_text.h"
#include "lookup/lookup_fields.h"
#include "platform/app/exception_guard.h"
#include "platform/app/wait_cursor.h"
#include "platform/db/query.h"
#include "platform/db/query_model.h"
#include "platform/widgets/db_grid.h"
#include "platform/widgets/speed_button.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScreen>
#include <QShowEvent>
#include <QStyle>

namespace talmo::lookup {

using forms::CaseMode;

LookupDialog::LookupDialog(QWidget* parent) : QDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                   | Qt::WindowMaximizeButtonHint);
    Query = new db::Query(this);
    Query->setObjectName(QStringLiteral("Query"));
    DataSource1 = new db::QueryModel(Query, this);
    DataSource1->setObjectName(QStringLiteral("DataSource1"));
}

LookupDialog::~LookupDialog() = default;

void LookupDialog::setUpControls(const Controls& c, const QString& searchCaption)
{
    DBGrid1 = c.grid;
    Panel1 = c.panel;
    ComboBox1 = c.columns;
    ComboBox2 = c.operators;
    Word_Search = c.text;
    RadioMaiuscula = c.upper;
    RadioMinuscula = c.lower;
    RadioIdentico = c.identical;
    B_OK = c.ok;
    B_Cancela = c.cancel;
    m_searchButton = c.searchButton;

    DBGrid1->setDataSource(DataSource1);
    L_Status = addStatusLine(this);
    B_OK->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    B_Cancela->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    B_OK->OnClick = [this](QObject*) { accept(); };
    B_Cancela->OnClick = [this](QObject*) { reject(); };

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    m_searchAction = PopupMenu1->addAction(searchCaption);
    m_searchAction->setObjectName(QString(searchCaption).remove(u'&') + u'1');
    m_searchAction->setShortcut(Qt::Key_F3);
    OK1 = PopupMenu1->addAction(QStringLiteral("OK"));
    OK1->setObjectName(QStringLiteral("OK1"));
    OK1->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    Cancela1 = PopupMenu1->addAction(QStringLiteral("Cancela"));
    Cancela1->setObjectName(QStringLiteral("Cancela1"));
    Cancela1->setShortcut(Qt::Key_Escape);
    // F3 and Esc anywhere in the dialog; Enter confirms in the grid only,
    // since in the search text it searches.
    addAction(m_searchAction);
    addAction(Cancela1);
    OK1->setShortcutContext(Qt::WidgetShortcut);
    DBGrid1->addAction(OK1);
    connect(m_searchAction, &QAction::triggered, this, [this] { app::guarded(this, [this] { search(); }); });
    connect(OK1, &QAction::triggered, this, &QDialog::accept);
    connect(Cancela1, &QAction::triggered, this, &QDialog::reject);
    for (QWidget* w : {static_cast<QWidget*>(DBGrid1), static_cast<QWidget*>(Panel1)}) {
        w->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(w, &QWidget::customContextMenuRequested, this,
                [this, w](const QPoint& at) { PopupMenu1->exec(w->mapToGlobal(at)); });
    }

    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, &QDialog::accept);
    connect(DBGrid1, &widgets::DBGrid::titleClick, this,
            [this](int column) { app::guarded(DBGrid1, [this, column] { titleClick(column); }); });
    connect(Word_Search, &QLineEdit::returnPressed, this, [this] {
        app::guarded(Word_Search, [this] {
            search();
            if (isVisible())
                DBGrid1->setFocus();
        });
    });
    connect(Query, &db::Query::opened, this, [this] { queryOpened(); });
}

QString LookupDialog::Predicado(const QString& operador, const QString& valor) const
{
    return forms::predicado(operador, valor);
}

CaseMode LookupDialog::caseMode() const
{
    if (RadioMinuscula->isChecked())
        return CaseMode::Minusculas;
    if (RadioIdentico->isChecked())
        return CaseMode::Identico;
    return CaseMode::Maiusculas;
}

void LookupDialog::fillColumnList(int defaultField)
{
    ComboBox1->clear();
    ComboBox1->addItems(fieldNames(*Query));
    selectPosition(ComboBox1, defaultField);
}

QVariant LookupDialog::openLookup(const QString& sql, int resultField, int defaultField, int defaultOperator,
                                  pgStyle style, const QString& orderField)
{
    Query->close();
    QStringList lines{QStringLiteral("SELECT * FROM ("), sql, QStringLiteral(")"), forms::whereMarker(),
                      forms::orderByMarker()};
    if (!orderField.trimmed().isEmpty())
        lines.append(forms::orderByLine(orderField.trimmed()));
    Query->setSql(lines);
    // Each call starts afresh: the list is whole, so is the search text.
    Word_Search->clear();
    L_Status->clear();
    // Whatever ends the call, the rows go with it.
    const auto closeQuery = qScopeGuard([this] { Query->close(); });
    {
        app::WaitCursor wait;
        Query->open();
    }
    const bool searching = style == pgWordSearch;
    m_searchButton->setVisible(searching);
    Panel1->setVisible(searching);
    m_searchAction->setEnabled(searching);
    if (searching) {
        fillColumnList(defaultField);
        selectPosition(ComboBox2, defaultOperator);
    }
    m_openedForSearch = searching;
    if (exec() != QDialog::Accepted)
        return QVariant();
    return result(resultField);
}

QVariant LookupDialog::result(int resultField)
{
    return fieldResult(*Query, resultField - 1);
}

void LookupDialog::search()
{
    const SearchChoice choice = chosenSearch(ComboBox1, ComboBox2);
    app::WaitCursor wait;
    const QString line = forms::filterLine(choice.column, caseMode(), choice.operador, Word_Search->text());
    Query->setSql(forms::withFilter(Query->sql(), line));
    Query->open();
    showSearchResult(L_Status, *Query, Word_Search->text());
    searched();
}

void LookupDialog::titleClick(int column)
{
    if (!Query->isActive() || column < 0 || column >= Query->fieldCount())
        return;
    app::WaitCursor wait;
    Query->setSql(forms::withOrderBy(Query->sql(), Query->field(column).fieldName()));
    Query->open();
}

void LookupDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    if (!m_placed) {
        m_placed = true;
        if (const QScreen* s = screen())
            move(s->availableGeometry().center() - rect().center());
    }
    focusOnShow();
}

} // namespace talmo::lookup
