/*
 * Lets the user pick a support data file, decodes its records through ReadAllSupportRecords, and
 * appends each record as one line to the read-only display and to m_lines. printHardCopy sends
 * m_lines to the printer. Lines collect across files until clearText empties both the display and
 * the list. The print button follows whether m_lines holds lines, set again in open(), after each
 * file and on clearing.
 */
#include "utilities/ui/fileviewerpanel.h"

#include "core/program.h"
#include "core/ui/panelparts.h"
#include "platform/busycursor.h"
#include "platform/dialogs.h"
#include "platform/drives.h"
#include "platform/files.h"
#include "platform/printer.h"
#include "platform/shellopen.h"
#include "utilities/fileprintout.h"
#include "utilities/supportdata.h"

#include <QCoreApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace utilities {

using platform::Dialogs;

namespace {
// The count is shown anew after this many records, so a large file shows it running.
constexpr int CountStep = 500;
}

FileViewerPanel::FileViewerPanel(core::Program& program, QWidget* parent) : QWidget(parent), m_program(program)
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(core::PanelHeading(QStringLiteral("View HWK Encrypted Files"), this));
    auto* top = new QHBoxLayout;
    QPushButton* locate = core::NamedButton(QStringLiteral("Locate HWK Encrypted File..."), QStringLiteral("locate"), this);
    top->addWidget(locate);
    m_count = new QLabel(this);
    m_count->setObjectName(QStringLiteral("recordCount"));
    top->addWidget(m_count, 1);
    layout->addLayout(top);
    m_display = new QPlainTextEdit(this);
    m_display->setObjectName(QStringLiteral("display"));
    m_display->setReadOnly(true);
    m_display->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_display->setFont(core::ColumnListFont());
    layout->addWidget(m_display, 1);
    auto* buttons = new QHBoxLayout;
    QPushButton* clear = core::NamedButton(QStringLiteral("Clear Displayed Text"), QStringLiteral("clearText"), this);
    m_print = core::NamedButton(QStringLiteral("Print Hard Copy"), QStringLiteral("print"), this);
    QPushButton* back = core::NamedButton(QStringLiteral("Return"), QStringLiteral("return"), this);
    for (QPushButton* b : {clear, m_print, back})
        buttons->addWidget(b);
    buttons->addStretch(1);
    layout->addLayout(buttons);

    connect(locate, &QPushButton::clicked, this, &FileViewerPanel::locate);
    connect(clear, &QPushButton::clicked, this, &FileViewerPanel::clearText);
    connect(m_print, &QPushButton::clicked, this, &FileViewerPanel::printHardCopy);
    connect(back, &QPushButton::clicked, this, &FileViewerPanel::exitRequested);
    // Nothing is shown yet, so printing starts disabled.
    m_print->setEnabled(false);
}

void FileViewerPanel::open()
{
    m_print->setEnabled(!m_lines.isEmpty());
}

void FileViewerPanel::locate()
{
    // The dialog starts in the dataxfer folder under the program root and offers only .ebd files;
    // a cancelled dialog gives an empty path and nothing is read.
    const QString path = Dialogs::instance().openFileName(QStringLiteral("Locate HWK Encrypted File..."),
                                                          m_program.paths().root() + QStringLiteral("\\dataxfer"),
                                                          QStringLiteral("ebd (*.ebd)"));
    if (!path.isEmpty())
        showFile(path);
}

bool FileViewerPanel::showFile(const QString& path)
{
    // The path is passed through Drives::resolve for opening, while messages show it as given.
    QFile file(platform::Drives::resolve(path));
    if (!file.open(QIODevice::ReadOnly)) {
        Dialogs::error(QStringLiteral("The file [") + path + QStringLiteral("] cannot be read: ") + file.errorString());
        return false;
    }
    // The file is read whole and decoded before any line is shown; a damaged file still yields the
    // records before the damage, reported after they are displayed.
    const SupportRecords records = ReadAllSupportRecords(file.readAll());
    file.close();
    {
        platform::BusyCursor busy;
        int read = 0;
        for (const QString& text : records.texts) {
            // One line per record, whatever line breaks its text holds.
            addLine(QString(text).replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' ')));
            // With CountStep 500, a file of 1200 records shows 500 and 1000 while loading and 1200
            // at the end; events are processed without user input, so the label repaints but
            // clicks wait until the load ends.
            if (++read % CountStep == 0) {
                m_count->setText(QStringLiteral("Records read: ") + QString::number(read));
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            }
        }
        m_count->setText(QStringLiteral("Records read: ") + QString::number(read));
    }
    // Print depends on all lines shown, earlier files included, not only on this file's records.
    m_print->setEnabled(!m_lines.isEmpty());
    if (records.damaged) {
        Dialogs::warning(QStringLiteral("The file [") + path + QStringLiteral("] ends early; the records before the damage are shown.\r") +
                         records.damage);
    }
    return true;
}

void FileViewerPanel::addLine(const QString& line)
{
    // m_lines mirrors the display so printing uses exactly the lines shown.
    m_lines << line;
    m_display->appendPlainText(line);
}

void FileViewerPanel::clearText()
{
    m_lines.clear();
    m_display->clear();
    m_count->clear();
    m_print->setEnabled(false);
}

void FileViewerPanel::printHardCopy()
{
    if (m_lines.isEmpty())
        return;
    platform::Printer& printer = platform::Printer::instance();
    {
        platform::BusyCursor busy;
        // When printing fails, the PDF step is skipped.
        if (!PrintFileLines(m_lines, printer))
            return;
    }
    // The built-in PDF printer's file opens in the viewer, as the other printed reports' do.
    if (printer.builtInPdfSelected()) {
        // The PDF is opened only when its file, named from the document title, exists.
        const QString pdf = platform::Printer::builtInPdfFile(printer.documentTitle());
        if (platform::Files::exists(pdf))
            platform::ShellOpen::open(pdf);
    }
}

} // namespace utilities
