#pragma once

#include <QList>
#include <QSet>
#include <QSqlDatabase>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

class QDate;

namespace talmo::db {
class Database;
class Query;
} // namespace talmo::db
namespace talmo::textprint {
class PrintDialog;
class RDprint;
} // namespace talmo::textprint
namespace Ui {
class TF_Espelho_Nota_Saida;
}

// Replaces the mirror-invoice selection (TALMO.CLAUSULA_IN, CHAVE = 1) with the
// given invoice keys in one transaction: on failure the old selection stays.
void writeSelection(QSqlDatabase& db, const QList<qint64>& sequenciais);

// The host's invoice-printing window: the user filters and ticks invoices and
// the plug-in prints them through the components of this window, which it
// finds by name.
class TF_Espelho_Nota_Saida : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString SqlNotaBase READ SqlNotaBase WRITE setSqlNotaBase)
    Q_PROPERTY(double NumeroControle READ NumeroControle WRITE setNumeroControle)

public:
    // The plug-in's print entry, given the address of the variable holding the window.
    using PrintEntry = std::function<void(const QString& entryName, QObject* const* window)>;

    TF_Espelho_Nota_Saida(talmo::db::Database* database, PrintEntry printEntry, QWidget* parent = nullptr);
    ~TF_Espelho_Nota_Saida() override;

    QString SqlNotaBase() const { return m_sqlNotaBase; }
    void setSqlNotaBase(const QString& sql) { m_sqlNotaBase = sql; }
    // The number of the print job, printed on the pages of multi-page invoices.
    double NumeroControle() const { return m_numeroControle; }
    void setNumeroControle(double numero) { m_numeroControle = numero; }

    // The layouts offered, as (caption, entry name).
    static QList<QPair<QString, QString>> layouts();

    void setFilter(int company, const QDate& from, const QDate& to);
    void refresh();
    void setAllChecked(bool checked);
    QList<qint64> checkedInvoices() const;

    // Writes the selection, brings the components into the state the plug-in
    // expects and runs the entry. Throws whatever fails.
    void print(const QString& entryName);

private:
    friend class InvoiceCheckModel;
    void prepareForPrint();
    void setUpPrinter();
    void reopenContext();
    void imprimirClick();
    talmo::db::Query* addQuery(const char* name, const QString& sql);
    qint64 keyOfRow(int row) const;

    std::unique_ptr<Ui::TF_Espelho_Nota_Saida> ui;
    talmo::db::Database* m_database;
    PrintEntry m_printEntry;
    QObject* m_self; // the variable whose address the plug-in receives
    QString m_sqlNotaBase;
    double m_numeroControle = 0;
    talmo::textprint::PrintDialog* m_printDialog;
    talmo::textprint::RDprint* m_rdprint;
    talmo::db::Query* m_notaSaida = nullptr;
    talmo::db::Query* m_empresas = nullptr;
    QSet<qint64> m_checked;
};
