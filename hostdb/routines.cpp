// The packages and functions of the host database, on SQLite connections.
#include "hostdb/host_database.h"

#include "platform/db/database.h"
#include "platform/db/dialect.h"
#include "platform/db/errors.h"
#include "platform/db/sqlite_session.h"

#include <QRegularExpression>
#include <memory>
#include <vector>
#include "platform/db/sqlite_values.h"

#include <sqlite3.h>

namespace talmo::hostdb {

namespace {

using db::sqliteResultError;
using db::sqliteResultText;
using db::sqliteSession;
using db::sqliteText;

// Runs SQL on the calling connection; false with the message set on failure.
bool run(sqlite3_context* ctx, const char* sql)
{
    char* err = nullptr;
    // The failure is already set as the function's result here, so a caller sets a result of its
    // own only when this returns true. SQLite allocates the message, and it has to be freed once
    // its text is copied.
    if (sqlite3_exec(sqlite3_context_db_handle(ctx), sql, nullptr, nullptr, &err) != SQLITE_OK) {
        sqliteResultError(ctx, QString::fromUtf8(err ? err : "error"));
        sqlite3_free(err);
        return false;
    }
    return true;
}

// The company lives in the connection's session values, so each connection has its own. A fraction
// is cut off, not rounded: 12.7 is kept as 12. NULL removes the entry, after which getEmpresa
// answers NULL.
void setEmpresa(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    auto& s = sqliteSession(sqlite3_context_db_handle(ctx));
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        s.values.remove(QStringLiteral("EMPRESA"));
    else
        s.values.insert(QStringLiteral("EMPRESA"), qint64(sqlite3_value_double(argv[0])));
    sqlite3_result_null(ctx);
}

void getEmpresa(sqlite3_context* ctx, int, sqlite3_value**)
{
    const auto& s = sqliteSession(sqlite3_context_db_handle(ctx));
    const QVariant v = s.values.value(QStringLiteral("EMPRESA"));
    // A session that never set a company has no entry, and the empty QVariant this yields counts
    // as null.
    if (v.isNull())
        sqlite3_result_null(ctx);
    else
        sqlite3_result_int64(ctx, v.toLongLong());
}

void setNlsParameters(sqlite3_context* ctx, int, sqlite3_value**)
{
    sqliteSession(sqlite3_context_db_handle(ctx)).values.insert(QStringLiteral("NLS"), true);
    sqlite3_result_null(ctx);
}

// Looks the role up without regard to case and compares the password exactly. An unknown role and
// a wrong password end with different ORA codes, and errorMessageRules turns both into the same
// text for the user.
void setRole(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    sqlite3* h = sqlite3_context_db_handle(ctx);
    const QString role = sqliteText(argv[0]).toUpper();
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(h, "SELECT senha FROM talmo.role_senha WHERE upper(role) = ?", -1, &stmt, nullptr) != SQLITE_OK) {
        sqliteResultError(ctx, QString::fromUtf8(sqlite3_errmsg(h)));
        return;
    }
    const QByteArray r = role.toUtf8();
    sqlite3_bind_text(stmt, 1, r.constData(), int(r.size()), SQLITE_TRANSIENT);
    const int rc = sqlite3_step(stmt);
    // The column's text belongs to the statement and is gone after sqlite3_finalize, so it is
    // copied into a QString first. The row test further down uses the saved rc for the same
    // reason.
    const QString expected = rc == SQLITE_ROW ? QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))) : QString();
    sqlite3_finalize(stmt);
    if (rc != SQLITE_ROW) {
        sqliteResultError(ctx, QStringLiteral("ORA-01919: role '%1' does not exist").arg(role));
        return;
    }
    // The NULL test comes first, so a call without a password is refused whatever the table holds.
    if (sqlite3_value_type(argv[1]) == SQLITE_NULL || sqliteText(argv[1]) != expected) {
        sqliteResultError(ctx, QStringLiteral("ORA-01979: missing or invalid password for role '%1'").arg(role));
        return;
    }
    // Reached only when role and password both passed; a refused call leaves the role set earlier
    // in place.
    sqliteSession(h).values.insert(QStringLiteral("ROLE"), role);
    sqlite3_result_null(ctx);
}

} // namespace

// Portuguese texts for the errors users meet, on Oracle, SQLite and
// PostgreSQL alike; anything else is passed on.
std::span<const MessageRule> errorMessageRules()
{
    // The first rule that matches wins, so a narrow pattern must stand before a wider one. Both
    // QRegularExpression and PostgreSQL's regexp_match run these patterns, so they may use only
    // syntax the two share. The PostgreSQL function has the rules written into its body, so a
    // change here reaches a database only when installPostgresRoutines runs on it again.
    static const MessageRule rules[] = {
        {"ORA-00001|UNIQUE constraint failed|duplicate key value violates unique constraint",
         "Já existe um registro com esta chave (registro duplicado)."},
        {"ORA-02292|update or delete on table \\S+ violates foreign key constraint",
         "O registro não pode ser excluído: existem registros que dependem dele."},
        {"ORA-02291|insert or update on table \\S+ violates foreign key constraint", "O registro referenciado não existe."},
        {"FOREIGN KEY constraint failed", "A operação viola a integridade referencial entre os registros."},
        {"ORA-01400|NOT NULL constraint failed: (?:\\w+\\.)?(\\w+)|null value in column \"(\\w+)\"",
         "O campo %1 é de preenchimento obrigatório."},
        {"ORA-00942|no such table: (\\S+)|relation \"([^\"]+)\" does not exist", "Tabela ou visão inexistente: %1."},
        {"ORA-00904|no such column: (\\S+)|column \"?([^\" ]+)\"? does not exist", "Coluna inválida: %1."},
        {"no such function: (\\S+)|function ([^\\s(]+)\\([^)]*\\) does not exist", "Rotina inexistente no banco de dados: %1."},
        {"ORA-00054|database is locked|could not obtain lock|deadlock detected",
         "O registro está bloqueado por outro usuário. Tente novamente em instantes."},
        {"ORA-01017|password authentication failed", "Usuário ou senha inválidos."},
        {"ORA-01722|invalid input syntax for type (?:numeric|integer|bigint)", "Número inválido."},
        {"ORA-01919|ORA-01979", "Não foi possível ativar o papel de acesso do sistema. Verifique a configuração."},
        {"ORA-01403", "Nenhum registro encontrado."},
        {"ORA-03113|ORA-03114|ORA-12541|Lost the connection to the PostgreSQL database",
         "A conexão com o banco de dados foi perdida."},
    };
    return rules;
}

namespace {

// Goes through the rules in order, then tries the application error pattern, and otherwise returns
// the message as it came. For example, "NOT NULL constraint failed: cliente.nome" captures "nome"
// and becomes "O campo nome é de preenchimento obrigatório."
QString readableMessage(const QString& message)
{
    for (const MessageRule& rule : errorMessageRules()) {
        const QRegularExpression re(QString::fromUtf8(rule.pattern));
        const QRegularExpressionMatch m = re.match(message);
        if (!m.hasMatch())
            continue;
        QString out = QString::fromUtf8(rule.text);
        if (out.contains(QLatin1String("%1"))) {
            // The name is in whichever alternative matched.
            QString name;
            // In a pattern with two naming alternatives the group of the one that did not match is
            // empty: PostgreSQL's null value in column "nome" leaves group 1 empty and fills group
            // 2. A bare ORA-01400 captures nothing, and the text then says "informado".
            for (int i = 1; i <= m.lastCapturedIndex() && name.isEmpty(); ++i)
                name = m.captured(i);
            out = out.arg(name.isEmpty() ? QStringLiteral("informado") : name);
        }
        return out;
    }
    // Application errors carry their own text after the code.
    static const QRegularExpression appError(QString::fromLatin1(kApplicationErrorPattern));
    const QRegularExpressionMatch m = appError.match(message);
    if (m.hasMatch())
        return m.captured(1).trimmed();
    return message;
}

void mensagemErro(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    sqliteResultText(ctx, readableMessage(sqliteText(argv[0])));
}

// Copies the pending rows and leaves them in place; zeraInconsistencia is what empties the pending
// table, so it has to come after this call or the rows are lost. The INSERT names no columns, so
// the SELECT must follow the target table's column order.
void gravaInconsistencia(sqlite3_context* ctx, int, sqlite3_value**)
{
    if (run(ctx, "INSERT INTO talmo_fis.inconsistencia_contabilizacao "
                 "SELECT codigo_empresa, data, chave, especie, documento, descricao_erro "
                 "FROM talmo_fis.inconsistencia_pendente"))
        sqlite3_result_null(ctx);
}

void zeraInconsistencia(sqlite3_context* ctx, int, sqlite3_value**)
{
    if (run(ctx, "DELETE FROM talmo_fis.inconsistencia_pendente"))
        sqlite3_result_null(ctx);
}

// The over-price premiums, read once per connection and read again when this
// connection or another has changed the database since: the commission
// report asks for a premium on every row.
struct PremiumRow {
    // A null line or condition means the row leaves it open and applies to any; a null type
    // matches no call.
    QVariant type;
    QVariant line;
    QVariant condition;
    double percent;
};
// The rows together with the two counters that held when they were read; the rows count as current
// only while both are unchanged.
struct PremiumTable {
    sqlite3_int64 changes = -1;
    unsigned version = 0;
    std::vector<PremiumRow> rows;
};

// Returns null after setting the error on ctx, so the caller just returns. The session values own
// the table, and the pointer is good only until a later call replaces it.
const PremiumTable* premiums(sqlite3_context* ctx)
{
    sqlite3* h = sqlite3_context_db_handle(ctx);
    auto& values = sqliteSession(h).values;
    const QString key = QStringLiteral("TALMO_VEN.PREMIO_SOBRE_PRECO");
    unsigned version = 0;
    // Two counters are needed: the total of changes shows this connection's own writes, even
    // uncommitted ones, and the data version shows what other connections commit. The total covers
    // every table, so an unrelated write on this connection also causes a fresh read.
    sqlite3_file_control(h, "talmo_ven", SQLITE_FCNTL_DATA_VERSION, &version);
    const sqlite3_int64 changes = sqlite3_total_changes64(h);
    auto table = values.value(key).value<std::shared_ptr<PremiumTable>>();
    if (table && table->changes == changes && table->version == version)
        return table.get();
    table = std::make_shared<PremiumTable>();
    table->changes = changes;
    table->version = version;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(h,
                           "SELECT id_tipo_comissao, sequencial_item_tabela, codigo_condicao_pagamento, percentual "
                           "FROM talmo_ven.premio_sobre_preco",
                           -1, &stmt, nullptr)
        != SQLITE_OK) {
        sqliteResultError(ctx, QString::fromUtf8(sqlite3_errmsg(h)));
        return nullptr;
    }
    // sqlite3_column_double gives 0 for NULL, which would turn an open line or condition into
    // number 0; the null QVariant keeps them apart.
    auto column = [stmt](int i) {
        return sqlite3_column_type(stmt, i) == SQLITE_NULL ? QVariant() : QVariant(sqlite3_column_double(stmt, i));
    };
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
        table->rows.push_back({column(0), column(1), column(2), sqlite3_column_double(stmt, 3)});
    sqlite3_finalize(stmt);
    // A read that broke off halfway is reported and not stored, so a partial list never serves
    // later calls.
    if (rc != SQLITE_DONE) {
        sqliteResultError(ctx, QString::fromUtf8(sqlite3_errmsg(h)));
        return nullptr;
    }
    values.insert(key, QVariant::fromValue(table));
    return table.get();
}

// The premium of the type for the price-list line and payment condition: a
// row naming the line or the condition wins over one that leaves it open.
void premioSobrePreco(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    const PremiumTable* table = premiums(ctx);
    if (!table)
        return;
    // NULL on either side is no match, so a call without a line or condition can only meet rows
    // that leave it open.
    auto same = [](const QVariant& stored, sqlite3_value* v) {
        return !stored.isNull() && sqlite3_value_type(v) != SQLITE_NULL && stored.toDouble() == sqlite3_value_double(v);
    };
    const PremiumRow* best = nullptr;
    // One more than the highest score, 3, so the first row that fits is taken.
    int bestOpen = 4;
    for (const PremiumRow& row : table->rows) {
        if (!same(row.type, argv[0]))
            continue;
        if ((!row.line.isNull() && !same(row.line, argv[1])) || (!row.condition.isNull() && !same(row.condition, argv[2])))
            continue;
        // The lower score wins: 0 names both, 1 only the line, 2 only the condition, 3 neither. A
        // row for the line alone therefore beats one for the condition alone, the same order as
        // the ORDER BY of the PostgreSQL function.
        const int open = (row.line.isNull() ? 2 : 0) + (row.condition.isNull() ? 1 : 0);
        // On equal scores the row read first stays.
        if (open < bestOpen) {
            best = &row;
            bestOpen = open;
        }
    }
    // The table holds percent and the result is a fraction: 2.5 gives 0.025. No fitting row gives
    // 0, not NULL.
    sqlite3_result_double(ctx, best ? best->percent / 100.0 : 0.0);
}

// The number written in a free-text field: "R$ 1.234,56", "1234.56", "12,5%".
void transformaValor(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    static const QRegularExpression number(QStringLiteral("-?\\d[\\d.,]*"));
    const QRegularExpressionMatch m = number.match(sqliteText(argv[0]));
    if (!m.hasMatch()) {
        sqlite3_result_null(ctx);
        return;
    }
    QString s = m.captured(0);
    // Punctuation after the number must not pass for a decimal mark: "1234.56," would otherwise be
    // read as 123456. The match starts with a digit, so the loop cannot empty the text.
    while (s.endsWith(u'.') || s.endsWith(u','))
        s.chop(1);
    // The mark furthest right is taken as the decimal one when both occur; a missing mark has
    // position -1. In "1.234,56" the comma is at 5 and the dot at 1, which gives 1234.56.
    const qsizetype comma = s.lastIndexOf(u','), dot = s.lastIndexOf(u'.');
    if (comma > dot) { // decimal comma, dots group thousands
        // The dots go before the comma becomes one, or the new decimal point would be removed too.
        s.remove(u'.');
        s.replace(u',', u'.');
    } else if (dot > comma && comma >= 0) {
        // "1,234.56" becomes 1234.56.
        s.remove(u',');
    } else if (dot >= 0 && s.count(u'.') > 1) {
        // A number has one decimal point at most, so several dots group thousands: "1.234.567" is
        // 1234567.
        s.remove(u'.');
    } else if (dot >= 0 && s.size() - dot - 1 == 3 && s.count(u'.') == 1 && !s.startsWith(QLatin1String("0."))) {
        // "0.500" is left out of this case and stays 0.5, and "12.50" has only two digits after
        // the dot and stays 12.5.
        s.remove(u'.'); // "1.500": thousands, as people write them here
    }
    // Text that still is no number, such as "1,2,3" turned into "1.2.3", gives 0; NULL is kept for
    // text without a digit.
    sqlite3_result_double(ctx, s.toDouble());
}

// inExpressions marks the routines that return a value; installRoutines also registers those with
// the dialect.
struct Routine {
    const char* name;
    int args;
    void (*fn)(sqlite3_context*, int, sqlite3_value**);
    bool inExpressions;
};

// The argument count must cover every argv index the function reads, since the functions do not
// check it themselves. SQLite refuses a call with another count.
const Routine kRoutines[] = {
    {"TALMO.PKG_TALMO.SET_EMPRESA", 1, setEmpresa, false},
    {"TALMO.PKG_TALMO.GET_EMPRESA", 0, getEmpresa, true},
    {"TALMO.SET_NLS_PARAMETERS", 0, setNlsParameters, false},
    {"TALMO.PKG_ERRO.MENSAGEM_ERRO", 1, mensagemErro, true},
    {"TALMO_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA", 0, gravaInconsistencia, false},
    {"TALMO_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA", 0, zeraInconsistencia, false},
    {"TALMO_VEN.PKG_COMISSAO.CALCULA_PREMIO_SOBRE_PRECO", 3, premioSobrePreco, true},
    {"TALMO.TRANSFORMA_VALOR", 1, transformaValor, true},
};

} // namespace

// SQLite keeps functions per connection, so this has to run on each one. A routine that cannot be
// created throws and stops the rest.
void installRoutines(const QSqlDatabase& connection)
{
    sqlite3* h = db::sqliteHandle(connection);
    if (!h)
        return; // a real Oracle server has its own packages
    auto create = [h](const QString& name, int args, void (*fn)(sqlite3_context*, int, sqlite3_value**)) {
        if (sqlite3_create_function_v2(h, name.toUtf8().constData(), args, SQLITE_UTF8, nullptr, fn, nullptr, nullptr,
                                       nullptr)
            != SQLITE_OK)
            throw db::DatabaseError(QString::fromUtf8(sqlite3_errmsg(h)));
    };
    for (const Routine& r : kRoutines) {
        const QString name = QString::fromLatin1(r.name);
        create(db::OracleOnSqlite::routineFunctionName(name), r.args, r.fn);
        if (r.inExpressions)
            db::OracleOnSqlite::registerRoutine(connection, name);
    }
    // Installed apart from the table because its name is used as it stands, without
    // routineFunctionName.
    create(QStringLiteral("ORA_SET_ROLE"), 2, setRole);
}

void registerRoutines()
{
    static bool done = false;
    if (done)
        return;
    // Later calls do nothing, so the initializer is not added twice and a connection does not
    // install everything again.
    done = true;
    db::addConnectionInitializer(installRoutines);
}

} // namespace talmo::hostdb
