#include "platform/db/query.h"

#include "platform/db/database.h"
#include "platform/db/dialect.h"
#include "platform/db/errors.h"
#include "platform/db/sql_tokenizer.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

namespace talmo::db {

Query::Query(QObject* parent) : QObject(parent) {}

Query::~Query()
{
    if (m_database)
        m_database->detach(this);
}

QString Query::name() const
{
    return objectName().isEmpty() ? QStringLiteral("Query") : objectName();
}

void Query::setDatabaseName(const QString& alias)
{
    m_databaseName = alias;
}

void Query::setDatabase(Database* database)
{
    m_database = database;
}

Database* Query::database() const
{
    return m_database ? m_database.data() : Database::findByAlias(m_databaseName);
}

Database* Query::resolveDatabase() const
{
    if (Database* db = database())
        return db;
    throw DatabaseError(QStringLiteral("Unknown database: %1").arg(m_databaseName));
}

void Query::setSql(const QString& text)
{
    setSql(text.split(u'\n'));
}

void Query::setSql(const QStringList& lines)
{
    close();
    m_sql = lines;
    m_params.rebuild(sqlParameterNames(sqlText()));
}

void Query::addSql(const QString& line)
{
    QStringList lines = m_sql;
    lines.append(line);
    setSql(lines);
}

void Query::clearSql()
{
    setSql(QStringList());
}

namespace {

FieldType typeOf(const QSqlField& f, const std::vector<QVector<QVariant>>& rows, int column)
{
    static const QRegularExpression isoDate(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}( \\d{2}:\\d{2}(:\\d{2})?)?$"));
    QMetaType::Type t = QMetaType::Type(f.metaType().id());
    bool sawValue = false;
    bool allDates = true;
    for (const auto& row : rows) {
        const QVariant& v = row[column];
        if (v.isNull())
            continue;
        if (!sawValue && t == QMetaType::QString)
            t = QMetaType::Type(v.typeId());
        sawValue = true;
        if (v.typeId() != QMetaType::QString || !isoDate.match(v.toString()).hasMatch())
            allDates = false;
    }
    if (sawValue && allDates)
        return FieldType::DateTime;
    switch (t) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Bool:
        return FieldType::Integer;
    case QMetaType::Double:
    case QMetaType::Float:
        return FieldType::Float;
    case QMetaType::QByteArray:
        return FieldType::Blob;
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        return FieldType::DateTime;
    case QMetaType::QString:
        return FieldType::String;
    default:
        return FieldType::Unknown;
    }
}

QString errorText(const QSqlError& e)
{
    const QString db = e.databaseText().trimmed();
    return db.isEmpty() ? e.text().trimmed() : db;
}

} // namespace

void Query::run(bool fetch)
{
    Database* db = resolveDatabase();
    QSqlDatabase conn = db->connection();
    const Dialect& dialect = db->dialect();
    const QStringList statements = dialect.translate(sqlText());
    if (statements.isEmpty())
        throw DatabaseError(QStringLiteral("%1: No SQL statement available").arg(name()));

    std::vector<std::unique_ptr<Field>> fields;
    std::vector<QVector<QVariant>> rows;
    for (qsizetype s = 0; s < statements.size(); ++s) {
        QString positional;
        QStringList names;
        for (const SqlToken& t : tokenizeSql(statements[s])) {
            if (t.kind == SqlToken::Parameter) {
                names.append(t.parameterName());
                positional += u'?';
            } else {
                positional += t.text;
            }
        }
        QSqlQuery q(conn);
        q.setForwardOnly(true);
        if (!q.prepare(positional))
            throw DatabaseError(errorText(q.lastError()));
        for (int i = 0; i < names.size(); ++i) {
            const Param* p = m_params.find(names[i]);
            if (!p)
                throw DatabaseError(QStringLiteral("%1: Parameter '%2' not found").arg(name(), names[i]));
            q.bindValue(i, dialect.parameterValue(p->value()));
        }
        if (!q.exec())
            throw DatabaseError(errorText(q.lastError()));
        if (!fetch || s != statements.size() - 1)
            continue;
        if (!q.isSelect())
            throw DatabaseError(QStringLiteral("%1: The statement returns no result set").arg(name()));
        const QSqlRecord rec = q.record();
        while (q.next()) {
            QVector<QVariant> row(rec.count());
            for (int c = 0; c < rec.count(); ++c)
                row[c] = q.value(c);
            rows.push_back(std::move(row));
        }
        if (q.lastError().isValid())
            throw DatabaseError(errorText(q.lastError()));
        for (int c = 0; c < rec.count(); ++c)
            fields.push_back(std::make_unique<Field>(this, c, rec.fieldName(c), typeOf(rec.field(c), rows, c)));
    }
    if (!fetch)
        return;
    m_fields = std::move(fields);
    m_rows = std::move(rows);
    m_originalRows = m_rows;
    m_active = true;
    db->attach(this);
    m_row = 0;
    m_bof = true;
    m_eof = m_rows.empty();
    emit opened();
    emit rowChanged();
}

void Query::open()
{
    if (m_active)
        return;
    run(true);
}

void Query::execSql()
{
    close();
    run(false);
}

void Query::close()
{
    if (!m_active)
        return;
    m_active = false;
    m_fields.clear();
    m_rows.clear();
    m_originalRows.clear();
    m_row = 0;
    m_eof = m_bof = true;
    emit closed();
}

void Query::first()
{
    m_row = 0;
    m_bof = true;
    m_eof = m_rows.empty();
    emit rowChanged();
}

void Query::next()
{
    if (m_rows.empty() || m_row + 1 >= int(m_rows.size())) {
        m_eof = true;
        return;
    }
    ++m_row;
    m_bof = false;
    m_eof = false;
    emit rowChanged();
}

void Query::prior()
{
    if (m_row <= 0) {
        m_bof = true;
        return;
    }
    --m_row;
    m_bof = false;
    m_eof = false;
    emit rowChanged();
}

void Query::last()
{
    m_row = m_rows.empty() ? 0 : int(m_rows.size()) - 1;
    m_eof = m_rows.empty();
    m_bof = m_rows.empty();
    emit rowChanged();
}

void Query::moveTo(int row)
{
    if (row < 0 || row >= int(m_rows.size()))
        throw IndexError(QStringLiteral("%1: Record %2 out of range").arg(name()).arg(row));
    m_row = row;
    m_bof = row == 0;
    m_eof = false;
    emit rowChanged();
}

Field& Query::field(int index)
{
    if (index < 0 || index >= int(m_fields.size()))
        throw IndexError(QStringLiteral("List index out of bounds (%1)").arg(index));
    return *m_fields[size_t(index)];
}

Field* Query::findField(const QString& fieldName)
{
    for (auto& f : m_fields)
        if (f->fieldName().compare(fieldName, Qt::CaseInsensitive) == 0)
            return f.get();
    return nullptr;
}

Field& Query::fieldByName(const QString& fieldName)
{
    if (Field* f = findField(fieldName))
        return *f;
    throw DatabaseError(QStringLiteral("%1: Field '%2' not found").arg(name(), fieldName));
}

QVariant Query::value(int row, int column) const
{
    if (row < 0 || row >= int(m_rows.size()) || column < 0 || column >= int(m_fields.size()))
        return QVariant();
    return m_rows[size_t(row)][column];
}

QVariant Query::currentValue(int column) const
{
    if (!m_active || m_rows.empty())
        return QVariant();
    return m_rows[size_t(m_row)][column];
}

void Query::setCurrentValue(int column, const QVariant& value)
{
    if (!m_cachedUpdates)
        throw DatabaseError(QStringLiteral("%1: Cannot modify a read-only dataset").arg(name()));
    if (!m_active || m_rows.empty())
        throw DatabaseError(QStringLiteral("%1: Dataset not in edit or insert mode").arg(name()));
    m_rows[size_t(m_row)][column] = value;
    emit rowChanged();
}

void Query::append(const QVector<QVariant>& row)
{
    if (!m_cachedUpdates || !m_active)
        throw DatabaseError(QStringLiteral("%1: Cannot modify a read-only dataset").arg(name()));
    QVector<QVariant> r = row;
    r.resize(int(m_fields.size()));
    m_rows.push_back(r);
    m_row = int(m_rows.size()) - 1;
    m_eof = m_bof = false;
    emit rowChanged();
}

void Query::deleteRow()
{
    if (!m_cachedUpdates || !m_active)
        throw DatabaseError(QStringLiteral("%1: Cannot modify a read-only dataset").arg(name()));
    if (m_rows.empty())
        throw DatabaseError(QStringLiteral("%1: Cannot perform this operation on an empty dataset").arg(name()));
    m_rows.erase(m_rows.begin() + m_row);
    if (m_row >= int(m_rows.size()))
        m_row = std::max(0, int(m_rows.size()) - 1);
    m_eof = m_rows.empty();
    emit rowChanged();
}

void Query::cancelUpdates()
{
    m_rows = m_originalRows;
    first();
}

} // namespace talmo::db
