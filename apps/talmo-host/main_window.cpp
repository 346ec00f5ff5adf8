/*
 * Drives the library's windows and the host's own invoice window, either from buttons or as one
 * unattended batch run. Both ways share the session's connection, bound once in the constructor,
 * and reach the library through Plugin or through object names and Qt's meta-object system, so no
 * library class is linked for its dialogs. Interactive results go to the log pane, batch results
 * to the RunReport. In a batch run the modal dialogs block the calling code, so timers started
 * beforehand answer them from inside the dialogs' own event loops.
 */
#include "main_window.h"

#include "lib/espelho_nota_saida.h"
#include "lib/host_lookups.h"
#include "hostdb/commission.h"
#include "lib/host_session.h"
#include "platform/db/database.h"
#include "platform/textprint/rdprint.h"
#include "platform/widgets/date_edit.h"
#include "plugin.h"
#include "run_report.h"
#include "platform/app/exception_guard.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QPrintDialog>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTimer>
#include <QVBoxLayout>

// Keeps references to the session and the plug-in, so both have to outlive the window; main
// ensures this by the order of its declarations.
MainWindow::MainWindow(HostSession& session, Plugin& plugin, QWidget* parent)
    : QMainWindow(parent),
      m_session(session),
      m_plugin(plugin),
      m_log(new QPlainTextEdit(this)),
      m_database(new talmo::db::Database(this))
{
    // Hands over the address of the session's own handle instead of opening a second connection.
    m_database->bindHandle(&session.database());
    setWindowTitle(QStringLiteral("Talmo ERP - %1").arg(session.options().user));
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    auto* modal = new QPushButton(QStringLiteral("Comissões por Liquidação (modal)"), central);
    auto* modeless = new QPushButton(QStringLiteral("Comissões por Liquidação (não modal)"), central);
    layout->addWidget(modal);
    layout->addWidget(modeless);
    auto* invoices = new QPushButton(QStringLiteral("Espelho de Nota Fiscal"), central);
    layout->addWidget(invoices);
    // The lookups a code field opens, over the sample's tables.
    auto* lookups = new QHBoxLayout;
    lookups->addWidget(new QLabel(QStringLiteral("Pesquisar:"), central));
    m_lookupTable = new QComboBox(central);
    m_lookupTable->setObjectName(QStringLiteral("lookupTable"));
    // Items are added in the order of hostLookupTables(), because openLookup uses the combo box
    // index as an index into that list.
    for (const HostLookupTable& t : hostLookupTables())
        m_lookupTable->addItem(t.caption);
    lookups->addWidget(m_lookupTable);
    // The full name is the object name openLookup searches for; only the caption drops its first
    // two characters, so "F_PesquisaGlobal2" shows as "PesquisaGlobal2". The lambda may keep the
    // bare pointer because string literals live as long as the program.
    for (const char* name : {"F_PesquisaGlobal2", "F_PesquisaGlobal5", "F_PesquisaGlobal", "F_PesquisaGlobal5Report"}) {
        auto* button = new QPushButton(QString::fromLatin1(name).mid(2), central);
        button->setObjectName(QStringLiteral("open_") + QString::fromLatin1(name));
        lookups->addWidget(button);
        connect(button, &QPushButton::clicked, this, [this, name] { openLookup(QString::fromLatin1(name)); });
    }
    layout->addLayout(lookups);
    m_log->setReadOnly(true);
    layout->addWidget(m_log);
    setCentralWidget(central);
    connect(modal, &QPushButton::clicked, this, [this] { m_plugin.openCommissions(true); });
    connect(modeless, &QPushButton::clicked, this, [this] { m_plugin.openCommissions(false); });
    connect(invoices, &QPushButton::clicked, this, &MainWindow::openInvoiceWindow);
    resize(640, 420);
}

void MainWindow::log(const QString& line)
{
    m_log->appendPlainText(line);
}

void MainWindow::printMirrorInvoices(const QString& entryName, QObject* const* window)
{
    // The temporary Latin-1 array lives until the end of this statement, which covers the whole
    // call; the pointer must not be kept beyond it.
    m_plugin.printMirrorInvoices(entryName.toLatin1().constData(), window);
}

void MainWindow::openInvoiceWindow()
{
    // Runs from a button's clicked signal, and Qt does not support exceptions that escape through
    // signal delivery.
    talmo::app::guarded(this, [this] {
        // The QPointer turns null when the closed window is deleted, so the next click builds a
        // new one. While the window is open, a click only brings it to the front.
        if (!m_invoiceWindow) {
            m_invoiceWindow = new TF_Espelho_Nota_Saida(
                m_database, [this](const QString& entry, QObject* const* window) { printMirrorInvoices(entry, window); },
                this);
            // A widget with a parent would otherwise be drawn inside the main window; the flag
            // makes it a separate window that is still owned by the main one.
            m_invoiceWindow->setWindowFlag(Qt::Window);
            m_invoiceWindow->setAttribute(Qt::WA_DeleteOnClose);
        }
        m_invoiceWindow->show();
        m_invoiceWindow->raise();
        m_invoiceWindow->activateWindow();
    });
}

namespace {

QString describe(const QVariant& result)
{
    // A dialog that hands back no choice leaves a null variant, which gets its own text so that
    // the log line does not end blank.
    if (result.isNull())
        return QStringLiteral("(nada escolhido)");
    // A plain string can be converted to a list as well, so it is kept out by its type. A list of
    // "3" and "7" is logged as "3, 7".
    if (result.canConvert<QStringList>() && result.typeId() != QMetaType::QString)
        return result.toStringList().join(QStringLiteral(", "));
    return result.toString();
}

} // namespace

void MainWindow::openLookup(const QString& dialogName)
{
    QWidget* dialog = nullptr;
    // The list of top-level widgets includes hidden ones, so a dialog that the library created but
    // has not shown is found too. Should several share the name, the last one wins.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == dialogName)
            dialog = w;
    if (!dialog) {
        log(QStringLiteral("%1: the library has not created it").arg(dialogName));
        return;
    }
    const std::vector<HostLookupTable>& tables = hostLookupTables();
    // The index is -1 when nothing is selected; the bounds turn that into 0 and cap the other end
    // at the last entry. With four tables the result lies in 0 to 3. The list must hold at least
    // one table.
    const HostLookupTable& t = tables[std::size_t(qBound(0, m_lookupTable->currentIndex(), int(tables.size()) - 1))];
    const int style = 1; // the search panel shows
    QVariant result;
    bool invoked = false;
    // Each dialog takes a different argument list for Executar. invokeMethod matches name and
    // argument types at run time, so a changed type here still compiles but then finds no method.
    // Within one thread the call is direct, and result is filled when it returns.
    if (dialogName == u"F_PesquisaGlobal2") {
        invoked = QMetaObject::invokeMethod(dialog, "Executar", Q_RETURN_ARG(QVariant, result),
                                            Q_ARG(QString, t.statement()), Q_ARG(int, 1), Q_ARG(int, 2), Q_ARG(int, 3),
                                            Q_ARG(int, style));
    } else if (dialogName == u"F_PesquisaGlobal5") {
        // Same list as above with the title of the name column added at the end.
        invoked = QMetaObject::invokeMethod(dialog, "Executar", Q_RETURN_ARG(QVariant, result),
                                            Q_ARG(QString, t.statement()), Q_ARG(int, 1), Q_ARG(int, 2), Q_ARG(int, 3),
                                            Q_ARG(int, style), Q_ARG(QString, t.nameTitle));
    } else if (dialogName == u"F_PesquisaGlobal") {
        // This dialog needs the word search form of the statement, and its map argument is passed
        // empty.
        invoked = QMetaObject::invokeMethod(dialog, "Executar", Q_RETURN_ARG(QVariant, result),
                                            Q_ARG(QString, t.wordSearchStatement()), Q_ARG(QVariantMap, QVariantMap()),
                                            Q_ARG(int, 1), Q_ARG(bool, true));
    } else {
        // The remaining dialog takes its arguments as one map, keyed by name. Multiple selection
        // is switched on here, which is why describe() has to cope with lists.
        const QVariantMap parametros{{QStringLiteral("Sql"), t.multiSelectStatement()},
                                     {QStringLiteral("ResultField"), 1},
                                     {QStringLiteral("utilizaMultiplasSelecao"), true}};
        invoked = QMetaObject::invokeMethod(dialog, "Executar", Q_RETURN_ARG(QVariant, result),
                                            Q_ARG(QVariantMap, parametros));
    }
    // False means that no matching method was found. A dialog closed without a choice still counts
    // as invoked and is logged below.
    if (!invoked) {
        log(QStringLiteral("%1: no Executar entry").arg(dialogName));
        return;
    }
    log(QStringLiteral("%1 (%2): %3").arg(dialogName, m_lookupTable->currentText(), describe(result)));
}

void MainWindow::batchMirrorInvoices(const QString& outFolder, const QString& entryName, RunReport& report)
{
    // A separate instance on the stack, independent of m_invoiceWindow, so every layout starts
    // from a fresh window that goes away with this function.
    TF_Espelho_Nota_Saida window(m_database, [this](const QString& entry, QObject* const* w) {
        printMirrorInvoices(entry, w);
    });
    // The widest practical date range, so that the company is what limits the selection. The
    // filter comes first because the check marks apply to the invoices it leaves.
    window.setFilter(m_session.options().company, QDate(1900, 1, 1), QDate(9999, 12, 31));
    window.setAllChecked(true);
    report.add(QStringLiteral("%1: %2 invoices of company %3 selected")
                   .arg(entryName)
                   .arg(window.checkedInvoices().size())
                   .arg(m_session.options().company));
    // The window's print component, found by type and object name. Output set on it here takes
    // effect in the print calls below.
    auto* rdprint = window.findChild<talmo::textprint::RDprint*>(QStringLiteral("RDprint"));
    // Nobody is at the keyboard: the printer dialog the plug-in shows is confirmed as it appears.
    QTimer confirm;
    // print() does not return while the printer dialog is open, but the dialog's event loop still
    // delivers timer events. The timer looks every 50 ms, accepts print dialogs only and ends with
    // this function.
    confirm.setInterval(50);
    connect(&confirm, &QTimer::timeout, &confirm, [] {
        if (auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget()))
            dialog->accept();
    });
    confirm.start();
    // Fallback for the file name: the text after the last underscore, "varinto" for
    // "ex_impressao_nota_espelho_varinto". An entry listed in layouts() takes its caption in lower
    // case instead, which matters for "ex_impressaonotaespelhotesma", where the fallback would
    // give "impressaonotaespelhotesma".
    QString base = entryName.section(u'_', -1);
    for (const auto& [caption, entry] : TF_Espelho_Nota_Saida::layouts())
        if (entry == entryName)
            base = caption.toLower();
    const struct {
        const char* extension;
        talmo::textprint::OutputKind kind;
    } outputs[] = {{"dump", talmo::textprint::OutputKind::PageDump}, {"pdf", talmo::textprint::OutputKind::Pdf}};
    for (const auto& output : outputs) {
        const QString path = QDir(outFolder).filePath(QStringLiteral("espelho-%1.%2").arg(base, QLatin1String(output.extension)));
        // Set anew for each pass, since path and kind both change between the dump and the PDF.
        rdprint->setOutputFile(path, output.kind);
        // Caught per output, so a failed dump does not keep the PDF from being tried.
        try {
            window.print(entryName);
            report.add(QStringLiteral("%1: %2 pages written to %3").arg(entryName).arg(rdprint->pageCount()).arg(path));
        } catch (const std::exception& e) {
            report.failure(QStringLiteral("%1 to %2").arg(entryName, path), QString::fromUtf8(e.what()));
        }
    }
    rdprint->clearOutputFile();
}

void MainWindow::runBatch(const QString& outFolder, RunReport& report)
{
    // mkpath also succeeds when the folder already exists. A failure is recorded and the run goes
    // on, so the later steps report their own results.
    if (!QDir().mkpath(outFolder))
        report.failure(QStringLiteral("output folder"), QStringLiteral("cannot create %1").arg(outFolder));
    QSqlQuery left(m_session.database());
    // In LIKE only the percent sign is a wildcard here; the asterisks are literal, so names
    // beginning with *BDE* are counted. The number is reported without being judged, and only a
    // failed query counts as a failure.
    if (left.exec(QStringLiteral("SELECT count(*) FROM talmo.talmo_session WHERE name LIKE '*BDE*%'")) && left.next())
        report.add(QStringLiteral("session rows left after DBSync: %1").arg(left.value(0).toInt()));
    else
        report.failure(QStringLiteral("session rows"), left.lastError().text());

    // The modeless commission window opens and stays with the library.
    try {
        // Modeless, so that the call comes back with the window still open for batchCommissions to
        // find; a modal one would hold up the run.
        m_plugin.openCommissions(false);
        report.add(QStringLiteral("commission window opened modeless"));
        batchCommissions(outFolder, report);
    } catch (const std::exception& e) {
        report.failure(QStringLiteral("commission window"), QString::fromUtf8(e.what()));
    }

    // The second member of each pair is the entry name, the first its caption.
    for (const auto& layout : TF_Espelho_Nota_Saida::layouts())
        batchMirrorInvoices(outFolder, layout.second, report);
}

void MainWindow::batchCommissions(const QString& outFolder, RunReport& report)
{
    // The plug-in's window is reached as the ERP reaches it: by its name and
    // its components' names, through Qt's meta-object system.
    QWidget* window = nullptr;
    // Visibility is required as well as the name, since a hidden window would not do for the
    // picture and the clicks that follow.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("F_RComissoesLiquidacaoNovo") && w->isVisible())
            window = w;
    if (!window) {
        report.failure(QStringLiteral("commission window"), QStringLiteral("not on screen"));
        return;
    }
    // Looks up a component by name and throws when it is absent. runBatch catches that and reports
    // it, and the rest of this function is skipped while the mirror invoices still run.
    auto child = [window](const char* name) {
        QWidget* w = window->findChild<QWidget*>(QLatin1String(name));
        if (!w)
            throw std::runtime_error(std::string("commission window: no component ") + name);
        return w;
    };
    namespace sample = talmo::hostdb::commission_sample;
    // Every choice set, whatever the window remembered from an earlier run.
    auto* company = qobject_cast<QComboBox*>(child("DBLookupComboBox1"));
    // Selected by the company number stored as item data, not by row. The qlonglong cast gives
    // findData a 64-bit value to compare.
    company->setCurrentIndex(company->findData(qlonglong(m_session.options().company)));
    qobject_cast<talmo::widgets::DateEdit*>(child("cxDateEdit1"))->setDate(sample::kPeriodStart);
    qobject_cast<talmo::widgets::DateEdit*>(child("cxDateEdit2"))->setDate(sample::kPeriodEnd);
    // Set through the property system, so the host needs no header for this widget's class.
    child("NumEdit2")->setProperty("Value", 0.0);
    qobject_cast<QRadioButton*>(child("rgAgrupamento_1"))->setChecked(true);
    qobject_cast<QCheckBox*>(child("ckbQuebrarPaginaAgenteVenda"))->setChecked(false);
    // Lets pending layout and paint events finish, so that the picture shows the values just set.
    QApplication::processEvents();
    const QString picture = QDir(outFolder).filePath(QStringLiteral("comissoes-janela.png"));
    if (window->grab().save(picture))
        report.add(QStringLiteral("commission window pictured in %1").arg(picture));
    else
        report.failure(QStringLiteral("commission window picture"), QStringLiteral("cannot write %1").arg(picture));

    // Nobody is at the keyboard: each message is written down and confirmed.
    QTimer answer;
    // Started before the reports because a message box blocks the call that opened it. It runs
    // until the end of the function and so also covers the agent file and the preview.
    answer.setInterval(50);
    connect(&answer, &QTimer::timeout, &answer, [&report] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            // simplified() folds line breaks and runs of spaces, which keeps each message on one
            // line of the report.
            report.add(QStringLiteral("commission window says: %1").arg(box->text().simplified()));
            // A box without an OK button is closed by its first button; left open, it would stop
            // the run for good.
            QAbstractButton* ok = box->button(QMessageBox::Ok);
            (ok ? ok : box->buttons().constFirst())->click();
        }
    });
    answer.start();

    const struct {
        const char* option;
        const char* file;
    } reports[] = {{"rgOpcaoImpressao_0", "comissoes-analitico.pdf"}, {"rgOpcaoImpressao_1", "comissoes-sintetico.pdf"}};
    for (const auto& r : reports) {
        // GerarPdf is given nothing but a path, so the kind of report has to be chosen in the
        // window before the call.
        qobject_cast<QRadioButton*>(child(r.option))->setChecked(true);
        const QString path = QDir(outFolder).filePath(QLatin1String(r.file));
        QString error;
        // A direct connection runs the method at once in this thread, which a return value
        // requires. The returned text is the error message, and empty means success.
        QMetaObject::invokeMethod(window, "GerarPdf", Qt::DirectConnection, Q_RETURN_ARG(QString, error),
                                  Q_ARG(QString, path));
        if (error.isEmpty())
            report.add(QStringLiteral("commission report written to %1").arg(path));
        else
            report.failure(QStringLiteral("commission report to %1").arg(path), error);
    }

    // Set only after both PDFs are done, so the agent does not affect them. It stays set for the
    // preview further down.
    child("edtAgenteVenda")->setProperty("Value", double(sample::kReferenceAgent));
    QString name;
    // The window proposes the file name and the host only adds the output folder.
    QMetaObject::invokeMethod(window, "nomeArquivoPadrao", Qt::DirectConnection, Q_RETURN_ARG(QString, name));
    const QString file = QDir(outFolder).filePath(name);
    QString error;
    QMetaObject::invokeMethod(window, "GerarArquivo", Qt::DirectConnection, Q_RETURN_ARG(QString, error),
                              Q_ARG(QString, file));
    if (error.isEmpty())
        report.add(QStringLiteral("commission file of agent %1 written to %2").arg(sample::kReferenceAgent).arg(file));
    else
        report.failure(QStringLiteral("commission file to %1").arg(file), error);

    // The analytic report in the preview as the clerk reads it: once every
    // page is there, the first agent's total found and marked.
    qobject_cast<QRadioButton*>(child("rgOpcaoImpressao_0"))->setChecked(true);
    const QString shot = QDir(outFolder).filePath(QStringLiteral("comissoes-visualizacao.png"));
    // Doubles as the success flag: it stays empty if no finished preview was seen or its picture
    // could not be saved.
    QString found;
    QTimer look;
    look.setInterval(50);
    // Captures locals by reference, which works because the timer is declared after them and is
    // destroyed first.
    connect(&look, &QTimer::timeout, &look, [&] {
        QWidget* preview = QApplication::activeModalWidget();
        if (!preview || preview->objectName() != QLatin1String("F_Preview"))
            return;
        auto* status = preview->findChild<QLabel*>(QStringLiteral("L_Status"));
        // Matches a finished count such as "Página 1 de 12". With any other status text the
        // handler returns and tries again at the next tick.
        static const QRegularExpression done(QStringLiteral("^Página \\d+ de \\d+$"));
        if (!status || !done.match(status->text()).hasMatch())
            return;
        // Stopped before processEvents below, which could otherwise deliver another tick and enter
        // this handler a second time.
        look.stop();
        auto* text = preview->findChild<QLineEdit*>(QStringLiteral("E_Localizar"));
        text->setText(QStringLiteral("Total do Agente"));
        // Emits the signal by name, as if Enter had been pressed in the search field.
        QMetaObject::invokeMethod(text, "returnPressed");
        QApplication::processEvents();
        if (auto* result = preview->findChild<QLabel*>(QStringLiteral("L_Localizado")))
            found = result->text();
        if (!preview->grab().save(shot))
            found.clear();
        // Closing the preview ends its modal loop, and only then does the click that opened it
        // return.
        preview->close();
    });
    look.start();
    // Blocks until the handler above closes the preview, so the timer has to be running already.
    qobject_cast<QAbstractButton*>(child("B_Visualiza"))->click();
    if (found.isEmpty())
        report.failure(QStringLiteral("commission preview picture"), QStringLiteral("cannot write %1").arg(shot));
    else
        report.add(QStringLiteral("commission preview pictured in %1 (%2)").arg(shot, found));
}
