// The host database's tables on PostgreSQL, made from the SQLite host
// database's own schema: one definition of every table, two engines.
#include "hostdb/host_database.h"
#include "hostdb/postgres_host.h"

#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/sql_tokenizer.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

namespace talmo::hostdb {

namespace {

struct Column {
    QString name;
    QString type;
    bool notNull = false;
    QString defaultValue;
    int key = 0; // place in the primary key, 0 when none
};

struct Index {
    QString name;
    bool unique = false;
    bool constraint = false; // a UNIQUE clause of the table
    QStringList columns;
};

struct Table {
    QString schema;
    QString name;
    QList<Column> columns;
    QList<Index> indexes;
};

struct View {
    QString schema;
    QString name;
    QString body; // the SELECT, naming tables of its own schema unqualified
};

// Number columns of the host database by name, with the precision and
// scale they have on the production server: money to the cent, unit prices
// to the fourth decimal, weights and quantities to the gram, rates and
// discounts in percent to the fourth decimal.
const QHash<QString, QString>& numberTypes()
{
    static const QHash<QString, QString> types = [] {
        QHash<QString, QString> t;
        const QString money = QStringLiteral("numeric(15,2)");
        const QString unitPrice = QStringLiteral("numeric(15,4)");
        const QString weight = QStringLiteral("numeric(15,3)");
        const QString rate = QStringLiteral("numeric(9,4)");
        for (const char* c : {"base_calculo", "base_icms", "base_icms_substituicao", "desconto", "desconto1", "desconto2",
                              "desconto_suframa", "despesas_acessorias", "frete", "imposto_debitado", "imposto_icms",
                              "imposto_icms_substituicao", "preco", "preco_custo", "total_item", "total_produtos",
                              "valor", "valor_base", "valor_comissao", "valor_frete", "valor_icms_st", "valor_ipi",
                              "valor_liquido", "valor_recebido", "valor_total", "valor_total_ipi"})
            t.insert(QString::fromLatin1(c), money);
        for (const char* c : {"valor_unitario", "valor_unitario_tabela", "valor_kg"})
            t.insert(QString::fromLatin1(c), unitPrice);
        for (const char* c : {"peso", "peso_bruto", "peso_embalagem", "peso_liquido", "quantidade",
                              "quantidade_cancelada", "quantidade_expedida"})
            t.insert(QString::fromLatin1(c), weight);
        for (const char* c : {"aliquota", "aliquota_comissao", "aliquota_icms", "aliquota_ipi", "aliquota_sobrepreco",
                              "comissao", "desconto_concedido", "desconto_contratual", "desconto_promocional",
                              "percentual", "percentual_base", "percentual_desconto"})
            t.insert(QString::fromLatin1(c), rate);
        // Operation codes have a decimal for a variant ("5101.1").
        for (const char* c : {"codigo_natureza_operacao", "codigo_operacao"})
            t.insert(QString::fromLatin1(c), QStringLiteral("numeric(7,1)"));
        // The order of the host's session rows: any number.
        t.insert(QStringLiteral("n_value"), QStringLiteral("numeric"));
        return t;
    }();
    return types;
}

QString postgresType(const Table& table, const Column& column)
{
    const QString type = column.type.toUpper();
    if (type == QLatin1String("INTEGER"))
        return QStringLiteral("integer");
    if (type == QLatin1String("TEXT"))
        return QStringLiteral("text COLLATE talmo.binaria");
    if (type == QLatin1String("DATE"))
        return QStringLiteral("oracle.date");
    if (type == QLatin1String("BLOB"))
        return QStringLiteral("bytea");
    if (type == QLatin1String("NUMERIC")) {
        const auto it = numberTypes().find(column.name.toLower());
        if (it == numberTypes().end())
            throw db::DatabaseError(QStringLiteral("The number column %1.%2.%3 has no precision and scale for PostgreSQL")
                                        .arg(table.schema, table.name, column.name));
        return *it;
    }
    throw db::DatabaseError(
        QStringLiteral("The column %1.%2.%3 has a type PostgreSQL is not given: %4").arg(table.schema, table.name, column.name, column.type));
}

QSqlQuery run(const QSqlDatabase& db, const QString& sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql))
        throw db::DatabaseError(q.lastError().databaseText() + QLatin1String(" [") + sql + u']');
    return q;
}

QString quoted(const QString& name)
{
    return u'"' + QString(name).replace(u'"', QLatin1String("\"\"")) + u'"';
}

// The text after "CREATE VIEW name AS".
QString viewBody(const QString& sql)
{
    const QVector<db::SqlToken> tokens = db::tokenizeSql(sql);
    for (qsizetype i = 0; i < tokens.size(); ++i)
        if (tokens[i].isWord("AS"))
            return db::joinTokens(QVector<db::SqlToken>(tokens.begin() + i + 1, tokens.end())).trimmed();
    throw db::DatabaseError(QStringLiteral("Cannot read the view: %1").arg(sql));
}

// The tables and views the SQLite host database is made of, read from a new
// one built by createSchema.
void readSqliteSchema(QList<Table>& tables, QList<View>& views)
{
    QTemporaryDir dir;
    if (!dir.isValid())
        throw db::DatabaseError(QStringLiteral("Cannot create a temporary folder for the schema"));
    static int serial = 0;
    const QString name = QStringLiteral("talmo-schema-source-%1").arg(++serial);
    {
        QSqlDatabase source = openHostDatabase(dir.path(), name, QString());
        for (const QString& schema : db::hostSchemaNames()) {
            QSqlQuery objects = run(source, QStringLiteral("SELECT type, name, sql FROM %1.sqlite_master "
                                                           "WHERE type IN ('table', 'view') ORDER BY rowid")
                                                .arg(schema));
            while (objects.next()) {
                const QString object = objects.value(1).toString();
                if (objects.value(0).toString() == QLatin1String("view")) {
                    views.append({schema, object, viewBody(objects.value(2).toString())});
                    continue;
                }
                Table t{schema, object, {}, {}};
                QSqlQuery columns = run(source, QStringLiteral("PRAGMA %1.table_info(%2)").arg(schema, quoted(object)));
                while (columns.next())
                    t.columns.append({columns.value(1).toString(), columns.value(2).toString(), columns.value(3).toBool(),
                                      columns.value(4).toString(), columns.value(5).toInt()});
                QSqlQuery indexes = run(source, QStringLiteral("PRAGMA %1.index_list(%2)").arg(schema, quoted(object)));
                while (indexes.next()) {
                    const QString origin = indexes.value(3).toString();
                    if (origin == QLatin1String("pk"))
                        continue;
                    Index index{indexes.value(1).toString(), indexes.value(2).toBool(), origin == QLatin1String("u"), {}};
                    QSqlQuery parts = run(source, QStringLiteral("PRAGMA %1.index_info(%2)").arg(schema, quoted(index.name)));
                    while (parts.next())
                        index.columns.append(parts.value(2).toString());
                    t.indexes.prepend(index); // the engine lists the last made first
                }
                tables.append(t);
            }
        }
        source.close();
    }
    QSqlDatabase::removeDatabase(name);
}

QStringList tableStatements(const Table& t)
{
    const QString table = t.schema + u'.' + t.name;
    QStringList columns;
    QStringList key(t.columns.size());
    bool textColumns = false;
    for (const Column& c : t.columns) {
        QString line = c.name + u' ' + postgresType(t, c);
        if (c.notNull)
            line += QLatin1String(" NOT NULL");
        if (!c.defaultValue.isEmpty())
            line += QLatin1String(" DEFAULT ") + c.defaultValue;
        columns << line;
        if (c.key > 0)
            key[c.key - 1] = c.name;
        textColumns = textColumns || c.type.compare(QLatin1String("TEXT"), Qt::CaseInsensitive) == 0;
    }
    key.removeAll(QString());
    if (!key.isEmpty())
        columns << QStringLiteral("PRIMARY KEY (%1)").arg(key.join(QLatin1String(", ")));
    for (const Index& i : t.indexes)
        if (i.constraint)
            columns << QStringLiteral("UNIQUE (%1)").arg(i.columns.join(QLatin1String(", ")));
    QStringList out{QStringLiteral("CREATE TABLE %1 (%2)").arg(table, columns.join(QLatin1String(", ")))};
    for (const Index& i : t.indexes)
        if (!i.constraint)
            out << QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
                       .arg(i.unique ? QStringLiteral("UNIQUE ") : QString(), i.name, table, i.columns.join(QLatin1String(", ")));
    // A row written without its integer key gets the next one, as SQLite gives it.
    if (key.size() == 1) {
        for (const Column& c : t.columns)
            if (c.name == key.first() && c.type.compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0) {
                const QString function = QStringLiteral("%1.ora_chave_%2").arg(t.schema, t.name);
                out << QStringLiteral("CREATE FUNCTION %1() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                                      "IF NEW.%2 IS NULL THEN SELECT coalesce(max(%2), 0) + 1 INTO NEW.%2 FROM %3; END IF; "
                                      "RETURN NEW; END $$")
                           .arg(function, c.name, table);
                out << QStringLiteral("CREATE TRIGGER ora_chave BEFORE INSERT ON %1 FOR EACH ROW EXECUTE FUNCTION %2()")
                           .arg(table, function);
            }
    }
    // '' is no value, as on the production server.
    if (textColumns)
        out << QStringLiteral("CREATE TRIGGER ora_texto_vazio BEFORE INSERT OR UPDATE ON %1 FOR EACH ROW "
                              "EXECUTE FUNCTION oracle.replace_empty_strings()")
                   .arg(table);
    return out;
}

const char* const kPrologue[] = {
    "CREATE EXTENSION IF NOT EXISTS orafce",
    // Texts sort by their bytes, as SQLite sorts them, whatever the
    // database's own collation; upper and lower case know every letter.
    "CREATE COLLATION talmo.binaria (provider = libc, lc_collate = 'C', lc_ctype = 'C.UTF-8')",
};

// The selection table holds each session's own rows, as a temporary table
// does on the production server: forty clerks print at once, each their own
// invoices. A session sees and writes its rows through the view; the rows a
// closed session left behind go with the next write of any session.
const char* const kSessionTables[] = {
    "ALTER TABLE talmo.clausula_in RENAME TO clausula_in_sessao",
    "ALTER TABLE talmo.clausula_in_sessao ADD COLUMN sessao integer NOT NULL DEFAULT pg_backend_pid()",
    "DROP INDEX talmo.clausula_in_chave",
    "CREATE INDEX clausula_in_chave ON talmo.clausula_in_sessao (sessao, chave, numero)",
    "CREATE VIEW talmo.clausula_in AS SELECT chave, numero FROM talmo.clausula_in_sessao "
    "WHERE sessao = pg_backend_pid() WITH CHECK OPTION",
    "CREATE FUNCTION talmo.clausula_in_limpa() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
    "DELETE FROM talmo.clausula_in_sessao WHERE sessao NOT IN (SELECT pid FROM pg_stat_activity WHERE pid IS NOT NULL); "
    "RETURN NULL; END $$",
    "CREATE TRIGGER clausula_in_limpa AFTER INSERT ON talmo.clausula_in_sessao FOR EACH STATEMENT "
    "EXECUTE FUNCTION talmo.clausula_in_limpa()",
};

} // namespace

void createPostgresSchema(const QSqlDatabase& db)
{
    QList<Table> tables;
    QList<View> views;
    readSqliteSchema(tables, views);

    // Inside the caller's transaction a savepoint, else a transaction of its own.
    QSqlQuery savepoint(db);
    const bool nested = savepoint.exec(QStringLiteral("SAVEPOINT talmo_schema"));
    if (!nested)
        run(db, QStringLiteral("BEGIN"));
    try {
        ensureClerkRole(db);
        for (const QString& schema : db::hostSchemaNames())
            run(db, QStringLiteral("CREATE SCHEMA %1").arg(schema));
        for (const char* sql : kPrologue)
            run(db, QString::fromUtf8(sql));
        for (const Table& t : tables)
            for (const QString& sql : tableStatements(t))
                run(db, sql);
        // A view names the tables of its own schema unqualified.
        for (const View& v : views) {
            run(db, QStringLiteral("SET LOCAL search_path = %1, oracle, pg_catalog").arg(v.schema));
            run(db, QStringLiteral("CREATE VIEW %1.%2 AS %3").arg(v.schema, v.name, v.body));
        }
        run(db, QStringLiteral("SET LOCAL search_path = oracle, pg_catalog, \"$user\", public"));
        for (const char* sql : kSessionTables)
            run(db, QString::fromUtf8(sql));
        installPostgresRoutines(db);
        for (const QString& schema : db::hostSchemaNames()) {
            run(db, QStringLiteral("GRANT USAGE ON SCHEMA %1 TO talmo_user").arg(schema));
            run(db, QStringLiteral("GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA %1 TO talmo_user").arg(schema));
        }
        // The roles' passwords are read by talmo.senha_papel alone.
        run(db, QStringLiteral("REVOKE ALL ON talmo.role_senha FROM talmo_user"));
        // Every session finds orafce's names first, as the library's dialect sets them.
        run(db, QStringLiteral("DO $$ BEGIN EXECUTE format('ALTER DATABASE %I SET search_path = oracle, pg_catalog, "
                               "\"$user\", public', current_database()); END $$"));
        run(db, nested ? QStringLiteral("RELEASE SAVEPOINT talmo_schema") : QStringLiteral("COMMIT"));
    } catch (...) {
        QSqlQuery(db).exec(nested ? QStringLiteral("ROLLBACK TO SAVEPOINT talmo_schema") : QStringLiteral("ROLLBACK"));
        throw;
    }
}

} // namespace talmo::hostdb
