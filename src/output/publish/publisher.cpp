/*
 * Publishes a results document as a folder of files. PublishResults checks the target folder and
 * builds a publishable copy of the document. It then writes one CSV file per award, one PDF packet
 * per county through WriteCountyPacket and an index.html page, all into a staging folder named
 * after the target with ".new". Only after every file is written does it hand staging, target and
 * a ".old" name to replaceFolder. DocumentCounties supplies the county list the packets follow,
 * and ForeignEntry refuses a target that holds anything a publishing would not write. Any failure
 * or cancel removes the staging folder and leaves the target as it was.
 */
#include "output/publish/publisher.h"

#include "output/pdfsheet.h"
#include "platform/clock.h"
#include "platform/drives.h"
#include "platform/files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <unistd.h>
#include <cmath>
#include <map>

namespace output {

namespace {

QString Trimmed(QString path)
{
    while (path.size() > 3 && (path.endsWith(QLatin1Char('\\')) || path.endsWith(QLatin1Char('/'))))
        path.chop(1);
    return path;
}

bool WriteFile(const QString& path, const QByteArray& bytes, QString& error)
{
    QFile file(platform::Drives::resolve(path));
    // On the disk before the folder is put in place, as the packets' writer does: a power cut
    // must not leave the new folder with an empty page.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush() ||
        ::fsync(file.handle()) != 0) {
        // The error text goes into the caller's message; the caller's abandon then removes the
        // staging folder along with the partial file.
        error = QStringLiteral("Cannot write file \"%1\". %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

// What a publishing leaves in its folder; anything else is the user's and stops a replacement.
QString ForeignEntry(const QString& folder)
{
    // An empty result means the folder may be replaced: it is missing, or it holds only
    // index.html, .csv files and a counties folder of .pdf files. Otherwise the first offending
    // name is returned, such as "notes.txt" or "counties\map.png", and a path that is a file
    // returns the path itself.
    const QFileInfo info(platform::Drives::resolve(folder));
    if (!info.exists())
        return QString();
    if (!info.isDir())
        return folder;
    const QDir dir(info.absoluteFilePath());
    for (const QFileInfo& entry : dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
        const QString name = entry.fileName();
        // Inside counties only plain .pdf files pass, matched without regard to case; a subfolder
        // there counts as foreign too.
        if (entry.isDir() && name == QLatin1String("counties")) {
            for (const QFileInfo& packet :
                 QDir(entry.absoluteFilePath()).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
                if (!packet.isFile() || !packet.fileName().endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
                    return QStringLiteral("counties\\") + packet.fileName();
            continue;
        }
        if (entry.isFile() && (name == QLatin1String("index.html") ||
                               name.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive)))
            continue;
        return name;
    }
    return QString();
}

// Columns of a packet, in grid columns of 5 points: each as wide as its widest text.
struct PacketColumn
{
    // Left edge in grid columns: the sum of the earlier widths plus a gap of 2 after each.
    double start = 0;
    // Width in grid columns, capped at 40.
    double width = 0;
    // Set for rank and number columns, which are drawn so they end at start + width.
    bool right = false;
};

} // namespace

QString DefaultPublishFolder(const QString& code)
{
    return QStringLiteral("C:\\HWK\\Results\\") + code.trimmed();
}

std::vector<std::pair<QString, QString>> DocumentCounties(const ResultsDocument& document)
{
    // Keyed by county code, so each code appears once; emplace keeps the name of its first unit
    // and ignores any later unit that gives another name for the same code.
    std::map<QString, QString> counties;
    for (const ResultTable& table : document.tables)
        for (const ResultUnit& unit : table.units)
            counties.emplace(unit.county, unit.countyName);
    std::vector<std::pair<QString, QString>> list(counties.begin(), counties.end());
    // Sorted by name without regard to case; because the sort is stable, counties with equal names
    // stay in the map's code order.
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
        return QString::compare(a.second, b.second, Qt::CaseInsensitive) < 0;
    });
    return list;
}

bool WriteCountyPacket(const QString& fileName, const ResultsDocument& document, const QString& county,
                       const QString& countyName)
{
    PdfSheet sheet(fileName);
    sheet.setAutoOpen(false);
    // A blank title falls back to the document's code.
    const QString title = (document.title.trimmed().isEmpty() ? document.code : document.title) +
                          QStringLiteral(" - ") + countyName;
    sheet.setHeader(
        [&](PdfSheet& s) {
            s.titleFont();
            s.text(0, 0, title);
            s.headingFont();
            s.text(80, 1, s.pageStamp(QStringLiteral("   Page ")));
            s.bodyFont();
            s.text(0, 1, document.date);
        },
        2);
    if (!sheet.begin())
        return false;
    constexpr double GridColumns = 118; // the width of a portrait page less the margins
    for (const ResultTable& table : document.tables) {
        std::vector<const ResultUnit*> units;
        for (const ResultUnit& unit : table.units)
            if (unit.county == county)
                units.push_back(&unit);
        if (units.empty())
            continue;
        // Widths from the texts in the bold face, which is never narrower.
        sheet.headingFont();
        // Widths are measured over this county's units only, so the same award can lay out
        // differently in two packets.
        std::vector<PacketColumn> columns(table.columns.size());
        double x = 0;
        for (std::size_t c = 0; c < columns.size(); ++c) {
            double width = sheet.textWidth(table.columns[c].heading);
            for (const ResultUnit* unit : units)
                for (const ResultRow& row : unit->rows)
                    if (c < row.cells.size())
                        width = std::max(width, sheet.textWidth(row.cells[c].text));
            // With a 5-point grid column, a widest text of 23 points gives ceil(4.6) = 5 columns;
            // the cap of 40 keeps one long cell from pushing every later column off the page.
            columns[c].width = std::min(std::ceil(width / sheet.grid().columnWidth), 40.0);
            columns[c].start = x;
            columns[c].right = table.columns[c].role == ColumnRole::Rank || table.columns[c].role == ColumnRole::Number;
            // Two grid columns separate neighbours: widths 4, 20 and 6 give starts 0, 6 and 28.
            x += columns[c].width + 2;
        }
        // An award's heading stays with its first rows.
        if (sheet.line() + 4 >= PdfSheet::PageEndLine)
            sheet.newPage();
        // Two lines of space come before each award's title.
        sheet.nextRow(2);
        sheet.headingFont();
        sheet.row(0, table.title);
        sheet.nextRow();
        for (std::size_t c = 0; c < columns.size(); ++c) {
            // Starts only grow, so once one column begins past the printable width all later ones
            // do too; the rows below skip those same columns.
            if (columns[c].start > GridColumns)
                break;
            if (columns[c].right)
                sheet.rowRight(columns[c].start + columns[c].width, table.columns[c].heading);
            else
                sheet.row(columns[c].start, table.columns[c].heading);
        }
        for (const ResultUnit* unit : units) {
            // A team stays on one page when it fits.
            const int rows = int(unit->rows.size());
            // Only a multi-row unit that would cross the page end and is shorter than a page less
            // 4 lines moves to a new page; a longer one simply flows across pages.
            if (rows > 1 && sheet.line() + rows >= PdfSheet::PageEndLine && rows < PdfSheet::PageEndLine - 4)
                sheet.newPage();
            for (const ResultRow& row : unit->rows) {
                sheet.nextRow();
                for (std::size_t c = 0; c < columns.size() && c < row.cells.size(); ++c) {
                    if (columns[c].start > GridColumns || row.cells[c].text.isEmpty())
                        continue;
                    // The cell's own size-10 face is set before measuring, so the cut below uses
                    // the width the text is drawn in.
                    sheet.setFont(10, row.cells[c].bold);
                    QString text = row.cells[c].text;
                    // Characters are dropped from the end until the text fits the column plus one
                    // point, always keeping at least one; nothing marks the cut.
                    while (text.size() > 1 && sheet.textWidth(text) > columns[c].width * sheet.grid().columnWidth + 1)
                        text.chop(1);
                    if (columns[c].right)
                        sheet.rowRight(columns[c].start + columns[c].width, text);
                    else
                        sheet.row(columns[c].start, text);
                }
            }
        }
    }
    // The footer is drawn in the body face, and finish's result becomes the packet's result.
    sheet.bodyFont();
    sheet.footer();
    return sheet.finish();
}

PublishOutcome PublishResults(const ResultsDocument& source, const QString& typedFolder, NameOption option,
                              const std::function<bool(int done, int count)>& progress)
{
    PublishOutcome outcome;
    const QString folder = Trimmed(typedFolder.trimmed());
    const QString host = platform::Drives::resolve(folder);
    const QFileInfo target(host);
    // Catches "C:" and "C:\" before anything is written, while isRoot covers a root reached
    // through the resolved path.
    const bool driveOnly = folder.size() <= 3 && folder.size() >= 2 && folder.at(1) == QLatin1Char(':');
    if (folder.isEmpty() || driveOnly || target.isRoot()) {
        outcome.message = QStringLiteral("Choose a folder to publish to, not a whole drive.");
        return outcome;
    }
    // The drive's existence is checked only for a path that starts with a drive letter.
    if (folder.size() >= 2 && folder.at(1) == QLatin1Char(':') && !platform::Drives::exists(folder.at(0))) {
        outcome.message = QStringLiteral("Drive %1 does not exist.").arg(folder.left(2).toUpper());
        return outcome;
    }
    const QString foreign = ForeignEntry(folder);
    if (!foreign.isEmpty()) {
        outcome.message = QStringLiteral("The folder \"%1\" holds \"%2\", which was not published there. Choose an "
                                         "empty folder or the folder of an earlier publishing.")
                              .arg(folder, foreign);
        return outcome;
    }

    // Everything below is written from this copy, whose names are shortened or dropped by option.
    // The replaced-character counts land in the outcome even if publishing fails later.
    const ResultsDocument document = PublishedDocument(source, option, &outcome.lostCharacters, &outcome.lostIn);
    const std::vector<std::pair<QString, QString>> counties = DocumentCounties(document);
    // There is one step per CSV file, one per county packet and one for index.html. For example, 3
    // awards and 2 counties give 6 steps, so progress sees 0 to 5 and then 6 of 6.
    const int count = 1 + int(document.tables.size()) + int(counties.size());
    int done = 0;
    const QString staging = folder + QStringLiteral(".new");
    const QString previous = folder + QStringLiteral(".old");
    // Every early exit goes through abandon, which removes the staging folder and returns the
    // outcome with the given status, so nothing is called on the target or the .old folder.
    const auto abandon = [&](PublishOutcome::Status status) {
        platform::Files::removeFolder(staging);
        outcome.status = status;
        return outcome;
    };
    // Reports the files written so far, then advances the count; with no callback it always goes
    // on.
    const auto step = [&] { return !progress || progress(done++, count); };

    // A staging folder left by an earlier run that stopped is cleared first, so its stale files
    // cannot be published with the new ones.
    platform::Files::removeFolder(staging);
    if (!platform::Files::makeFolder(staging + QStringLiteral("\\counties"))) {
        outcome.message = QStringLiteral("Cannot create folder \"%1\".").arg(staging);
        return abandon(PublishOutcome::Failed);
    }
    // The names are fixed before any writing because index.html links each award to its CSV
    // through this same list.
    QStringList csvFiles;
    for (std::size_t t = 0; t < document.tables.size(); ++t)
        csvFiles << CsvFileName(int(t + 1), document.tables[t].title);

    for (std::size_t t = 0; t < document.tables.size(); ++t) {
        if (!step())
            return abandon(PublishOutcome::Cancelled);
        if (!WriteFile(staging + QLatin1Char('\\') + csvFiles[qsizetype(t)], AwardCsv(document.tables[t]),
                       outcome.message))
            return abandon(PublishOutcome::Failed);
        ++outcome.csvFiles;
    }
    QSet<QString> packetNames;
    for (const auto& [county, name] : counties) {
        if (!step())
            return abandon(PublishOutcome::Cancelled);
        // Two counties whose names give one file name keep apart.
        QString file = PacketFileName(name);
        // Names are compared in lower case; a second "Clark" becomes "Clark (2).pdf", a third
        // "Clark (3).pdf".
        for (int n = 2; packetNames.contains(file.toLower()); ++n)
            file = PacketFileName(name + QStringLiteral(" (%1)").arg(n));
        packetNames.insert(file.toLower());
        if (!WriteCountyPacket(staging + QStringLiteral("\\counties\\") + file, document, county, name)) {
            outcome.message = QStringLiteral("Cannot write the county packet \"%1\".").arg(file);
            return abandon(PublishOutcome::Failed);
        }
        ++outcome.packets;
    }
    if (!step())
        return abandon(PublishOutcome::Cancelled);
    // The stamp shown in the page footer.
    const QString published = platform::Clock::stampNow();
    if (!WriteFile(staging + QStringLiteral("\\index.html"), ResultsPage(document, csvFiles, published),
                   outcome.message))
        return abandon(PublishOutcome::Failed);
    // The final call reports completion and its return is ignored, so a cancel is no longer
    // possible once every file is whole.
    if (progress)
        progress(count, count);
    try {
        // An error thrown by the replace sets the outcome to Failed with the error's message, and
        // the staging folder is removed.
        platform::Files::replaceFolder(staging, folder, previous);
    } catch (const platform::FileError& e) {
        outcome.message = e.message();
        return abandon(PublishOutcome::Failed);
    }
    outcome.status = PublishOutcome::Published;
    return outcome;
}

} // namespace output
