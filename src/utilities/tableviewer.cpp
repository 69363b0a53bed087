/*
 * Lists the table files the viewer offers, maps a file name to its table slot, and presents one
 * Data Master table to Qt views as a grid model. TableModel keeps the ordered list of keys, filled
 * by reload(), and a parallel cache of row values in m_rows that row() fills the first time a row
 * is shown. Both lists always have the same length, because row() indexes the cache by row number.
 * An edit positions the Data Master on the row's key before writing. A key change reloads
 * everything; other edits patch the cached row.
 */
#include "utilities/tableviewer.h"

#include "core/datamaster.h"
#include "platform/files.h"
#include "platform/keyedtable.h"

#include <QRegularExpression>

namespace utilities {

// Only names that match the whole mask are kept, in the order the listing gives them. For example,
// "smid1.db" and "SYSTEM.DB" pass, but "Smid2.db" does not.
QStringList ViewerFiles(const QString& dataFolder)
{
    // The file list's mask, matched without regard to case as the file list does.
    static const QRegularExpression mask(QStringLiteral("^(.*1\\.db|System\\.db)$"),
                                         QRegularExpression::CaseInsensitiveOption);
    QStringList files;
    for (const QString& name : platform::Files::list(dataFolder))
        if (mask.match(name).hasMatch())
            files << name;
    return files;
}

// Names shorter than four characters give 0 at once; otherwise the first slot whose label matches
// wins. For example, "smid1.db" gives the slot labelled "Smid", if there is one.
int SlotForFileName(const QString& fileName)
{
    const QString start = fileName.left(4);
    if (start.size() < 4)
        return 0;
    for (int t = core::Syst; t <= core::LastTable; ++t)
        if (core::slotLabel(t).compare(start, Qt::CaseInsensitive) == 0)
            return t;
    return 0;
}

TableModel::TableModel(core::DataMaster& data, int table, QObject* parent)
    : QAbstractTableModel(parent), m_data(data), m_table(table)
{
    // The field count and names are read only here; reload() refreshes keys, not the header.
    m_fields = m_data.FieldCount(m_table);
    for (int f = 0; f < m_fields; ++f)
        m_fieldNames << m_data.FieldName(m_table, f);
    reload();
}

void TableModel::setEditable(bool editable)
{
    // Views are told that every cell changed so they pick up the new flags. An empty table is
    // skipped because index(-1, …) would be invalid.
    m_editable = editable;
    if (!m_keys.isEmpty())
        emit dataChanged(index(0, 0), index(int(m_keys.size()) - 1, m_fields - 1));
}

void TableModel::reload()
{
    beginResetModel();
    m_keys.clear();
    // A blank pending record of an empty table is not a record; keys only.
    for (const auto& [key, value] : m_data.ReadFieldByPrefix(m_table, QString(), 0)) {
        Q_UNUSED(value);
        m_keys << key;
    }
    // Every cached row is emptied, so values are read afresh on next display.
    m_rows.assign(size_t(m_keys.size()), std::nullopt);
    endResetModel();
}

int TableModel::rowOfKey(const QString& key) const
{
    return int(m_keys.indexOf(key));
}

QString TableModel::keyAt(int row) const
{
    return m_keys.value(row);
}

int TableModel::findNearest(const QString& text)
{
    if (m_keys.isEmpty())
        return -1;
    // FindPrefix moves the Data Master's current record; its key is then looked up among the
    // loaded keys. If it is not among them, the last row is returned.
    m_data.FindPrefix(m_table, text, int(text.size()), true);
    const int row = rowOfKey(m_data.CurrentKey(m_table));
    return row >= 0 ? row : int(m_keys.size()) - 1;
}

const QStringList& TableModel::row(int r) const
{
    // There is no bounds check, so r must be a valid row. A key that FindRecord no longer finds
    // caches an empty list, and its cells show blank until the next reload.
    std::optional<QStringList>& cached = m_rows[size_t(r)];
    if (!cached) {
        QStringList values;
        if (m_data.FindRecord(m_table, m_keys.at(r)))
            for (int f = 0; f < m_fields; ++f)
                values << m_data.ReadField(m_table, f);
        cached = values;
    }
    return *cached;
}

int TableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_keys.size());
}

int TableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_fields;
}

QVariant TableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return row(index.row()).value(index.column());
}

QVariant TableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return m_fieldNames.value(section);
    // Rows are numbered from 1 in the vertical header.
    return section + 1;
}

Qt::ItemFlags TableModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (m_editable)
        f |= Qt::ItemIsEditable;
    return f;
}

bool TableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!m_editable || role != Qt::EditRole || !index.isValid())
        return false;
    const QString text = value.toString();
    const int r = index.row();
    const QString key = m_keys.at(r);
    // Writing the same text again is refused without touching storage; this call also fills the
    // cache used further down.
    if (row(r).value(index.column()) == text)
        return false;
    if (index.column() == 0) {
        // Every record keeps a key of its own: an empty one would be taken for the blank
        // pending record and removed by the next scan.
        if (text.isEmpty()) {
            emit refused(QStringLiteral("A record needs a key; the key [") + key + QStringLiteral("] is kept."));
            return false;
        }
        // This lookup moves the Data Master's current record to the other key, which is why the
        // row's own key is found again before writing.
        if (m_data.FindRecord(m_table, text)) {
            emit refused(QStringLiteral("The key [") + text + QStringLiteral("] is already taken; the key [") + key +
                         QStringLiteral("] is kept."));
            return false;
        }
    }
    try {
        if (!m_data.FindRecord(m_table, key)) {
            emit refused(QStringLiteral("The record [") + key + QStringLiteral("] is no longer in the table."));
            return false;
        }
        // WriteField writes into the record FindRecord has just made current.
        m_data.WriteField(m_table, index.column(), text);
    } catch (const platform::StorageError& e) {
        emit refused(e.message());
        return false;
    }
    // The row's position may change with its key, so the whole model is reset; rekeyed lets the
    // view select the moved row.
    if (index.column() == 0) {
        // A new key moves the record to its place in key order.
        reload();
        emit rekeyed(text);
        return true;
    }
    (*m_rows[size_t(r)])[index.column()] = text;
    emit dataChanged(index, index);
    return true;
}

bool TableModel::removeRecord(int r)
{
    if (!m_editable || r < 0 || r >= m_keys.size())
        return false;
    try {
        // Storage is changed first; if it throws, the model keeps the row untouched.
        m_data.DeleteRecord(m_table, m_keys.at(r));
    } catch (const platform::StorageError& e) {
        emit refused(e.message());
        return false;
    }
    beginRemoveRows({}, r, r);
    m_keys.removeAt(r);
    m_rows.erase(m_rows.begin() + r);
    endRemoveRows();
    return true;
}

} // namespace utilities
