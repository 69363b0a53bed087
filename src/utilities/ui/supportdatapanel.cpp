/*
 * Builds one group box per SupportSource, each with search, process, return and clear buttons, and
 * loads a source's support data file into the program's tables. open() enables only the chosen
 * source's buttons. search() looks for the source's file at the path SupportFilePath gives; when
 * it exists, it remembers the file in m_found and enables Process. process() reads that file,
 * loads it with a progress callback and shows the load report. Both process() and clear() refresh
 * the program's support-data flag and then emit supportDataChanged.
 */
#include "utilities/ui/supportdatapanel.h"

#include "core/program.h"
#include "core/ui/panelparts.h"
#include "platform/busycursor.h"
#include "platform/dialogs.h"
#include "platform/drives.h"
#include "platform/files.h"

#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace utilities {

using platform::Dialogs;

SupportDataPanel::SupportDataPanel(core::Program& program, QWidget* parent) : QWidget(parent), m_program(program)
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(makeHalf(m_kestrow, SupportSource::Kestrow));
    layout->addWidget(makeHalf(m_ravelby, SupportSource::Ravelby));
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("progress"));
    // A range of 0 to 1 at value 0 shows an empty bar; a range of 0 to 0 would show Qt's busy
    // indicator instead.
    m_progress->setRange(0, 1);
    m_progress->setValue(0);
    layout->addWidget(m_progress);
    m_result = new QLabel(this);
    m_result->setObjectName(QStringLiteral("result"));
    m_result->setWordWrap(true);
    layout->addWidget(m_result);
    layout->addStretch(1);
}

QGroupBox* SupportDataPanel::makeHalf(Half& h, SupportSource source)
{
    // Both halves come from this one method; the source picks the captions and the object-name
    // prefix, which is joined with Half, Search, Process, Return or Clear.
    const bool kestrow = source == SupportSource::Kestrow;
    const QString prefix = kestrow ? QStringLiteral("kestrow") : QStringLiteral("ravelby");
    h.box = new QGroupBox(kestrow ? QStringLiteral("Load Kestrow! Support Data Files...")
                                  : QStringLiteral("Load Ravelby Support Data Files..."),
                          this);
    h.box->setObjectName(prefix + QStringLiteral("Half"));
    auto* layout = new QVBoxLayout(h.box);
    h.search = core::NamedButton(kestrow ? QStringLiteral("Search for Kestrow Marvolen Support Data File")
                                         : QStringLiteral("Search for Ravelby Marvolen Support Data File"),
                                 prefix + QStringLiteral("Search"), h.box);
    h.process = core::NamedButton(QStringLiteral(" Process File (Transfer data from file to tables)"),
                                  prefix + QStringLiteral("Process"), h.box);
    h.back = core::NamedButton(QStringLiteral("Return"), prefix + QStringLiteral("Return"), h.box);
    h.clear = core::NamedButton(kestrow ? QStringLiteral("Clear Current Marvolen Kestrow Support Data Tables")
                                        : QStringLiteral("Clear Current Marvolen Ravelby Support Data Tables"),
                                prefix + QStringLiteral("Clear"), h.box);
    for (QPushButton* b : {h.search, h.process, h.back, h.clear})
        layout->addWidget(b);
    const QString program = kestrow ? QStringLiteral("Kestrow") : QStringLiteral("Ravelby");
    auto* note1 = new QLabel(QStringLiteral("Note:  If you are loading multiple ") + program +
                                 QStringLiteral(" Marvolen support data files, copy them to the C:/hwk/dataxfer folder one at a "
                                                "time and then process.  This must be done as files from individual "
                                                "counties will have the same file name."),
                             h.box);
    auto* note2 = new QLabel(QStringLiteral("Note: If the ") + program +
                                 QStringLiteral(" Marvolen support data file was created at the State ") + program +
                                 (kestrow ? QStringLiteral(" level, all included county data will be contained in one file.")
                                          : QStringLiteral(" level, all included data will be contained in one file.")),
                             h.box);
    for (QLabel* note : {note1, note2}) {
        note->setWordWrap(true);
        layout->addWidget(note);
    }
    // Each lambda captures its half's source, so the shared slots know which file and tables they
    // act on.
    connect(h.search, &QPushButton::clicked, this, [this, source] { search(source); });
    connect(h.process, &QPushButton::clicked, this, [this, source] { process(source); });
    connect(h.back, &QPushButton::clicked, this, &SupportDataPanel::exitRequested);
    connect(h.clear, &QPushButton::clicked, this, [this, source] { clear(source); });
    return h.box;
}

void SupportDataPanel::open(SupportSource source)
{
    m_source = source;
    // Opening forgets any earlier found file and result, so Process needs a new search.
    m_found.clear();
    m_result->clear();
    m_progress->setRange(0, 1);
    m_progress->setValue(0);
    for (SupportSource s : {SupportSource::Kestrow, SupportSource::Ravelby}) {
        Half& h = half(s);
        const bool chosen = s == source;
        h.search->setEnabled(chosen);
        // Process starts disabled in both halves; only a successful search enables it.
        h.process->setEnabled(false);
        h.back->setEnabled(chosen);
        h.clear->setEnabled(chosen);
    }
}

void SupportDataPanel::search(SupportSource source)
{
    const QString path = SupportFilePath(m_program.paths(), source);
    // A missing file ends the search silently: m_found and the Process button keep their state.
    if (!platform::Files::exists(path))
        return;
    m_found = path;
    half(source).process->setEnabled(true);
}

void SupportDataPanel::process(SupportSource source)
{
    // Without a found file there is nothing to load.
    if (m_found.isEmpty())
        return;
    QFile file(platform::Drives::resolve(m_found));
    if (!file.open(QIODevice::ReadOnly)) {
        Dialogs::error(QStringLiteral("The support data file [") + m_found + QStringLiteral("] cannot be read: ") +
                       file.errorString());
        return;
    }
    // The whole file is read and closed before loading, so it is not held open during the load.
    const QByteArray bytes = file.readAll();
    file.close();
    SupportLoad load;
    {
        platform::BusyCursor busy;
        load = LoadSupportData(m_program.data(), source, bytes, [this](int done, int total) {
            // qMax keeps the maximum at least 1: with total 0 the range would be 0 to 0, which
            // shows the busy indicator instead of a bar.
            m_progress->setRange(0, qMax(total, 1));
            m_progress->setValue(done);
        });
    }
    // The presence flag is refreshed before the signal, so receivers see the new state; this
    // happens for damaged loads too.
    m_program.RefreshSupportDataPresent();
    emit supportDataChanged();
    const QString report = LoadReport(load);
    // The label gets the report with carriage returns turned into newlines so it breaks into
    // lines; the warning gets the report as written.
    m_result->setText(QString(report).replace(QLatin1Char('\r'), QLatin1Char('\n')));
    if (load.damaged)
        Dialogs::warning(report);
}

void SupportDataPanel::clear(SupportSource source)
{
    const QString program = source == SupportSource::Kestrow ? QStringLiteral("Kestrow!") : QStringLiteral("Ravelby");
    // Clearing asks first; declining leaves the tables untouched and sends no signal.
    if (!Dialogs::confirm(QStringLiteral("Caution!  This will remove any previously loaded ") + program +
                          QStringLiteral(" support data.\r\rDo you wish to continue?")))
        return;
    {
        platform::BusyCursor busy;
        ClearSupportData(m_program.data(), source);
    }
    m_program.RefreshSupportDataPresent();
    emit supportDataChanged();
}

} // namespace utilities
