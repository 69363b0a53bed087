/*
 * Browses any data table listed from the data folder through a TableModel shown in a TableGrid,
 * with navigation, key search and, after the staff password, editing. open() reloads the current
 * table, refills the file list and relocks editing. Choosing a file builds a new model and
 * replaces the old one. setEditable ties together the unlock state, the visible change buttons,
 * the model's editable flag and the grid's edit triggers. Deletions and refreshes reselect rows by
 * key or by clamped row number, and the count label comes from the data store.
 */
#include "utilities/ui/tableviewerpanel.h"

#include "core/program.h"
#include "core/texthelpers.h"
#include "core/ui/entryfields.h"
#include "core/ui/panelparts.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/keyedtable.h"
#include "utilities/tableviewer.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace utilities {

using platform::Dialogs;

namespace {
// The grid's editor keeps out what the data files cannot store, as every entry box does.
class StorableTextDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Creates the default editor and applies GuardStorableText to it, so text typed into a cell is
    // held to what the data files can store.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (editor)
            core::GuardStorableText(editor);
        return editor;
    }
};
} // namespace

void TableGrid::post()
{
    // Commits the current cell's widget, if any, to the model and closes it; with no widget
    // nothing happens.
    if (QWidget* editor = indexWidget(currentIndex())) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

void TableGrid::cancel()
{
    // Closing with RevertModelCache drops the typed text instead of committing it.
    if (QWidget* editor = indexWidget(currentIndex()))
        closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
}

TableViewerPanel::TableViewerPanel(core::Program& program, QWidget* parent) : QWidget(parent), m_program(program)
{
    auto* layout = new QHBoxLayout(this);

    auto* left = new QVBoxLayout;
    left->addWidget(core::PanelHeading(QStringLiteral("Select File..."), this));
    m_files = new QListWidget(this);
    m_files->setObjectName(QStringLiteral("files"));
    m_files->setMaximumWidth(220);
    left->addWidget(m_files, 1);
    auto* countRow = new QHBoxLayout;
    countRow->addWidget(new QLabel(QStringLiteral("Record Count:"), this));
    m_count = new QLabel(this);
    m_count->setObjectName(QStringLiteral("recordCount"));
    countRow->addWidget(m_count, 1);
    left->addLayout(countRow);
    left->addWidget(new QLabel(QStringLiteral("Write Password"), this));
    m_password = new QLineEdit(this);
    m_password->setObjectName(QStringLiteral("writePassword"));
    m_password->setEchoMode(QLineEdit::Password);
    m_password->setMaximumWidth(220);
    left->addWidget(m_password);
    m_search = new QGroupBox(QStringLiteral("Key Field Search..."), this);
    m_search->setObjectName(QStringLiteral("keySearch"));
    auto* searchLayout = new QVBoxLayout(m_search);
    searchLayout->addWidget(new QLabel(QStringLiteral("Enter full or partial key"), m_search));
    m_searchText = new QLineEdit(m_search);
    m_searchText->setObjectName(QStringLiteral("keySearchText"));
    searchLayout->addWidget(m_searchText);
    QPushButton* find = core::NamedButton(QStringLiteral("Find First"), QStringLiteral("findFirst"), m_search);
    searchLayout->addWidget(find);
    left->addWidget(m_search);
    QPushButton* exit = core::NamedButton(QStringLiteral("Exit"), QStringLiteral("exit"), this);
    left->addWidget(exit);
    layout->addLayout(left);

    auto* right = new QVBoxLayout;
    auto* navigator = new QHBoxLayout;
    // The first four buttons go to m_browse and the other five to m_change, in the order Delete,
    // Edit, Post, Cancel, Refresh; the connections below index them that way, and m_change buttons
    // are visible only while editing is unlocked.
    const std::pair<const char*, const char*> buttons[] = {
        {"|<", "navFirst"},   {"<", "navPrior"}, {">", "navNext"},     {">|", "navLast"},     {"Delete", "navDelete"},
        {"Edit", "navEdit"}, {"Post", "navPost"}, {"Cancel", "navCancel"}, {"Refresh", "navRefresh"}};
    for (const auto& [text, name] : buttons) {
        QPushButton* b = core::NamedButton(QString::fromLatin1(text), QString::fromLatin1(name), this);
        // Without focus of their own, the buttons leave the keyboard focus with the grid.
        b->setFocusPolicy(Qt::NoFocus);
        (m_browse.size() < 4 ? m_browse : m_change) << b;
        navigator->addWidget(b);
    }
    navigator->addStretch(1);
    right->addLayout(navigator);
    m_grid = new TableGrid(this);
    m_grid->setObjectName(QStringLiteral("grid"));
    m_grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setItemDelegate(new StorableTextDelegate(m_grid));
    // Rows are the font height plus 6 pixels.
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 6);
    right->addWidget(m_grid, 1);
    layout->addLayout(right, 1);

    connect(m_files, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { chooseFile(item->text()); });
    connect(find, &QPushButton::clicked, this, &TableViewerPanel::findFirst);
    connect(m_searchText, &QLineEdit::returnPressed, this, &TableViewerPanel::findFirst);
    connect(exit, &QPushButton::clicked, this, &TableViewerPanel::exitRequested);
    core::LeaveCheck::attach(
        m_password, [](const QString&) { return QString(); }, [this](const QString& text) { passwordLeft(text); });
    connect(m_password, &QLineEdit::returnPressed, this, [this] { passwordLeft(m_password->text()); });

    connect(m_browse.at(0), &QPushButton::clicked, this, [this] { moveTo(0); });
    // moveTo clamps, so Prior on row 0 stays on row 0, and Next with no current cell (row -1) goes
    // to row 0.
    connect(m_browse.at(1), &QPushButton::clicked, this, [this] { moveTo(m_grid->currentIndex().row() - 1); });
    connect(m_browse.at(2), &QPushButton::clicked, this, [this] { moveTo(m_grid->currentIndex().row() + 1); });
    // With no model, moveTo ignores the -1.
    connect(m_browse.at(3), &QPushButton::clicked, this, [this] { moveTo(m_model ? m_model->rowCount() - 1 : -1); });
    connect(m_change.at(0), &QPushButton::clicked, this, &TableViewerPanel::removeCurrent);
    connect(m_change.at(1), &QPushButton::clicked, this, [this] {
        if (editable() && m_grid->currentIndex().isValid())
            m_grid->edit(m_grid->currentIndex());
    });
    connect(m_change.at(2), &QPushButton::clicked, m_grid, &TableGrid::post);
    connect(m_change.at(3), &QPushButton::clicked, m_grid, &TableGrid::cancel);
    connect(m_change.at(4), &QPushButton::clicked, this, [this] {
        if (!m_model)
            return;
        // Refresh remembers the current record by key and column, reloads, and selects that key
        // again; if the key is gone, the selection is left as the reload leaves it.
        const QString key = m_model->keyAt(m_grid->currentIndex().row());
        const int column = qMax(0, m_grid->currentIndex().column());
        m_model->reload();
        showCount();
        const int row = m_model->rowOfKey(key);
        if (row >= 0)
            m_grid->setCurrentIndex(m_model->index(row, column));
    });
    // The panel starts locked with the file list filled.
    open();
}

void TableViewerPanel::open()
{
    // Other screens may have changed the table since it was last shown.
    if (m_model) {
        m_model->reload();
        showCount();
    }
    // The file list is read anew from the data folder on every opening.
    m_files->clear();
    m_files->addItems(ViewerFiles(m_program.data().dataFolder()));
    m_search->hide();
    // Every opening relocks editing and restarts the password tries.
    m_tries.reset();
    m_password->clear();
    setEditable(false);
}

bool TableViewerPanel::chooseFile(const QString& fileName)
{
    const int table = SlotForFileName(fileName);
    // A slot of 0 means the name is not a known table, and nothing changes.
    if (table == 0)
        return false;
    TableModel* model = nullptr;
    // If the model cannot be built, the storage error is shown and the previous model and table
    // stay in place.
    try {
        model = new TableModel(m_program.data(), table, this);
    } catch (const platform::StorageError& e) {
        Dialogs::error(e.message());
        return false;
    }
    // The grid switches to the new model before the old one is deleted, so it never holds a
    // deleted model.
    m_grid->setModel(model);
    // Column widths from the first rows only: a large table is not read whole for them.
    m_grid->horizontalHeader()->setResizeContentsPrecision(40);
    m_grid->resizeColumnsToContents();
    for (int c = 0; c < model->columnCount(); ++c)
        m_grid->setColumnWidth(c, qBound(60, m_grid->columnWidth(c), 320));
    delete m_model;
    m_model = model;
    m_table = table;
    // The model's refusals appear as refusal dialogs; after a record's key changes, the count is
    // shown again and the record is selected at its new row.
    connect(m_model, &TableModel::refused, this, [](const QString& text) { Dialogs::refuse(text); });
    connect(m_model, &TableModel::rekeyed, this, [this](const QString& key) {
        showCount();
        const int row = m_model->rowOfKey(key);
        if (row >= 0)
            m_grid->setCurrentIndex(m_model->index(row, 0));
    });
    // A new table inherits the current unlock state.
    setEditable(m_unlocked);
    m_search->show();
    showCount();
    // The first cell is selected when the table has rows, so navigation starts from it.
    if (m_model->rowCount() > 0)
        m_grid->setCurrentIndex(m_model->index(0, 0));
    return true;
}

void TableViewerPanel::setEditable(bool editable)
{
    // m_unlocked keeps the state so chooseFile can apply it to the next model.
    m_unlocked = editable;
    for (QPushButton* b : m_change)
        b->setVisible(editable);
    if (m_model)
        m_model->setEditable(editable);
    // Locked, the grid accepts no edit trigger; unlocked, a double click, the edit key or any
    // typed key opens an editor.
    m_grid->setEditTriggers(editable ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                           QAbstractItemView::AnyKeyPressed
                                     : QAbstractItemView::NoEditTriggers);
}

void TableViewerPanel::passwordLeft(const QString& text)
{
    // An accepted password unlocks editing; a lockout relocks it and clears the field; a wrong one
    // only clears the field; an empty one changes nothing.
    switch (m_tries.leave(text, platform::Clock::today())) {
    case StaffPasswordTries::Outcome::Accepted:
        setEditable(true);
        break;
    case StaffPasswordTries::Outcome::Wrong:
        m_password->clear();
        break;
    case StaffPasswordTries::Outcome::LockedOut:
        m_password->clear();
        setEditable(false);
        break;
    case StaffPasswordTries::Outcome::Empty:
        break;
    }
}

void TableViewerPanel::findFirst()
{
    if (!m_model)
        return;
    // The search text is upper-cased as ASCII and the field cleared; findNearest gives the row to
    // move to, and a negative row leaves the selection alone.
    const QString text = core::UpperCaseAscii(m_searchText->text());
    m_searchText->clear();
    const int row = m_model->findNearest(text);
    if (row >= 0)
        moveTo(row);
}

void TableViewerPanel::moveTo(int row)
{
    if (!m_model || m_model->rowCount() == 0)
        return;
    // The row is clamped to the table: with 10 rows, 12 becomes 9 and -1 becomes 0; the current
    // column is kept, or column 0 when none is current.
    row = qBound(0, row, m_model->rowCount() - 1);
    const QModelIndex index = m_model->index(row, qMax(0, m_grid->currentIndex().column()));
    m_grid->setCurrentIndex(index);
    m_grid->scrollTo(index, QAbstractItemView::PositionAtCenter);
}

void TableViewerPanel::removeCurrent()
{
    if (!editable() || !m_grid->currentIndex().isValid())
        return;
    const int row = m_grid->currentIndex().row();
    // The confirmation names the record by its key.
    if (!Dialogs::confirm(QStringLiteral("Delete record [") + m_model->keyAt(row) + QStringLiteral("]?")))
        return;
    if (m_model->removeRecord(row)) {
        showCount();
        // After a delete the same row number is selected, clamped, so deleting the last row
        // selects the new last row.
        moveTo(row);
    }
}

void TableViewerPanel::showCount()
{
    // The count comes from the data store's record count for m_table, not from the model's row
    // count.
    m_count->setText(QString::number(m_program.data().RecordCount(m_table)));
}

} // namespace utilities
