#pragma once

#include "reports/commission/commission_queries.h"

#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <stdexcept>

namespace talmo::db {
class Database;
class Query;
} // namespace talmo::db

namespace talmo::reports {

// One field of the commission file as the layout page documents it.
struct CommissionFileField {
    const char16_t* tipo;      // "Data", "Numérico" or "Alfa-Numérico"
    const char16_t* descricao;
};

// The twenty fields, in file order (position = index + 1).
const std::array<CommissionFileField, 20>& commissionFileFields();

// "comissoes<start>_<end>_<agent>_<company>.txt", dates without their slashes.
QString commissionFileName(const QDate& dataIni, const QDate& dataFim, qint64 agente, qint64 empresa);

// The file was not written; the file that was there before is left as it was.
class CommissionFileError : public std::runtime_error {
public:
    explicit CommissionFileError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

// The semicolon-separated file of one agent's commissions and deductions:
// one line per commission row, then one per deduction row, each in its
// query's order, written by the project's record writer (a leading ";", a ";"
// after every value, values trimmed, CR LF, Windows-1252).
//
// The file is written beside its place and moved there only once complete,
// so a failure never leaves half a file, nor loses the one the clerk chose
// to replace.
class CommissionFile {
public:
    static constexpr int kColumns = 20;

    // The twenty columns of each kind of line, selected from the query's own
    // text used as an inline view. A ";" or a line break inside a text value
    // becomes a blank: it would otherwise shift every later field.
    static QString commissionSql();
    static QString deductionSql();

    enum class Stage { Commissions, Deductions };
    // Called when a stage starts (done 0) and after each line written.
    using Progress = std::function<void(Stage stage, int done, int total)>;

    explicit CommissionFile(db::Database* database);
    ~CommissionFile();

    // Opens the commission statement bound as a report run; false when it
    // has no rows. Database errors propagate.
    bool open(const CommissionFilter& filter);

    // Writes `qtdColunas` fields per line to `path` (after open gave true).
    // Any failure (the file system, the deductions' statement) raises
    // CommissionFileError with its reason; nothing changes at `path` then.
    void write(const QString& path, int qtdColunas, const Progress& progress = {});

private:
    db::Database* m_database;
    CommissionFilter m_filter;
    std::unique_ptr<db::Query> m_commissions;
};

} // namespace talmo::reports
