/*
 * Runs a statement with named parameters and serves its rows from one flat buffer that fills as
 * rows are asked for. run() translates the text, binds the parameters, executes, and leaves an
 * open cursor; readRows() pulls rows from it, and navigation reaches it through fetchTo() and
 * fetchRows(). The cursor lives until its last row, a failure or close(). A failed fetch is
 * remembered, so a shortened result cannot pass for a complete one. Changes to the buffer are
 * announced by paired signals, and edits are logged so that cancelUpdates() can replay them
 * backwards.
 */
#include "platform/db/query.h"

#include "platform/db/database.h"
#include "platform/db/dialect.h"
#include "platform/db/errors.h"
#include "platform/db/sql_tokenizer.h"

#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <iterator>

namespace talmo::db {

Query::Query(QObject* parent) : QObject(parent) {}

Query::~Query()
{
    // The statement is finished before the database forgets this query.
    releaseCursor();
    if (Database* db = database())
        db->detach(this);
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

// The QPointer turns null when its database is deleted; from then on, as after
// setDatabase(nullptr), the alias decides.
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

// Changing the text closes the query and drops its rows, while values survive for parameters whose
// names still occur.
void Query::setSql(const QStringList& lines)
{
    close();
    m_sql = lines;
    m_params.rebuild(sqlParameterNames(sqlText()));
}

// Goes through setSql(), so each added line closes the query and reads the parameters of the whole
// text again.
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

struct Query::Cursor {
    // Keeps the driver alive for as long as the statement is.
    QSqlDatabase connection;
    // Declared after the connection, hence destroyed before it.
    std::unique_ptr<QSqlQuery> statement;
    const Dialect* dialect;
};

namespace {

// Rows read at a time when everything is fetched: bounds what is held twice
// while a chunk moves into the data set.
constexpr int kFetchChunk = 4096;

// "yyyy-mm-dd", "yyyy-mm-dd hh:nn" or "yyyy-mm-dd hh:nn:ss": how SQLite
// databases of this system store dates.
bool isDateText(const QString& s)
{
    // 'd' stands for a digit and the shorter forms are prefixes of this one: "2024-01-31 08:30" is
    // compared with its first 16 characters. Only the shape counts, so "2024-99-99" passes as
    // well.
    static constexpr char pattern[] = "dddd-dd-dd dd:dd:dd";
    const qsizetype n = s.size();
    if (n != 10 && n != 16 && n != 19)
        return false;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = s.at(i).unicode();
        if (pattern[i] == 'd' ? (c < u'0' || c > u'9') : c != char16_t(pattern[i]))
            return false;
    }
    return true;
}

// The type a driver type gives, or Unknown when the values must tell.
FieldType declaredType(int metaType)
{
    switch (metaType) {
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

// Qt reads a prepared statement once more on its own for ":name"
// placeholders, and that reading knows no comments: a colon-word in one
// ("-- 08:00") would count as a placeholder, a quote or a bracket would make
// it take the rest of the statement for a literal and a literal's colon-word
// for a placeholder, a question mark would become one for drivers that name
// their placeholders. The engine ignores comments, so there those marks
// become blanks; an optimizer hint keeps its quotes and brackets.
QString commentForQt(const QString& comment)
{
    const bool hint = comment.startsWith(QLatin1String("/*+")) || comment.startsWith(QLatin1String("--+"));
    QString out = comment;
    const bool closed = comment.startsWith(QLatin1String("/*")) && comment.size() >= 4 && comment.endsWith(QLatin1String("*/"));
    const qsizetype n = closed ? comment.size() - 2 : comment.size();
    // Starts behind the opening mark and swaps one character for one blank, so the length stays
    // the same: "-- at 08:00" becomes "-- at 08 00".
    for (qsizetype i = 2; i < n; ++i) {
        const QChar c = out.at(i);
        const bool quoteLike = c == u'\'' || c == u'"' || c == u'`' || c == u'[';
        if (c == u'?' || (c == u':' && i + 1 < comment.size() && (comment.at(i + 1).isLetterOrNumber() || comment.at(i + 1) == u'_'))
            || (quoteLike && !hint))
            out[i] = u' ';
    }
    return out;
}

} // namespace

// Appends to `cells` and returns an empty text on success. Rows read before a failure stay in
// `cells`, so the caller decides what becomes of them. `retyped`, when given, collects the columns
// whose type changed.
template <class Cells>
QString Query::readRows(int rows, Cells& cells, std::vector<int>* retyped)
{
    int read = 0;
    while (m_cursor && read < rows) {
        if (!m_cursor->connection.isOpen()) {
            releaseCursor();
            return QStringLiteral("%1: The database connection has been closed").arg(name());
        }
        QSqlQuery& q = *m_cursor->statement;
        if (!q.next()) {
            // Error, dialect and connection are copied out first: releaseCursor() destroys the
            // cursor that holds them, and `q` with it.
            const QSqlError error = q.lastError();
            const Dialect* dialect = m_cursor->dialect;
            const QSqlDatabase connection = m_cursor->connection;
            releaseCursor();
            if (error.isValid())
                return dialect->errorText(error, connection,
                                          QStringLiteral("%1: The database stopped giving rows").arg(name()));
            break;
        }
        for (int c = 0; c < m_columns; ++c) {
            QVariant v = m_cursor->dialect->resultValue(q.value(c));
            // A column can change twice in one batch, from unknown to date and then to text, but
            // is listed once.
            if (observe(c, v) && retyped
                && std::find(retyped->begin(), retyped->end(), c) == retyped->end())
                retyped->push_back(c);
            cells.push_back(std::move(v));
        }
        ++read;
    }
    return QString();
}

// Settles a column's type from its values: the first value gives it, and a
// column of texts is a date column while every text is a date.
bool Query::observe(int column, const QVariant& v)
{
    // Returns whether the field's type changed. "2024-01-31" as first value makes a date column
    // but leaves it open; a later "n/a" turns it into text for good. Nulls tell nothing and are
    // passed over.
    ColumnTyping& typing = m_typing[size_t(column)];
    if (typing.settled || v.isNull())
        return false;
    Field& field = *m_fields[size_t(column)];
    const FieldType before = field.m_type;
    if (v.typeId() == QMetaType::QString) {
        if (!isDateText(*static_cast<const QString*>(v.constData()))) {
            field.m_type = FieldType::String;
            typing.settled = true;
        } else if (!typing.sawValue) {
            field.m_type = FieldType::DateTime;
        }
    } else {
        const FieldType own = declaredType(v.typeId());
        // An open column that has already seen a value held only date texts, so a value of another
        // kind makes it a mixed column, shown as text.
        field.m_type = typing.sawValue || own == FieldType::Unknown ? FieldType::String : own;
        typing.settled = true;
    }
    typing.sawValue = true;
    return field.m_type != before;
}

// Rows gather in `cells` first because the insert signal must name their range before m_cells
// grows. With 256 rows buffered and 44 left, it announces 256 to 299.
int Query::fetchRows(int rows)
{
    if (!m_fetchError.isEmpty())
        throw DatabaseError(m_fetchError);
    std::vector<QVariant> cells;
    cells.reserve(size_t(std::min(rows, kFetchChunk)) * size_t(m_columns));
    std::vector<int> retyped;
    const QString error = readRows(rows, cells, &retyped);
    const int read = m_columns ? int(cells.size() / size_t(m_columns)) : 0;
    // Rows that arrived before a failure are handed over before the error is thrown.
    if (read > 0) {
        const int first = rowCount();
        emit rowsAboutToBeInserted(first, first + read - 1);
        std::move(cells.begin(), cells.end(), std::back_inserter(m_cells));
        emit rowsInserted(first, first + read - 1);
        for (int column : retyped)
            emit fieldTypeChanged(column);
    }
    if (!error.isEmpty()) {
        // Kept until close(); later fetches raise it again.
        m_fetchError = error;
        throw DatabaseError(error);
    }
    return read;
}

// Const so that plain reads can fetch on demand, which means that a const call such as value() may
// emit signals and throw. Returns quietly when the result ends before `rows`.
void Query::fetchTo(int rows) const
{
    auto* self = const_cast<Query*>(this);
    while (rowCount() < rows) {
        // A failure also releases the cursor, so this test has to come before the one that takes a
        // missing cursor for the end of the result.
        if (!m_fetchError.isEmpty())
            throw DatabaseError(m_fetchError);
        if (!m_cursor)
            return;
        self->fetchRows(std::min(rows - rowCount(), kFetchChunk));
    }
}

int Query::fetchMore(int rows)
{
    // After a failure it goes on to fetchRows(), which throws, rather than reporting 0 as for a
    // finished result.
    if (!m_cursor && m_fetchError.isEmpty())
        return 0;
    return fetchRows(rows);
}

bool Query::hasAtLeast(int rows) const
{
    if (rowCount() < rows)
        fetchTo(rows);
    return rowCount() >= rows;
}

int Query::recordCount() const
{
    fetchAll();
    return rowCount();
}

// Does nothing without a cursor, so callers need not check first.
void Query::releaseCursor()
{
    if (!m_cursor)
        return;
    m_cursor->statement->finish();
    m_cursor.reset();
}

void Query::run(bool fetch)
{
    Database* db = resolveDatabase();
    QSqlDatabase conn = db->connection();
    if (!conn.isOpen())
        throw DatabaseError(
            QStringLiteral("%1: The database connection has been closed").arg(name()));
    const Dialect& dialect = Dialect::forDriver(conn.driverName());
    const QStringList statements = dialect.translate(sqlText(), conn);
    if (statements.isEmpty())
        throw DatabaseError(QStringLiteral("%1: No SQL statement available").arg(name()));
    const QString refused = QStringLiteral("%1: The database refused the statement").arg(name());

    std::unique_ptr<QSqlQuery> result;
    // The dialect may turn one text into several statements. They run in order, each with its own
    // bindings, and only the last one can supply the rows.
    for (qsizetype s = 0; s < statements.size(); ++s) {
        QString positional;
        std::vector<const Param*> bound;
        // Named parameters become positional placeholders, one for each occurrence: "x = :a OR y =
        // :a" gives two placeholders and lists the same Param twice in `bound`. The order of
        // `bound` must match that of the placeholders, as binding goes by index.
        for (const SqlToken& t : tokenizeSql(wellFormedText(statements[s]))) {
            if (t.kind == SqlToken::Parameter) {
                const Param* p = m_params.find(t.parameterName());
                if (!p)
                    throw DatabaseError(QStringLiteral("%1: Parameter '%2' not found").arg(name(), t.parameterName()));
                bound.push_back(p);
                positional += dialect.placeholder(p->value());
            } else if (t.kind == SqlToken::Comment) {
                positional += commentForQt(t.text);
            } else {
                positional += t.text;
            }
        }
        auto q = std::make_unique<QSqlQuery>(conn);
        // Qt needs this before the statement is executed.
        q->setForwardOnly(dialect.readsResultsLazily());
        if (!q->prepare(positional))
            throw DatabaseError(dialect.errorText(q->lastError(), conn, refused));
        for (std::size_t i = 0; i < bound.size(); ++i) {
            const QVariant& value = bound[i]->value();
            q->bindValue(int(i), dialect.parameterValue(value.typeId() == QMetaType::QString
                                                            ? QVariant(wellFormedText(value.toString()))
                                                            : value));
        }
        if (!q->exec())
            throw DatabaseError(dialect.errorText(q->lastError(), conn, refused));
        if (fetch && s == statements.size() - 1)
            result = std::move(q);
    }
    if (!fetch)
        return;
    if (!result->isSelect())
        throw DatabaseError(QStringLiteral("%1: The statement returns no result set").arg(name()));

    // Fields are built aside, so that an exception up to here leaves the query closed and its
    // views undisturbed.
    std::vector<std::unique_ptr<Field>> fields;
    std::vector<ColumnTyping> typing;
    const QSqlRecord rec = result->record();
    for (int c = 0; c < rec.count(); ++c) {
        FieldType type = declaredType(rec.field(c).metaType().id());
        ColumnTyping t;
        // A column declared as a date is settled from the start (the default of ColumnTyping). A
        // declared text stays open, because its values may prove to be dates.
        if (dialect.declaresDate(*result, c))
            type = FieldType::DateTime;
        else
            t.settled = type != FieldType::String && type != FieldType::Unknown;
        fields.push_back(std::make_unique<Field>(this, c, dialect.columnName(*result, c, rec.fieldName(c)), type));
        typing.push_back(t);
    }

    emit rowsAboutToBeReset();
    m_fields = std::move(fields);
    m_typing = std::move(typing);
    m_columns = int(m_fields.size());
    m_cursor = std::make_unique<Cursor>(Cursor{conn, std::move(result), &dialect});
    // Reads straight into m_cells without collecting retyped columns: the reset that follows makes
    // views read everything afresh.
    const QString error = readRows(m_cachedUpdates ? INT_MAX : kFetchBatch, m_cells, nullptr);
    // Back to the empty state, with rowsReset still sent to match the signal above, before the
    // error goes out.
    if (!error.isEmpty()) {
        releaseCursor();
        m_fields.clear();
        m_typing.clear();
        m_columns = 0;
        m_cells.clear();
        emit rowsReset();
        throw DatabaseError(error);
    }
    // All state is in place before the first signal, since a slot may read the query at once.
    m_active = true;
    db->attach(this);
    m_row = 0;
    m_bof = true;
    m_eof = m_cells.empty();
    emit rowsReset();
    emit opened();
    emit rowChanged();
}

void Query::open()
{
    if (m_active)
        return;
    run(true);
}

// An open result is closed first, and a result set from the new statement is dropped.
void Query::execSql()
{
    close();
    run(false);
}

// Text, parameters and the cached-updates setting outlive this, so open() can run the same
// statement again.
void Query::close()
{
    if (!m_active)
        return;
    emit rowsAboutToBeReset();
    releaseCursor();
    m_active = false;
    m_fields.clear();
    m_typing.clear();
    m_columns = 0;
    m_cells.clear();
    m_edits.clear();
    m_fetchError.clear();
    m_row = 0;
    m_eof = m_bof = true;
    emit rowsReset();
    emit closed();
}

void Query::first()
{
    m_row = 0;
    m_bof = true;
    m_eof = !hasAtLeast(1);
    emit rowChanged();
}

// At the end the position stays on the last row and only eof is raised, without rowChanged. From
// row 255 of 256 buffered rows it fetches up to 512 before deciding that the end is reached.
void Query::next()
{
    if (m_row + 1 >= rowCount())
        fetchTo(m_row + 1 + kFetchBatch);
    if (m_row + 1 >= rowCount()) {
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
    fetchAll();
    const int count = rowCount();
    m_row = count == 0 ? 0 : count - 1;
    m_eof = count == 0;
    m_bof = count == 0;
    emit rowChanged();
}

// Fetches as far as the wanted row. When the row does not exist it throws and leaves the position
// as it was.
void Query::moveTo(int row)
{
    if (row >= 0)
        fetchTo(row + 1);
    if (row < 0 || row >= rowCount())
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

// An index outside the result gives an invalid QVariant, not an error, but reaching for a row not
// yet fetched can throw.
QVariant Query::value(int row, int column) const
{
    if (row < 0 || column < 0 || column >= m_columns)
        return QVariant();
    if (row >= rowCount())
        fetchTo(row + 1);
    if (row >= rowCount())
        return QVariant();
    // Cells lie row after row: with 5 columns, row 2, column 3 is cell 13.
    return m_cells[size_t(row) * size_t(m_columns) + size_t(column)];
}

// No fetching needed: while there are rows, m_row points at a buffered one.
QVariant Query::currentValue(int column) const
{
    if (!m_active || m_cells.empty())
        return QVariant();
    return m_cells[size_t(m_row) * size_t(m_columns) + size_t(column)];
}

void Query::requireEditable() const
{
    if (!m_cachedUpdates || !m_active)
        throw DatabaseError(QStringLiteral("%1: Cannot modify a read-only dataset").arg(name()));
}

void Query::setCachedUpdates(bool on)
{
    // Edits need every row: appended rows go after the last one.
    if (on && m_active)
        fetchAll();
    // Set last, so a failed fetch leaves the mode unchanged.
    m_cachedUpdates = on;
}

void Query::setCurrentValue(int column, const QVariant& value)
{
    if (!m_cachedUpdates)
        throw DatabaseError(QStringLiteral("%1: Cannot modify a read-only dataset").arg(name()));
    if (!m_active || m_cells.empty())
        throw DatabaseError(QStringLiteral("%1: Dataset not in edit or insert mode").arg(name()));
    QVariant& cell = m_cells[size_t(m_row) * size_t(m_columns) + size_t(column)];
    // The old value is logged before it is overwritten.
    m_edits.push_back({Edit::Set, m_row, column, {cell}});
    cell = value;
    emit valueChanged(m_row, column);
    emit rowChanged();
}

// Missing cells are filled with empty values and surplus ones ignored, because the buffer must
// hold exactly m_columns cells per row.
void Query::append(const QVector<QVariant>& row)
{
    requireEditable();
    const int at = rowCount();
    m_edits.push_back({Edit::Insert, at, 0, {}});
    emit rowsAboutToBeInserted(at, at);
    for (int c = 0; c < m_columns; ++c)
        m_cells.push_back(c < row.size() ? row[c] : QVariant());
    emit rowsInserted(at, at);
    m_row = at;
    m_eof = m_bof = false;
    emit rowChanged();
}

void Query::deleteRow()
{
    requireEditable();
    if (m_cells.empty())
        throw DatabaseError(QStringLiteral("%1: Cannot perform this operation on an empty dataset").arg(name()));
    const int row = m_row;
    emit rowsAboutToBeRemoved(row, row);
    const auto from = m_cells.begin() + std::ptrdiff_t(row) * m_columns;
    // The cells move into the log just before their emptied places are erased.
    m_edits.push_back({Edit::Remove, row, 0, {std::make_move_iterator(from), std::make_move_iterator(from + m_columns)}});
    m_cells.erase(from, from + m_columns);
    emit rowsRemoved(row, row);
    // The same index now means the following row. Deleting the last of 3 rows steps back from 2 to
    // 1.
    if (m_row >= rowCount())
        m_row = std::max(0, rowCount() - 1);
    m_eof = m_cells.empty();
    emit rowChanged();
}

void Query::cancelUpdates()
{
    if (!m_edits.empty()) {
        emit rowsAboutToBeReset();
        // Newest first, because a logged row number holds only for the buffer as it stood at that
        // edit. Delete row 0, then change the new row 0: the old value must return to index 0
        // before the deleted row is put back in front of it.
        for (auto edit = m_edits.rbegin(); edit != m_edits.rend(); ++edit) {
            // Worked out anew for each edit, as erasing and inserting invalidate deque iterators.
            const auto at = m_cells.begin() + std::ptrdiff_t(edit->row) * m_columns;
            switch (edit->kind) {
            case Edit::Set: at[edit->column] = std::move(edit->cells.front()); break;
            case Edit::Insert: m_cells.erase(at, at + m_columns); break;
            case Edit::Remove:
                m_cells.insert(at, std::make_move_iterator(edit->cells.begin()),
                               std::make_move_iterator(edit->cells.end()));
                break;
            }
        }
        m_edits.clear();
        emit rowsReset();
    }
    first();
}

} // namespace talmo::db
