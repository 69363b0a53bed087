/*
 * Presents a modal file chooser whose folders, typed names and results are in drive-letter form,
 * while the list itself runs on host folders through a QFileSystemModel. Every move between
 * folders goes through showFolder(), which resolves the path, roots the list there and refreshes
 * the Look in box and the highlighted drive. Choosing ends in openTyped(): selecting fills the
 * name box, and activating a file or pressing Open parses it. Only when every name is an existing
 * file are the drive-letter paths stored and the dialog accepted.
 */
#include "platform/drivefiledialog.h"

#include "platform/dialogs.h"
#include "platform/drives.h"

#include <QComboBox>
#include <QDir>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QToolButton>
#include <QTreeView>

namespace platform {

namespace {

// "CSV files (*.csv *.txt)" gives *.csv and *.txt; a filter without patterns shows everything.
QStringList Patterns(const QString& filter)
{
    // Only the first parenthesised group is taken, so "PDF (*.pdf)" gives *.pdf. An empty filter
    // gives an empty list, which leaves the model unfiltered.
    static const QRegularExpression inParentheses(QStringLiteral("\\(([^)]*)\\)"));
    const QRegularExpressionMatch match = inParentheses.match(filter);
    const QString patterns = match.hasMatch() ? match.captured(1) : filter;
    return patterns.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

} // namespace

DriveFileDialog::DriveFileDialog(const QString& caption, const QString& folder, const QString& filter, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(caption);
    setObjectName(QStringLiteral("driveFileDialog"));

    m_lookIn = new QLineEdit(this);
    m_lookIn->setObjectName(QStringLiteral("lookIn"));
    m_lookIn->setReadOnly(true);
    auto* up = new QToolButton(this);
    up->setObjectName(QStringLiteral("up"));
    up->setIcon(style()->standardIcon(QStyle::SP_FileDialogToParent));
    up->setToolTip(QStringLiteral("Up one folder"));

    m_places = new QListWidget(this);
    m_places->setObjectName(QStringLiteral("places"));
    m_places->setFixedWidth(120);
    const QIcon driveIcon = QFileIconProvider().icon(QFileIconProvider::Drive);
    // One place per existing drive, in letter order. The label reads "C:", while the stored data
    // is the root "C:\" that showFolder() is given on a click.
    for (QChar letter : Drives::letters()) {
        auto* item = new QListWidgetItem(driveIcon, QString(letter) + QStringLiteral(":"), m_places);
        item->setData(Qt::UserRole, QString(QString(letter) + QStringLiteral(":\\")));
    }

    m_model = new QFileSystemModel(this);
    m_model->setFilter(QDir::AllDirs | QDir::Files | QDir::NoDotAndDotDot);
    // Files that don't match the type filter are hidden rather than shown greyed out.
    m_model->setNameFilterDisables(false);
    m_files = new QTreeView(this);
    m_files->setObjectName(QStringLiteral("files"));
    m_files->setModel(m_model);
    m_files->setRootIsDecorated(false);
    m_files->setItemsExpandable(false);
    m_files->setSortingEnabled(true);
    m_files->sortByColumn(0, Qt::AscendingOrder);
    m_files->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_files->setMinimumSize(460, 260);

    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("fileName"));
    auto* open = new QPushButton(QStringLiteral("Open"), this);
    open->setObjectName(QStringLiteral("open"));
    open->setDefault(true);
    m_types = new QComboBox(this);
    m_types->setObjectName(QStringLiteral("fileTypes"));
    m_types->addItems(filter.split(QStringLiteral(";;"), Qt::SkipEmptyParts));
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cancel"));

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Look in:"), this), 0, 0);
    grid->addWidget(m_lookIn, 0, 1, 1, 2);
    grid->addWidget(up, 0, 3);
    grid->addWidget(m_places, 1, 0);
    grid->addWidget(m_files, 1, 1, 1, 3);
    auto* nameLabel = new QLabel(QStringLiteral("File &name:"), this);
    nameLabel->setBuddy(m_name);
    grid->addWidget(nameLabel, 2, 0);
    grid->addWidget(m_name, 2, 1, 1, 2);
    grid->addWidget(open, 2, 3);
    auto* typesLabel = new QLabel(QStringLiteral("Files of &type:"), this);
    typesLabel->setBuddy(m_types);
    grid->addWidget(typesLabel, 3, 0);
    grid->addWidget(m_types, 3, 1, 1, 2);
    grid->addWidget(cancel, 3, 3);
    grid->setColumnStretch(1, 1);

    connect(up, &QToolButton::clicked, this, [this] {
        // Up stops at the drive: above it lie the program's own host folders.
        const QString here = this->folder();
        // A drive root such as "C:\" is at most three characters, so Up does nothing there. A
        // folder outside the drives has no drive letter and can still go up.
        if (Drives::hasDriveLetter(here) && here.size() <= 3)
            return;
        // This is the parent of the host folder; showFolder() turns it back into drive-letter form
        // for the Look in box.
        showFolder(QFileInfo(m_hostFolder).absolutePath());
    });
    connect(m_places, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { showFolder(item->data(Qt::UserRole).toString()); });
    connect(m_files, &QTreeView::activated, this, &DriveFileDialog::itemActivated);
    connect(m_files->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &DriveFileDialog::selectionChanged);
    connect(m_types, &QComboBox::currentIndexChanged, this, &DriveFileDialog::applyFilter);
    connect(open, &QPushButton::clicked, this, &DriveFileDialog::openTyped);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // Called directly because the type list was filled before its index-change signal was
    // connected.
    applyFilter();
    // The folder asked for, else the nearest folder above it that exists, else the first drive.
    QString start = Drives::resolve(folder);
    // A path on a drive that does not exist is dropped, so the first existing drive is shown
    // instead.
    if (Drives::hasDriveLetter(folder) && !Drives::exists(folder.at(0)))
        start.clear();
    // Climbs to the parent until a folder is found or the top is reached, where absolutePath()
    // returns the path itself. For example, "C:\HWK\gone" with only C:\HWK present ends at the
    // host folder of C:\HWK.
    while (!start.isEmpty() && !QFileInfo(start).isDir() && QFileInfo(start).absolutePath() != start)
        start = QFileInfo(start).absolutePath();
    if (!showFolder(start) && !Drives::letters().isEmpty())
        showFolder(QString(Drives::letters().first()) + QStringLiteral(":\\"));
    m_name->setFocus();
}

QString DriveFileDialog::folder() const
{
    return Drives::drivePath(m_hostFolder);
}

bool DriveFileDialog::showFolder(const QString& path)
{
    const QString host = Drives::resolve(path);
    const QFileInfo info(host);
    if (!info.isDir())
        return false;
    // Stored cleaned and absolute, so folder() can match it against each drive's host folder.
    m_hostFolder = QDir::cleanPath(info.absoluteFilePath());
    // The model loads and watches this folder, and the list is rooted at its index.
    m_model->setRootPath(m_hostFolder);
    m_files->setRootIndex(m_model->index(m_hostFolder));
    m_lookIn->setText(folder());
    for (int i = 0; i < m_places->count(); ++i) {
        const QString drive = m_places->item(i)->data(Qt::UserRole).toString();
        // Drive roots differ from one another, so at most one place matches. A folder outside
        // every drive leaves the highlight as it was.
        if (folder().startsWith(drive, Qt::CaseInsensitive))
            m_places->setCurrentRow(i);
    }
    return true;
}

void DriveFileDialog::allowSeveral()
{
    m_several = true;
    m_files->setSelectionMode(QAbstractItemView::ExtendedSelection);
}

void DriveFileDialog::selectionChanged()
{
    QStringList names;
    // Only files count: folders in the selection are skipped, and a selection with no files leaves
    // the typed name alone.
    for (const QModelIndex& index : m_files->selectionModel()->selectedRows())
        if (!m_model->isDir(index))
            names << m_model->fileName(index);
    if (names.size() == 1)
        m_name->setText(names.first());
    else if (names.size() > 1)
        m_name->setText(QLatin1Char('"') + names.join(QStringLiteral("\" \"")) + QLatin1Char('"'));
}

void DriveFileDialog::applyFilter()
{
    m_model->setNameFilters(Patterns(m_types->currentText()));
}

void DriveFileDialog::itemActivated(const QModelIndex& index)
{
    if (m_model->isDir(index)) {
        showFolder(m_model->filePath(index));
        return;
    }
    m_name->setText(m_model->fileName(index));
    openTyped();
}

QString DriveFileDialog::hostPathOf(const QString& typed) const
{
    // For example, with the folder at C:\HWK, "counties.csv" resolves through
    // "C:\HWK\counties.csv". "D:\x.csv" resolves directly, and an absolute host path is used
    // unchanged.
    if (Drives::hasDriveLetter(typed))
        return Drives::resolve(typed);
    if (QDir::isAbsolutePath(typed))
        return typed;
    return Drives::resolve(folder() + QLatin1Char('\\') + typed);
}

QString DriveFileDialog::fileNotFoundMessage(const QString& typed) const
{
    // The "\r" becomes a line break when the warning box is built.
    return QStringLiteral("The file [") + typed + QStringLiteral("] was not found.\rCheck the file name and try again.");
}

bool DriveFileDialog::openTyped()
{
    const QString typed = m_name->text().trimmed();
    QStringList names;
    static const QRegularExpression quoted(QStringLiteral("\"([^\"]+)\""));
    // Quoted names are split apart only when several files are allowed. Otherwise the whole
    // trimmed text, quotes included, is one name.
    if (m_several && typed.startsWith(QLatin1Char('"')))
        for (const QRegularExpressionMatch& m : quoted.globalMatch(typed))
            names << m.captured(1);
    else if (!typed.isEmpty())
        names << typed;
    if (names.isEmpty())
        return false;
    // A single name that is a folder opens that folder and empties the name box, without choosing
    // anything.
    if (names.size() == 1) {
        const QFileInfo info(hostPathOf(names.first()));
        if (info.isDir()) {
            showFolder(info.absoluteFilePath());
            m_name->clear();
            return false;
        }
    }
    QStringList chosen;
    for (const QString& name : std::as_const(names)) {
        const QFileInfo info(hostPathOf(name));
        // One missing file refuses the whole choice: a warning names it, nothing is stored and the
        // dialog stays open.
        if (!info.isFile()) {
            Dialogs::warning(fileNotFoundMessage(name));
            return false;
        }
        chosen << Drives::drivePath(info.absoluteFilePath());
    }
    // Stored only after every name checks out, so a refusal leaves the earlier choice unchanged.
    m_chosen = chosen;
    accept();
    return true;
}

} // namespace platform
