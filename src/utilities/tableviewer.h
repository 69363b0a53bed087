#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace core {
class DataMaster;
}

namespace utilities {

// The files the table viewer offers: "*1.db" and "System.db" of the data folder, sorted.
QStringList ViewerFiles(const QString& dataFolder);
// The slot whose label equals the first four characters of the file name without regard to
// case, among slots 2 to 30; 0 when none does (slot 1's scratch file is not offered a slot).
int SlotForFileName(const QString& fileName);

// One open table in a grid, read through the Data Master (the table files are held
// exclusively by it). Keys are read once; a row's fields when it is first shown. Editable only
// when allowed; every change is written through WriteField and stored at once.
class TableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    TableModel(core::DataMaster& data, int table, QObject* parent = nullptr);

    int table() const { return m_table; }
    void setEditable(bool editable);
    bool editable() const { return m_editable; }

    // Reads the keys again (after a change elsewhere, or the navigator's refresh).
    void reload();
    // The row of the nearest key at or after `text`, found by the Data Master's nearest-key
    // positioning; the last row when every key is before it, -1 for an empty table.
    int findNearest(const QString& text);
    int rowOfKey(const QString& key) const;
    QString keyAt(int row) const;
    // Deletes the record of a row through the Data Master.
    bool removeRecord(int row);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

signals:
    // A change that cannot be stored (an empty or taken key); the text is for the user.
    void refused(const QString& text);
    // A record was given a new key and moved to its place in key order.
    void rekeyed(const QString& key);

private:
    const QStringList& row(int r) const;

    core::DataMaster& m_data;
    int m_table;
    int m_fields = 0;
    bool m_editable = false;
    QStringList m_fieldNames;
    QStringList m_keys;
    mutable std::vector<std::optional<QStringList>> m_rows;
};

} // namespace utilities
