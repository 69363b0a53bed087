/*
 * Lets the user tick backup sections, choose one of four destinations and write the backup to each
 * folder of that destination through a BackupWriter. The constructor builds and wires the widgets,
 * then calls open(), which resets the ticks, the destination choice and the gauge and fills in the
 * last backup date and the destination captions. Backup is enabled only once a destination radio
 * is clicked. A removable destination is first probed for a writable medium and takes the backup
 * only while it is empty; otherwise its files are listed and the user may delete them or insert
 * another diskette. m_listedFolder carries the folder from showFiles to those two handlers.
 */
#include "archive/ui/backuppanel.h"

#include "archive/backupwriter.h"
#include "core/ui/entryfields.h"
#include "core/ui/panelparts.h"
#include "core/datamaster.h"
#include "core/parameters.h"
#include "core/program.h"
#include "platform/dialogs.h"
#include "platform/drives.h"
#include "platform/files.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QUuid>
#include <QVBoxLayout>

namespace archive {

using platform::Dialogs;
using platform::Files;

BackupPanel::BackupPanel(core::Program& program, QWidget* parent) : QWidget(parent), m_program(program)
{
    auto* sectionsBox = new QGroupBox(this);
    sectionsBox->setObjectName(QStringLiteral("sectionsBox"));
    auto* grid = new QGridLayout(sectionsBox);
    // The boxes fill columns of 13 rows: section s goes to row (s - 1) % 13 and column (s - 1) /
    // 13, so section 13 ends the first column and section 14 starts the second at row 0. Index 0
    // of m_sections is never set here.
    for (int s = 1; s <= SectionCount; ++s) {
        auto* box = new QCheckBox(sectionCaption(s), sectionsBox);
        box->setObjectName(QStringLiteral("section%1").arg(s));
        grid->addWidget(box, (s - 1) % 13, (s - 1) / 13);
        m_sections[std::size_t(s)] = box;
    }

    m_selectAll = core::NamedButton(QStringLiteral("Select All"), QStringLiteral("selectAll"), this);
    m_clear = core::NamedButton(QStringLiteral("Clear"), QStringLiteral("clear"), this);
    m_backup = core::NamedButton(QStringLiteral("Backup"), QStringLiteral("backup"), this);
    m_exit = core::NamedButton(QStringLiteral("Exit"), QStringLiteral("exit"), this);
    m_lastBackup = core::NamedButton(QString(), QStringLiteral("lastBackup"), this);
    m_lastBackup->setFlat(true);
    m_lastBackup->setFocusPolicy(Qt::NoFocus);

    auto* destinationBox = new QGroupBox(this);
    destinationBox->setObjectName(QStringLiteral("destinationBox"));
    auto* destinationLayout = new QVBoxLayout(destinationBox);
    m_destinationGroup = new QButtonGroup(this);
    // Button ids 1 to 4 are the indices into m_destinations; idClicked hands the id to
    // chooseDestination, and backup() accepts only this range.
    for (int c = 1; c <= 4; ++c) {
        auto* radio = new QRadioButton(destinationBox);
        radio->setObjectName(QStringLiteral("destination%1").arg(c));
        m_destinationGroup->addButton(radio, c);
        destinationLayout->addWidget(radio);
        m_destinationButtons[std::size_t(c)] = radio;
    }
    auto* note = new QLabel(QStringLiteral("Note: Drive A: will only be enabled for county level backups."), this);
    note->setObjectName(QStringLiteral("note"));
    destinationLayout->addWidget(note);

    auto* gaugeTitle = new QLabel(QStringLiteral("Backup Progress..."), this);
    gaugeTitle->setObjectName(QStringLiteral("gaugeTitle"));
    m_gauge = new QProgressBar(this);
    m_gauge->setObjectName(QStringLiteral("gauge"));

    m_fileTitle = new QLabel(QStringLiteral("File...                           Bytes..."), this);
    m_fileTitle->setObjectName(QStringLiteral("fileTitle"));
    m_fileList = new QListWidget(this);
    m_fileList->setObjectName(QStringLiteral("fileList"));
    m_deleteFiles = core::NamedButton(QStringLiteral("Delete files and continue"), QStringLiteral("deleteFiles"), this);
    m_exchange = core::NamedButton(QStringLiteral("Exchange  Diskette"), QStringLiteral("exchangeDiskette"), this);

    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {m_selectAll, m_clear, m_backup, m_exit})
        buttons->addWidget(b);
    buttons->addStretch(1);

    auto* right = new QVBoxLayout;
    right->addWidget(destinationBox);
    right->addWidget(m_lastBackup);
    right->addWidget(gaugeTitle);
    right->addWidget(m_gauge);
    right->addWidget(m_fileTitle);
    right->addWidget(m_fileList, 1);
    auto* fileButtons = new QHBoxLayout;
    fileButtons->addWidget(m_deleteFiles);
    fileButtons->addWidget(m_exchange);
    right->addLayout(fileButtons);
    right->addStretch(0);

    auto* top = new QHBoxLayout;
    top->addWidget(sectionsBox, 3);
    top->addLayout(right, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(buttons);

    connect(m_selectAll, &QPushButton::clicked, this, [this] { setAllSections(true); });
    // m_choice keeps its value, but Backup stays disabled until a destination radio is clicked
    // again, which re-enables it through chooseDestination.
    connect(m_clear, &QPushButton::clicked, this, [this] {
        setAllSections(false);
        m_backup->setEnabled(false);
    });
    connect(m_backup, &QPushButton::clicked, this, &BackupPanel::backup);
    connect(m_exit, &QPushButton::clicked, this, &BackupPanel::exitRequested);
    connect(m_destinationGroup, &QButtonGroup::idClicked, this, &BackupPanel::chooseDestination);
    connect(m_deleteFiles, &QPushButton::clicked, this, &BackupPanel::deleteFilesAndContinue);
    connect(m_exchange, &QPushButton::clicked, this, &BackupPanel::exchangeDiskette);
    core::EnterMovesFocus::install(this);
    // Called last so that every widget open() touches already exists.
    open();
}

void BackupPanel::open()
{
    setAllSections(true);
    core::UncheckAll(m_destinationGroup);
    m_choice = 0;
    m_backup->setEnabled(false);
    hideFiles();
    m_gauge->setRange(0, 100);
    m_gauge->setValue(0);
    core::DataMaster& data = m_program.data();
    // FindRecord is only reached when the Parm table is open; otherwise the label is left empty.
    m_lastBackup->setText(data.slot(core::Parm).table.isOpen() && data.FindRecord(core::Parm, QStringLiteral("BackUpDate"))
                              ? data.ReadField(core::Parm, core::ParmField::Value)
                              : QString());
    m_destinations = destinations(m_program.parameters(), m_program.paths().stateFolder());
    // The captions come from the destinations just built, so each open() shows the current
    // parameters.
    for (int c = 1; c <= 4; ++c)
        m_destinationButtons[std::size_t(c)]->setText(m_destinations[std::size_t(c)].caption);
}

void BackupPanel::setAllSections(bool ticked)
{
    for (int s = 1; s <= SectionCount; ++s)
        m_sections[std::size_t(s)]->setChecked(ticked);
}

void BackupPanel::chooseDestination(int choice)
{
    m_choice = choice;
    m_backup->setEnabled(true);
}

void BackupPanel::backup()
{
    // After open() m_choice is 0, so a click before any destination is chosen does nothing.
    if (m_choice < 1 || m_choice > 4)
        return;
    hideFiles();
    const Destination& d = m_destinations[std::size_t(m_choice)];
    // A removable destination uses only its first folder. Any other destination writes to each of
    // its folders in turn, each with a fresh writer; WriteBackup's result is ignored, so a failure
    // on one folder does not stop the rest.
    if (d.removable) {
        removableBackup(d.backupFolders.first());
        return;
    }
    for (const QString& folder : d.backupFolders)
        write(folder);
}

void BackupPanel::write(const QString& folder)
{
    BackupWriter writer(m_program.data());
    SectionSet ticked;
    // The sections are read from the boxes at the moment of the click, so untick changes made
    // after open() are honoured.
    for (int s = 1; s <= SectionCount; ++s)
        ticked.set(std::size_t(s), m_sections[std::size_t(s)]->isChecked());
    writer.setSections(ticked);
    writer.onProgress = [this](int value, int maximum) {
        // The range is only reset when the writer reports a new maximum, so an ordinary step just
        // moves the value.
        if (m_gauge->maximum() != maximum)
            m_gauge->setRange(0, maximum);
        m_gauge->setValue(value);
    };
    writer.onBackupDate = [this](const QString& stamp) { m_lastBackup->setText(stamp); };
    writer.WriteBackup(folder, BackupWriter::ScreenMode);
}

bool BackupPanel::probe(const QString& folder)
{
    // Repeats until a test file can be created or the user declines Retry.
    for (;;) {
        // A name no user file can have, created only when it is new: the probe never opens,
        // truncates or removes a file that was there before.
        bool created = false;
        // Up to three fresh names are tried. A failed open where the name already exists is a
        // collision and tries another name; a failed open with no such file means the folder takes
        // no new file, which ends the attempts and shows the error.
        for (int attempt = 0; attempt < 3 && !created; ++attempt) {
            const QString test = folder + QStringLiteral(".marvolen-probe-") +
                                 QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral(".tmp");
            QFile file(platform::Drives::resolve(test));
            if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
                file.close();
                file.remove();
                created = true;
            } else if (!file.exists()) {
                break;
            }
        }
        if (created)
            return true;
        if (Dialogs::instance().message(Dialogs::Kind::Error, QStringLiteral("Diskette not found in drive ") + folder,
                                        Dialogs::Cancel | Dialogs::Retry) != Dialogs::Retry)
            return false;
    }
}

void BackupPanel::removableBackup(const QString& folder)
{
    if (!probe(folder))
        return;
    // Only an empty medium takes the backup straight away; any file on it, the backup file
    // included, leads to the listing.
    const QStringList files = Files::list(folder);
    if (files.isEmpty())
        write(folder);
    else
        showFiles(folder, files);
}

QString BackupPanel::fileLine(const QString& name, qint64 bytes)
{
    // The padding shrinks by three blanks per name character and never drops below one: "a.txt" (5
    // characters) gets 45 - 15 = 30 blanks, while a name of 15 or more characters gets 1.
    const int blanks = std::max(1, 45 - 3 * int(name.size()));
    return name + QString(blanks, QLatin1Char(' ')) + QString::number(bytes);
}

void BackupPanel::showFiles(const QString& folder, const QStringList& files)
{
    m_listedFolder = folder;
    m_fileList->clear();
    const QString host = platform::Drives::resolve(folder);
    // At most MaxListedFiles names are listed; the rest are reported only as a count, e.g. 3 files
    // over the limit give "... and 3 more files".
    for (int i = 0; i < files.size() && i < MaxListedFiles; ++i)
        m_fileList->addItem(fileLine(files[i], QFileInfo(host + QLatin1Char('/') + files[i]).size()));
    if (files.size() > MaxListedFiles)
        m_fileList->addItem(QStringLiteral("... and %1 more files").arg(files.size() - MaxListedFiles));
    for (QWidget* w : {static_cast<QWidget*>(m_fileTitle), static_cast<QWidget*>(m_fileList),
                       static_cast<QWidget*>(m_deleteFiles), static_cast<QWidget*>(m_exchange)})
        w->setVisible(true);
}

void BackupPanel::hideFiles()
{
    for (QWidget* w : {static_cast<QWidget*>(m_fileTitle), static_cast<QWidget*>(m_fileList),
                       static_cast<QWidget*>(m_deleteFiles), static_cast<QWidget*>(m_exchange)})
        w->setVisible(false);
    m_fileList->clear();
}

void BackupPanel::deleteFilesAndContinue()
{
    // The files are listed again at confirm time, so the count asked about is what the folder
    // holds now, not what showFiles saw.
    const QString folder = m_listedFolder;
    const QStringList files = Files::list(folder);
    if (!Dialogs::confirm(QStringLiteral("Delete all ") + QString::number(files.size()) +
                          QStringLiteral(" files on drive ") + folder + QStringLiteral(" and continue the backup?")))
        return;
    hideFiles();
    // Deletion stops at the first file that cannot be removed; removableBackup then lists whatever
    // is left instead of writing.
    for (const QString& name : files)
        if (!Files::remove(folder + name)) {
            Dialogs::error(QStringLiteral("The file ") + folder + name + QStringLiteral(" could not be deleted."));
            break;
        }
    // Whatever is left is listed again; only an empty medium takes the backup.
    removableBackup(folder);
}

void BackupPanel::exchangeDiskette()
{
    const QString folder = m_listedFolder;
    hideFiles();
    // Cancel leaves the files hidden and nothing written; OK probes the folder again and repeats
    // the empty-medium check.
    if (Dialogs::instance().message(Dialogs::Kind::Information,
                                    QStringLiteral("Insert another diskette in drive ") + folder +
                                        QStringLiteral(" and select OK to continue the backup."),
                                    Dialogs::Ok | Dialogs::Cancel) == Dialogs::Ok)
        removableBackup(folder);
}

} // namespace archive
