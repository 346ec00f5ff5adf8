#include "hostdb/commission.h"
#include "hostdb/host_database.h"
#include "hostdb/invoices.h"
#include "hostdb/postgres_host.h"

#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/sqlite_session.h"

#include <QSqlError>
#include <QSqlQuery>

namespace talmo::hostdb {

void exec(const QSqlDatabase& db, const QString& sql, const QVariantList& values)
{
    QSqlQuery q(db);
    // Without values the text runs as it is: a server may prepare only
    // queries, not the statements that make tables and functions.
    if (values.isEmpty()) {
        if (!q.exec(sql))
            throw db::DatabaseError(q.lastError().databaseText() + QLatin1String(" [") + sql + u']');
        return;
    }
    if (!q.prepare(sql))
        throw db::DatabaseError(q.lastError().databaseText() + QLatin1String(" [") + sql + u']');
    for (const QVariant& v : values)
        q.addBindValue(v);
    if (!q.exec())
        throw db::DatabaseError(q.lastError().databaseText() + QLatin1String(" [") + sql + u']');
}

namespace {

const char* const kTables[] = {
    // Session parameters the host hands over.
    "CREATE TABLE IF NOT EXISTS talmo.talmo_session (name TEXT NOT NULL, n_value NUMERIC, c_value TEXT)",
    // Selection of documents for reports and prints.
    "CREATE TABLE IF NOT EXISTS talmo.clausula_in (chave INTEGER NOT NULL, numero INTEGER NOT NULL)",
    "CREATE INDEX IF NOT EXISTS talmo.clausula_in_chave ON clausula_in (chave, numero)",
    // One row of configuration values, one column a setting.
    "CREATE TABLE IF NOT EXISTS talmo.config_talmo (calculo_faturamento TEXT, tabela_pauta INTEGER, "
    "nome_sistema TEXT, versao TEXT)",
    "CREATE TABLE IF NOT EXISTS talmo.role_senha (role TEXT PRIMARY KEY, senha TEXT NOT NULL)",
    "CREATE TABLE IF NOT EXISTS talmo.empresas_permitidas (codigo_empresa INTEGER NOT NULL, username TEXT NOT NULL, "
    "PRIMARY KEY (codigo_empresa, username))",
    "CREATE TABLE IF NOT EXISTS talmo_fis.empresa (codigo_empresa INTEGER PRIMARY KEY, razao_social TEXT NOT NULL, "
    "nome_fantasia TEXT, cnpj TEXT, inscricao_estadual TEXT, endereco TEXT, numero TEXT, bairro TEXT, cep TEXT, "
    "cidade TEXT, uf TEXT, telefone TEXT, logotipo BLOB, ramo_atividade TEXT)",
    "CREATE TABLE IF NOT EXISTS talmo_rh.funcionario (codigo_funcionario INTEGER PRIMARY KEY, nome TEXT NOT NULL, "
    "cpf TEXT, username TEXT, codigo_empresa INTEGER, ativo TEXT DEFAULT 'S', id_entidade INTEGER, "
    "visualizar_regioes INTEGER)",
    // Accounting inconsistencies: pending ones are staged by the failed posting.
    "CREATE TABLE IF NOT EXISTS talmo_fis.inconsistencia_contabilizacao (codigo_empresa INTEGER, data DATE, "
    "chave INTEGER, especie TEXT, documento TEXT, descricao_erro TEXT)",
    "CREATE TABLE IF NOT EXISTS talmo_fis.inconsistencia_pendente (codigo_empresa INTEGER, data DATE, "
    "chave INTEGER, especie TEXT, documento TEXT, descricao_erro TEXT)",
    // Over-price premium of a commission type for a price-list line and payment condition.
    "CREATE TABLE IF NOT EXISTS talmo_ven.premio_sobre_preco (id_tipo_comissao INTEGER NOT NULL, "
    "sequencial_item_tabela INTEGER, codigo_condicao_pagamento INTEGER, percentual NUMERIC NOT NULL)",
};

} // namespace

void createSchema(const QSqlDatabase& db)
{
    if (isPostgres(db)) {
        if (!hasPostgresHostSchema(db))
            createPostgresSchema(db);
        return;
    }
    // One transaction for all: a commit per table costs a disk flush per schema file.
    exec(db, QStringLiteral("SAVEPOINT create_schema"));
    try {
        for (const char* sql : kTables)
            exec(db, QString::fromLatin1(sql));
        createInvoiceSchema(db);
        createCommissionSchema(db);
    } catch (const std::exception&) {
        exec(db, QStringLiteral("ROLLBACK TO create_schema"));
        exec(db, QStringLiteral("RELEASE create_schema"));
        throw;
    }
    exec(db, QStringLiteral("RELEASE create_schema"));
}

QSqlDatabase openHostDatabase(const QString& folder, const QString& connectionName, const QString& user)
{
    registerRoutines();
    QSqlDatabase db = db::openHostDatabaseFolder(folder, connectionName, user, db::HostFolderMode::CreateMissing);
    createSchema(db);
    return db;
}

QSqlDatabase openExistingHostDatabase(const QString& folder, const QString& connectionName, const QString& user)
{
    registerRoutines();
    QSqlDatabase db = db::openHostDatabaseFolder(folder, connectionName, user, db::HostFolderMode::ExistingOnly);
    try {
        db::checkHostDatabasePages(db);
    } catch (...) {
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(connectionName);
        throw;
    }
    return db;
}

void setServerClockOffset(const QSqlDatabase& db, qint64 seconds)
{
    if (!isPostgres(db)) {
        db::sqliteSession(db).clockOffsetSeconds = seconds;
        return;
    }
    // orafce's SYSDATE reads the clock in the zone of orafce.timezone: a zone
    // that many seconds east of the server's own moves it. PostgreSQL's zones
    // are whole minutes from Greenwich.
    if (seconds % 60 != 0)
        throw db::DatabaseError(QStringLiteral("On PostgreSQL the server clock moves by whole minutes, not %1 seconds").arg(seconds));
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT extract(timezone FROM now())::bigint")) || !q.next())
        throw db::DatabaseError(q.lastError().databaseText());
    const qint64 east = q.value(0).toLongLong() + seconds;
    const qint64 west = -east; // POSIX zones count hours west of Greenwich
    const qint64 a = west < 0 ? -west : west;
    const QString zone = QStringLiteral("<TALMO>%1%2:%3")
                             .arg(west < 0 ? QStringLiteral("-") : QStringLiteral("+"))
                             .arg(a / 3600, 2, 10, QLatin1Char('0'))
                             .arg(a / 60 % 60, 2, 10, QLatin1Char('0'));
    exec(db, QStringLiteral("SELECT set_config('orafce.timezone', ?, false)"), {zone});
}

void setSessionCompany(const QSqlDatabase& db, const QVariant& company)
{
    exec(db, isPostgres(db) ? QStringLiteral("SELECT talmo.pkg_talmo_set_empresa(CAST(? AS NUMERIC))")
                            : QStringLiteral("SELECT TALMO_PKG_TALMO_SET_EMPRESA(?)"),
         {company});
}

bool isPostgres(const QSqlDatabase& db)
{
    return db.driverName() == QLatin1String("QPSQL");
}

} // namespace talmo::hostdb
