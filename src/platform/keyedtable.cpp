#include "platform/keyedtable.h"

#include "platform/drives.h"

#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace platform {

StorageError::StorageError(const QString& message)
    : std::runtime_error(message.toStdString()), m_message(message)
{
}

namespace {
QString quoted(const QString& name)
{
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
}

// Text is stored as UTF-8 by our own coder, not QString's: that one drops a leading U+FEFF when
// reading and writes a lone surrogate as "?", and a key that does not come back exactly as it
// went in can no longer be found, changed or stepped past. A lone surrogate is written as the
// three bytes of its own value, like any other unit of the basic plane, so every QString comes
// back unchanged and the byte order of the file stays code point order.
QByteArray encodeText(QStringView text)
{
    QByteArray out;
    out.reserve(text.size() * 3);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char32_t u = text[i].unicode();
        if (u < 0x80) {
            out += char(u);
        } else if (u < 0x800) {
            out += char(0xC0 | (u >> 6));
            out += char(0x80 | (u & 0x3F));
        } else if (QChar::isHighSurrogate(u) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            const char32_t c = QChar::surrogateToUcs4(char16_t(u), text[++i].unicode());
            out += char(0xF0 | (c >> 18));
            out += char(0x80 | ((c >> 12) & 0x3F));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xE0 | (u >> 12));
            out += char(0x80 | ((u >> 6) & 0x3F));
            out += char(0x80 | (u & 0x3F));
        }
    }
    return out;
}

// The reverse of encodeText. A byte that does not start a well-formed sequence (only a file
// written by another tool has one) reads as U+FFFD; such a key cannot be written back to
// the same bytes, which the changed-row checks below report.
QString decodeText(const unsigned char* bytes, qsizetype size)
{
    QString out(size, Qt::Uninitialized); // never more units than bytes
    char16_t* d = reinterpret_cast<char16_t*>(out.data());
    const auto continuation = [&](qsizetype at) { return at < size && (bytes[at] & 0xC0) == 0x80; };
    for (qsizetype i = 0; i < size;) {
        const unsigned char b = bytes[i];
        if (b < 0x80) {
            *d++ = b;
            ++i;
        } else if (b >= 0xC2 && b < 0xE0 && continuation(i + 1)) {
            *d++ = char16_t(((b & 0x1F) << 6) | (bytes[i + 1] & 0x3F));
            i += 2;
        } else if (b >= 0xE0 && b < 0xF0 && continuation(i + 1) && continuation(i + 2) &&
                   (b != 0xE0 || bytes[i + 1] >= 0xA0)) {
            *d++ = char16_t(((b & 0x0F) << 12) | ((bytes[i + 1] & 0x3F) << 6) | (bytes[i + 2] & 0x3F));
            i += 3;
        } else if (b >= 0xF0 && b < 0xF5 && continuation(i + 1) && continuation(i + 2) && continuation(i + 3) &&
                   (b != 0xF0 || bytes[i + 1] >= 0x90) && (b != 0xF4 || bytes[i + 1] < 0x90)) {
            const char32_t c = char32_t((b & 0x07) << 18) | char32_t((bytes[i + 1] & 0x3F) << 12) |
                               char32_t((bytes[i + 2] & 0x3F) << 6) | char32_t(bytes[i + 3] & 0x3F);
            *d++ = QChar::highSurrogate(c);
            *d++ = QChar::lowSurrogate(c);
            i += 4;
        } else {
            *d++ = QChar::ReplacementCharacter;
            ++i;
        }
    }
    out.truncate(d - reinterpret_cast<const char16_t*>(out.constData()));
    return out;
}

void bindBytes(sqlite3_stmt* stmt, int index, const QByteArray& bytes)
{
    // A null QByteArray still gives "" here: an empty text, never SQL NULL.
    sqlite3_bind_text(stmt, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
}

void bindText(sqlite3_stmt* stmt, int index, const QString& text)
{
    bindBytes(stmt, index, encodeText(text));
}

QString columnText(sqlite3_stmt* stmt, int column)
{
    const unsigned char* text = sqlite3_column_text(stmt, column);
    return text ? decodeText(text, sqlite3_column_bytes(stmt, column)) : QString();
}

// An UPDATE or DELETE of the current record must meet exactly that record; one that meets
// none would otherwise lose the change without a word.
void requireOneChange(sqlite3* db, const QString& path, const QString& key, const QString& what)
{
    if (sqlite3_changes(db) != 1)
        throw StorageError(QStringLiteral("Table write error [%1]: the record with the key \"%2\" is not in the "
                                          "table as it was read; %3.")
                               .arg(path, key, what));
}

// Before SQLite's first use in the process: no memory statistics, which would take a global
// lock around every allocation of every statement.
void configureOnce()
{
    static const bool configured = [] {
        sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
        return true;
    }();
    Q_UNUSED(configured);
}

// The current row's bytes, one (offset, length) per field with length -1 for a field never
// written, copied out of the statement that stands on it.
void copyRow(sqlite3_stmt* stmt, QByteArray& row, std::vector<std::pair<int, int>>& spans)
{
    const int n = sqlite3_column_count(stmt);
    row.clear();
    spans.resize(std::size_t(n));
    for (int i = 0; i < n; ++i) {
        const unsigned char* text = sqlite3_column_text(stmt, i);
        if (!text) {
            spans[std::size_t(i)] = {0, -1};
            continue;
        }
        const int size = sqlite3_column_bytes(stmt, i);
        spans[std::size_t(i)] = {int(row.size()), size};
        row.append(reinterpret_cast<const char*>(text), size);
    }
}

// Before any work but a lookup: the row of a lookup's statement is copied out and the statement
// reset, so that no statement stays open across other work on the table.
template <typename Statements>
void settle(Statements& st, QByteArray& row, std::vector<std::pair<int, int>>& spans)
{
    if (!st.pending)
        return;
    sqlite3_stmt* stmt = std::exchange(st.pending, nullptr);
    copyRow(stmt, row, spans);
    sqlite3_reset(stmt);
}

struct Reset
{
    sqlite3_stmt* stmt;
    ~Reset()
    {
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
};
} // namespace

struct KeyedTable::Statements
{
    sqlite3_stmt* first = nullptr;
    sqlite3_stmt* last = nullptr;
    sqlite3_stmt* next = nullptr;
    sqlite3_stmt* seek = nullptr;
    sqlite3_stmt* seekOther = nullptr; // a lookup runs on the one not holding the current record
    sqlite3_stmt* atOrAfter = nullptr;
    sqlite3_stmt* count = nullptr;
    sqlite3_stmt* any = nullptr;
    sqlite3_stmt* insert = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* removeAll = nullptr;
    sqlite3_stmt* merge = nullptr;
    // Merges that name their fields: one statement per set of fields met, as many as
    // MergeShapes; the last one used is looked at first.
    struct Shape
    {
        std::vector<int> fields;
        sqlite3_stmt* stmt = nullptr;
    };
    std::vector<Shape> shapes;
    std::size_t lastShape = 0;
    static constexpr std::size_t MergeShapes = 32;
    std::vector<sqlite3_stmt*> update;
    // A lookup's statement left on its row: the current record, whose fields are read from it
    // one by one (a lookup that reads one field of a wide record pays for that one). Any other
    // work on the table first copies the row out and resets the statement (settle), so no
    // statement stays open across a write.
    sqlite3_stmt* pending = nullptr;
    int pendingColumns = 0;

    ~Statements()
    {
        for (sqlite3_stmt* s : {first, last, next, seek, seekOther, atOrAfter, count, any, insert, remove, removeAll, merge})
            sqlite3_finalize(s);
        for (sqlite3_stmt* s : update)
            sqlite3_finalize(s);
        for (const Shape& s : shapes)
            sqlite3_finalize(s.stmt);
    }
};

KeyedTable::KeyedTable() = default;

KeyedTable::~KeyedTable()
{
    close();
}

void KeyedTable::createFile(const QString& path, const QString& sqlName, const QStringList& fields)
{
    configureOnce();
    const QString host = Drives::resolve(path);
    QFile::remove(host);
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(host).constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr) != SQLITE_OK) {
        const QString error = QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_close(db);
        throw StorageError(QStringLiteral("Cannot create table file \"%1\": %2").arg(path, error));
    }
    QString sql = QStringLiteral("PRAGMA journal_mode=DELETE; CREATE TABLE ") + quoted(sqlName) + QLatin1String(" (");
    for (int i = 0; i < fields.size(); ++i) {
        if (i)
            sql += QLatin1String(", ");
        sql += quoted(fields[i]) + QLatin1String(" TEXT");
        if (i == 0)
            sql += QLatin1String(" NOT NULL PRIMARY KEY COLLATE BINARY");
    }
    sql += QLatin1String(") WITHOUT ROWID;");
    char* message = nullptr;
    const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &message);
    const QString error = message ? QString::fromUtf8(message) : QString();
    sqlite3_free(message);
    sqlite3_close(db);
    if (rc != SQLITE_OK)
        throw StorageError(QStringLiteral("Cannot create table file \"%1\": %2").arg(path, error));
}

void KeyedTable::open(const QString& path)
{
    close();
    configureOnce();
    const QString host = Drives::resolve(path);
    if (!QFileInfo(host).isFile())
        throw StorageError(QStringLiteral("Table does not exist.\rFile: %1").arg(path));
    if (sqlite3_open_v2(QFile::encodeName(host).constData(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        const QString error = QString::fromUtf8(sqlite3_errmsg(m_db));
        sqlite3_close(m_db);
        m_db = nullptr;
        throw StorageError(QStringLiteral("Cannot open table \"%1\": %2").arg(path, error));
    }
    m_path = path;
    m_st = std::make_unique<Statements>();
    // A journal on disk lets a run that dies mid-write leave a file that rolls back whole, so a
    // crashed session's work can be offered back; syncing is left out, as a power cut is what
    // the Saves snapshot is for. Holding the file exclusively keeps the page cache valid between
    // the one-field-at-a-time writes and keeps the journal file between them.
    sqlite3_exec(m_db, "PRAGMA locking_mode=EXCLUSIVE; PRAGMA journal_mode=DELETE; PRAGMA synchronous=OFF; PRAGMA cache_size=-16384;", nullptr, nullptr, nullptr);

    sqlite3_stmt* names = nullptr;
    if (sqlite3_prepare_v2(m_db, "SELECT name FROM sqlite_schema WHERE type='table' ORDER BY rowid LIMIT 1", -1,
                           &names, nullptr) != SQLITE_OK ||
        sqlite3_step(names) != SQLITE_ROW) {
        sqlite3_finalize(names);
        const QString error = QStringLiteral("Table \"%1\" holds no table data; the file is damaged.").arg(path);
        close();
        throw StorageError(error);
    }
    m_sqlName = columnText(names, 0);
    sqlite3_finalize(names);

    m_fields.clear();
    sqlite3_stmt* info = prepare(QStringLiteral("SELECT name FROM pragma_table_info(?)"));
    bindText(info, 1, m_sqlName);
    while (sqlite3_step(info) == SQLITE_ROW)
        m_fields.append(columnText(info, 0));
    sqlite3_finalize(info);
    m_st->update.assign(m_fields.size(), nullptr);

    const QString table = quoted(m_sqlName);
    const QString k = quoted(m_fields.value(0));
    m_st->first = prepare(QStringLiteral("SELECT * FROM %1 ORDER BY %2 LIMIT 1").arg(table, k));
    m_st->last = prepare(QStringLiteral("SELECT * FROM %1 ORDER BY %2 DESC LIMIT 1").arg(table, k));
    m_st->next = prepare(QStringLiteral("SELECT * FROM %1 WHERE %2 > ?1 ORDER BY %2 LIMIT 1").arg(table, k));
    m_st->seek = prepare(QStringLiteral("SELECT * FROM %1 WHERE %2 = ?1").arg(table, k));
    m_st->seekOther = prepare(QStringLiteral("SELECT * FROM %1 WHERE %2 = ?1").arg(table, k));
    m_st->atOrAfter = prepare(QStringLiteral("SELECT * FROM %1 WHERE %2 >= ?1 ORDER BY %2 LIMIT 1").arg(table, k));
    m_st->count = prepare(QStringLiteral("SELECT count(*) FROM %1").arg(table));
    m_st->any = prepare(QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(table));
    m_st->insert = prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (?1)").arg(table, k));
    m_st->remove = prepare(QStringLiteral("DELETE FROM %1 WHERE %2 = ?1").arg(table, k));
    m_st->removeAll = prepare(QStringLiteral("DELETE FROM %1").arg(table));
    if (!first())
        setBlank();
}

QString KeyedTable::fileDamage(const QString& path, bool full)
{
    const QString host = Drives::resolve(path);
    if (!QFileInfo(host).isFile())
        return QStringLiteral("the file is missing");
    configureOnce();
    sqlite3* db = nullptr;
    QString damage;
    if (sqlite3_open_v2(QFile::encodeName(host).constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) !=
        SQLITE_OK) {
        damage = QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_close(db);
        return damage;
    }
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_schema WHERE type='table'", -1, &stmt, nullptr) != SQLITE_OK ||
        sqlite3_step(stmt) != SQLITE_ROW)
        damage = QString::fromUtf8(sqlite3_errmsg(db));
    else if (sqlite3_column_int(stmt, 0) < 1)
        damage = QStringLiteral("it holds no table data");
    sqlite3_finalize(stmt);
    stmt = nullptr;
    if (damage.isEmpty()) {
        const char* check = full ? "PRAGMA integrity_check(1)" : "PRAGMA quick_check(1)";
        if (sqlite3_prepare_v2(db, check, -1, &stmt, nullptr) != SQLITE_OK || sqlite3_step(stmt) != SQLITE_ROW)
            damage = QString::fromUtf8(sqlite3_errmsg(db));
        else if (const QString result = columnText(stmt, 0); result != QLatin1String("ok"))
            damage = result;
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return damage;
}

void KeyedTable::close()
{
    if (m_db && m_batch)
        commitBatch();
    m_st.reset();
    if (m_db)
        sqlite3_close(m_db);
    m_db = nullptr;
    m_row.clear();
    m_spans.clear();
    ++m_round;
    m_blank = true;
}

void KeyedTable::require() const
{
    if (!m_db)
        throw StorageError(QStringLiteral("Cannot perform this operation on a closed table."));
}


void KeyedTable::fail(const QString& what) const
{
    throw StorageError(QStringLiteral("%1 [%2]: %3").arg(what, m_path, QString::fromUtf8(sqlite3_errmsg(m_db))));
}

sqlite3_stmt* KeyedTable::prepare(const QString& sql)
{
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(m_db, sql.toUtf8().constData(), -1, &stmt, nullptr) != SQLITE_OK)
        fail(QStringLiteral("Table error"));
    return stmt;
}

void KeyedTable::setBlank()
{
    m_blank = true;
    m_unread = false;
    m_row.clear();
    m_spans.assign(m_fields.size(), {0, -1});
    ++m_round;
}

void KeyedTable::setCached(int field, const QString& text) const
{
    if (m_cache.size() <= std::size_t(field)) {
        const std::size_t size = std::max(m_spans.size(), std::size_t(field) + 1);
        m_cache.resize(size);
        m_cacheRound.resize(size, 0);
    }
    m_cache[std::size_t(field)] = text;
    m_cacheRound[std::size_t(field)] = m_round;
}

bool KeyedTable::loadFrom(sqlite3_stmt* stmt)
{
    Reset reset{stmt};
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_DONE)
        return false;
    if (rc != SQLITE_ROW)
        fail(QStringLiteral("Table read error"));
    // One copy of the row's bytes; the text of a field is made only when it is read.
    m_unread = false;
    copyRow(stmt, m_row, m_spans);
    ++m_round;
    m_blank = false;
    return true;
}

int KeyedTable::recordCount()
{
    require();
    settle(*m_st, m_row, m_spans);
    Reset reset{m_st->count};
    if (sqlite3_step(m_st->count) != SQLITE_ROW)
        fail(QStringLiteral("Table read error"));
    return sqlite3_column_int(m_st->count, 0);
}

bool KeyedTable::isEmpty()
{
    require();
    settle(*m_st, m_row, m_spans);
    Reset reset{m_st->any};
    const int rc = sqlite3_step(m_st->any);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        fail(QStringLiteral("Table read error"));
    return rc == SQLITE_DONE;
}

bool KeyedTable::first()
{
    require();
    settle(*m_st, m_row, m_spans);
    if (loadFrom(m_st->first))
        return true;
    setBlank();
    return false;
}

bool KeyedTable::last()
{
    require();
    settle(*m_st, m_row, m_spans);
    if (loadFrom(m_st->last))
        return true;
    setBlank();
    return false;
}

bool KeyedTable::next()
{
    require();
    settle(*m_st, m_row, m_spans);
    if (m_blank)
        return false;
    bindText(m_st->next, 1, key());
    return loadFrom(m_st->next);
}

bool KeyedTable::seek(const QString& key)
{
    require();
    sqlite3_stmt* stmt = m_st->pending == m_st->seek ? m_st->seekOther : m_st->seek;
    bindText(stmt, 1, key);
    const int rc = sqlite3_step(stmt);
    if (rc != SQLITE_ROW) {
        sqlite3_reset(stmt);
        if (rc != SQLITE_DONE)
            fail(QStringLiteral("Table read error"));
        return false; // the current record stays as it was
    }
    if (m_st->pending)
        sqlite3_reset(m_st->pending); // the cursor moves on: its row is not needed
    m_st->pending = stmt;
    m_st->pendingColumns = sqlite3_column_count(stmt);
    m_row.clear();
    m_spans.clear();
    ++m_round;
    m_unread = false;
    m_blank = false;
    return true;
}

bool KeyedTable::seekAtOrAfter(const QString& key)
{
    require();
    settle(*m_st, m_row, m_spans);
    bindText(m_st->atOrAfter, 1, key);
    return loadFrom(m_st->atOrAfter);
}

QString KeyedTable::value(int field) const
{
    if (m_st && m_st->pending) {
        if (field < 0 || field >= m_st->pendingColumns)
            return QString();
        const std::size_t f = std::size_t(field);
        if (f < m_cacheRound.size() && m_cacheRound[f] == m_round)
            return m_cache[f];
        const unsigned char* bytes = sqlite3_column_text(m_st->pending, field);
        const QString text = bytes ? decodeText(bytes, sqlite3_column_bytes(m_st->pending, field)) : QString();
        setCached(field, text);
        return text;
    }
    if (m_unread && field > 0 && field < m_fields.size())
        const_cast<KeyedTable*>(this)->readCurrent(); // filling the cache, not a change of the record
    if (field < 0 || std::size_t(field) >= m_spans.size())
        return QString();
    const std::size_t f = std::size_t(field);
    if (f < m_cacheRound.size() && m_cacheRound[f] == m_round)
        return m_cache[f];
    const auto [offset, size] = m_spans[f];
    const QString text =
        size < 0 ? QString() : decodeText(reinterpret_cast<const unsigned char*>(m_row.constData()) + offset, size);
    setCached(field, text);
    return text;
}

QByteArray KeyedTable::encode(QStringView text)
{
    return encodeText(text);
}

QString KeyedTable::decode(QByteArrayView stored)
{
    return decodeText(reinterpret_cast<const unsigned char*>(stored.data()), stored.size());
}

void KeyedTable::insert(const QString& key)
{
    require();
    settle(*m_st, m_row, m_spans);
    {
        Reset reset{m_st->insert};
        bindText(m_st->insert, 1, key);
        if (sqlite3_step(m_st->insert) != SQLITE_DONE)
            fail(QStringLiteral("Key violation"));
    }
    setBlank();
    setCached(0, key);
    m_blank = false;
}

void KeyedTable::setValue(int field, const QString& text)
{
    require();
    settle(*m_st, m_row, m_spans);
    if (field < 0 || field >= m_fields.size())
        throw StorageError(QStringLiteral("Field index %1 out of range [%2].").arg(field).arg(m_path));
    if (m_blank)
        insert(field == 0 ? text : QString());
    if (field == 0 && text == key())
        return;
    sqlite3_stmt*& stmt = m_st->update[field];
    if (!stmt)
        stmt = prepare(QStringLiteral("UPDATE %1 SET %2 = ?1 WHERE %3 = ?2")
                           .arg(quoted(m_sqlName), quoted(m_fields[field]), quoted(m_fields[0])));
    Reset reset{stmt};
    bindText(stmt, 1, text);
    bindText(stmt, 2, key());
    if (sqlite3_step(stmt) != SQLITE_DONE)
        fail(field == 0 ? QStringLiteral("Key violation") : QStringLiteral("Table write error"));
    requireOneChange(m_db, m_path, key(), QStringLiteral("the field was not written"));
    setCached(field, text);
}

void KeyedTable::removeCurrent()
{
    require();
    settle(*m_st, m_row, m_spans);
    if (m_blank)
        return;
    const QString removed = key();
    {
        Reset reset{m_st->remove};
        bindText(m_st->remove, 1, removed);
        if (sqlite3_step(m_st->remove) != SQLITE_DONE)
            fail(QStringLiteral("Table write error"));
        requireOneChange(m_db, m_path, removed, QStringLiteral("nothing was deleted"));
    }
    bindText(m_st->next, 1, removed);
    if (!loadFrom(m_st->next) && !loadFrom(m_st->last))
        setBlank();
}

int KeyedTable::removeAll()
{
    require();
    settle(*m_st, m_row, m_spans);
    Reset reset{m_st->removeAll};
    if (sqlite3_step(m_st->removeAll) != SQLITE_DONE)
        fail(QStringLiteral("Table write error"));
    setBlank();
    // Counted while the pages are freed, so no count beforehand.
    return sqlite3_changes(m_db);
}

void KeyedTable::prepareMerge()
{
    if (!m_st->merge) {
        // Unbound parameters are NULL: coalesce keeps the stored value of a field not given,
        // and a new record holds NULL there, which reads as empty like any unwritten field.
        const QString table = quoted(m_sqlName);
        QString columns, values, updates;
        for (int i = 0; i < m_fields.size(); ++i) {
            const QString c = quoted(m_fields[i]);
            columns += (i ? QStringLiteral(", ") : QString()) + c;
            values += (i ? QStringLiteral(", ?") : QStringLiteral("?")) + QString::number(i + 1);
            if (i)
                updates += (i > 1 ? QStringLiteral(", ") : QString()) + c + QStringLiteral(" = coalesce(excluded.") +
                           c + QStringLiteral(", ") + c + QLatin1Char(')');
        }
        QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) ON CONFLICT(%4) DO ")
                          .arg(table, columns, values, quoted(m_fields[0]));
        sql += updates.isEmpty() ? QStringLiteral("NOTHING") : QStringLiteral("UPDATE SET ") + updates;
        m_st->merge = prepare(sql);
    }
}

sqlite3_stmt* KeyedTable::mergeShape(const std::vector<std::pair<int, QByteArrayView>>& fields)
{
    const auto same = [&fields](const std::vector<int>& shape) {
        return shape.size() == fields.size() &&
               std::equal(shape.begin(), shape.end(), fields.begin(), [](int f, const auto& p) { return f == p.first; });
    };
    std::vector<Statements::Shape>& shapes = m_st->shapes;
    if (m_st->lastShape < shapes.size() && same(shapes[m_st->lastShape].fields))
        return shapes[m_st->lastShape].stmt;
    for (std::size_t i = 0; i < shapes.size(); ++i)
        if (same(shapes[i].fields)) {
            m_st->lastShape = i;
            return shapes[i].stmt;
        }
    // Only fields in rising order, each once; anything else takes the statement of all fields.
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (fields[i].first < 1 || fields[i].first >= m_fields.size() || (i > 0 && fields[i].first <= fields[i - 1].first))
            return nullptr;
    if (shapes.size() >= Statements::MergeShapes)
        return nullptr;
    // The fields not named keep their values (empty in a new record).
    const QString k = quoted(m_fields[0]);
    QString columns = k, values = QStringLiteral("?1"), updates;
    Statements::Shape shape;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const QString c = quoted(m_fields[fields[i].first]);
        columns += QStringLiteral(", ") + c;
        values += QStringLiteral(", ?") + QString::number(i + 2);
        updates += (i ? QStringLiteral(", ") : QString()) + c + QStringLiteral(" = excluded.") + c;
        shape.fields.push_back(fields[i].first);
    }
    QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) ON CONFLICT(%4) DO ").arg(quoted(m_sqlName), columns, values, k);
    sql += updates.isEmpty() ? QStringLiteral("NOTHING") : QStringLiteral("UPDATE SET ") + updates;
    shape.stmt = prepare(sql);
    shapes.push_back(std::move(shape));
    m_st->lastShape = shapes.size() - 1;
    return shapes.back().stmt;
}

void KeyedTable::mergeRecord(const QString& key, const std::vector<std::pair<int, QString>>& fields)
{
    require();
    settle(*m_st, m_row, m_spans);
    const QByteArray stored = encodeText(key);
    std::vector<QByteArray> texts;
    texts.reserve(fields.size());
    std::vector<std::pair<int, QByteArrayView>> bytes;
    bytes.reserve(fields.size());
    for (const auto& [field, text] : fields) {
        texts.push_back(encodeText(text));
        bytes.emplace_back(field, texts.back());
    }
    mergeStored(stored, bytes);
}

void KeyedTable::mergeStored(QByteArrayView key, const std::vector<std::pair<int, QByteArrayView>>& fields)
{
    require();
    settle(*m_st, m_row, m_spans);
    if (sqlite3_stmt* const stmt = mergeShape(fields)) {
        // Binding only the fields given costs less than a statement of every field of a wide
        // table. Each use binds all its parameters, so none needs clearing.
        sqlite3_bind_text(stmt, 1, key.data() ? key.data() : "", int(key.size()), SQLITE_STATIC);
        for (std::size_t i = 0; i < fields.size(); ++i) {
            const QByteArrayView text = fields[i].second;
            sqlite3_bind_text(stmt, int(i) + 2, text.data() ? text.data() : "", int(text.size()), SQLITE_STATIC);
        }
        const int rc = sqlite3_step(stmt);
        sqlite3_reset(stmt);
        if (rc != SQLITE_DONE)
            fail(QStringLiteral("Table write error"));
    } else {
        prepareMerge();
        // Only the parameters bound here go back to NULL after the step, not every one of a wide
        // table, record after record.
        struct Unbind
        {
            sqlite3_stmt* stmt;
            const std::vector<std::pair<int, QByteArrayView>>& fields;
            std::size_t bound = 0;
            ~Unbind()
            {
                sqlite3_reset(stmt);
                sqlite3_bind_null(stmt, 1);
                for (std::size_t i = 0; i < bound; ++i)
                    sqlite3_bind_null(stmt, fields[i].first + 1);
            }
        } unbind{m_st->merge, fields};
        // The bytes outlive the step, so SQLite need not copy them.
        sqlite3_bind_text(m_st->merge, 1, key.data() ? key.data() : "", int(key.size()), SQLITE_STATIC);
        for (const auto& [field, text] : fields) {
            if (field < 1 || field >= m_fields.size())
                throw StorageError(QStringLiteral("Field index %1 out of range [%2].").arg(field).arg(m_path));
            sqlite3_bind_text(m_st->merge, field + 1, text.data() ? text.data() : "", int(text.size()), SQLITE_STATIC);
            ++unbind.bound;
        }
        if (sqlite3_step(m_st->merge) != SQLITE_DONE)
            fail(QStringLiteral("Table write error"));
    }
    // The record becomes current with only its key: its fields are read from the file if one
    // is asked for.
    m_blank = false;
    m_unread = true;
    ++m_round;
    m_row.resize(0);
    m_row.append(key.data(), key.size());
    m_spans.assign(1, {0, int(key.size())});
}

void KeyedTable::readCurrent()
{
    m_unread = false;
    bindText(m_st->seek, 1, key());
    if (!loadFrom(m_st->seek))
        setBlank();
}

void KeyedTable::scan(int fields, const std::function<void(const QByteArrayView* values)>& visit)
{
    require();
    settle(*m_st, m_row, m_spans);
    fields = std::clamp(fields, 1, int(m_fields.size()));
    QString columns;
    for (int i = 0; i < fields; ++i)
        columns += (i ? QStringLiteral(", ") : QString()) + quoted(m_fields[i]);
    sqlite3_stmt* stmt =
        prepare(QStringLiteral("SELECT %1 FROM %2 ORDER BY %3").arg(columns, quoted(m_sqlName), quoted(m_fields[0])));
    std::vector<QByteArrayView> values(static_cast<std::size_t>(fields));
    int rc;
    try {
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            for (int i = 0; i < fields; ++i)
                values[std::size_t(i)] = QByteArrayView(reinterpret_cast<const char*>(sqlite3_column_text(stmt, i)),
                                                        sqlite3_column_bytes(stmt, i));
            visit(values.data());
        }
    } catch (...) {
        sqlite3_finalize(stmt);
        throw;
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE)
        fail(QStringLiteral("Table read error"));
    if (!last())
        setBlank();
}

std::vector<std::pair<QString, QString>> KeyedTable::fieldByPrefix(const QString& prefix, int field)
{
    require();
    settle(*m_st, m_row, m_spans);
    if (field < 0 || field >= m_fields.size())
        throw StorageError(QStringLiteral("Field index %1 out of range [%2].").arg(field).arg(m_path));
    const QString k = quoted(m_fields[0]);
    sqlite3_stmt* stmt = prepare(QStringLiteral("SELECT %1, %2 FROM %3 WHERE %1 >= ?1 AND %1 < ?2 ORDER BY %1")
                                     .arg(k, quoted(m_fields[field]), quoted(m_sqlName)));
    // Keys are compared as UTF-8 bytes. No encoded character contains the byte 0xFF, so the
    // prefix followed by it bounds every key that continues the prefix, also with a character
    // above U+FFFF (whose four bytes sort above those of U+FFFF).
    const QByteArray bytes = encodeText(prefix);
    bindBytes(stmt, 1, bytes);
    bindBytes(stmt, 2, bytes + char(0xFF));
    std::vector<std::pair<QString, QString>> rows;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
        rows.emplace_back(columnText(stmt, 0), columnText(stmt, 1));
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE)
        fail(QStringLiteral("Table read error"));
    return rows;
}

void KeyedTable::beginBatch()
{
    require();
    settle(*m_st, m_row, m_spans);
    if (m_batch)
        return;
    if (sqlite3_exec(m_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
        fail(QStringLiteral("Table write error"));
    m_batch = true;
}

void KeyedTable::commitBatch()
{
    if (!m_batch)
        return;
    settle(*m_st, m_row, m_spans);
    m_batch = false;
    if (sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
        fail(QStringLiteral("Table write error"));
}

void KeyedTable::rollbackBatch()
{
    if (!m_batch)
        return;
    settle(*m_st, m_row, m_spans);
    m_batch = false;
    setBlank();
    if (sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr) != SQLITE_OK)
        fail(QStringLiteral("Table write error"));
}

} // namespace platform
