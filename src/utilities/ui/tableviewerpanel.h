#pragma once

#include "utilities/staffpassword.h"

#include <QTableView>
#include <QWidget>

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace core {
class Program;
}

namespace utilities {

class TableModel;

// The grid of the table viewer; post and cancel act on the cell being edited.
class TableGrid : public QTableView
{
    Q_OBJECT
public:
    using QTableView::QTableView;
    void post();
    void cancel();
};

// Shows any data table in a grid, read-only until the write password is given; every change
// goes through the Data Master and is stored at once.
class TableViewerPanel : public QWidget
{
    Q_OBJECT
public:
    explicit TableViewerPanel(core::Program& program, QWidget* parent = nullptr);

    // Lists the data folder's table files; the grid read-only, the key search hidden.
    void open();
    // Binds the grid to the slot the file name names; false when it names none.
    bool chooseFile(const QString& fileName);

    TableModel* model() const { return m_model; }
    TableGrid* grid() const { return m_grid; }
    bool editable() const { return m_unlocked; }

signals:
    void exitRequested();

private:
    void passwordLeft(const QString& text);
    void setEditable(bool editable);
    void findFirst();
    void moveTo(int row);
    void removeCurrent();
    void showCount();

    core::Program& m_program;
    StaffPasswordTries m_tries;
    QListWidget* m_files;
    QLabel* m_count;
    QLineEdit* m_password;
    QGroupBox* m_search;
    QLineEdit* m_searchText;
    TableGrid* m_grid;
    TableModel* m_model = nullptr;
    int m_table = 0;
    bool m_unlocked = false;
    QList<QPushButton*> m_browse; // first, prior, next, last
    QList<QPushButton*> m_change; // delete, edit, post, cancel, refresh
};

} // namespace utilities
