/*
 * Builds a fresh installation on a drive: the folders named by InstallPaths, empty table files
 * written from the built-in layouts, and the menu background pictures. CreateInstallation refuses
 * when a marker already exists. Otherwise it creates the folders and writes the state tables,
 * their Shells copies, the NewTables files and one Changes shell per changed table. It then
 * records every change and new table in System as applied, draws the pictures and creates the
 * marker last. A std::exception thrown on the way stops the sequence and its text is returned; an
 * empty string means success.
 */
#include "core/installation.h"

#include "core/datamaster.h"
#include "core/edition.h"
#include "core/installpaths.h"
#include "core/tablelayouts.h"
#include "core/tableupgrade.h"
#include "platform/drives.h"
#include "platform/files.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>

#include <set>

namespace core {

using platform::Files;

namespace {
// Every change and new table is in the files of a fresh installation: recorded as applied, so
// its empty tables are never "upgraded" or replaced.
void recordShippedMarkers(const QString& systemFile)
{
    DataMaster data;
    data.OpenTableFile(Syst, systemFile);
    DataMaster::Batch batch(data);
    for (const TableChange& change : TableChanges())
        RecordMarker(data, change.code, change.description);
    for (const NewTable& added : NewTables())
        RecordMarker(data, added.code, QStringLiteral("New ") + added.code.mid(2, 4) + QStringLiteral(" Tables"));
    // A throw from RecordMarker skips this commit and reaches CreateInstallation, which returns
    // its text.
    batch.commit();
}
} // namespace

void WriteTableShell(int table, const QString& path)
{
    platform::KeyedTable::createFile(path, slotBaseName(table), layoutFields(table));
}

void WriteBackgroundPicture(int menu, const QString& path)
{
    // One colour family per screen so the windows are told apart at a glance.
    static const QColor tones[9] = {{40, 70, 110},  {40, 70, 110},  {40, 70, 110}, {60, 90, 70},  {90, 60, 40},
                                    {50, 80, 120}, {90, 80, 40}, {70, 70, 90}, {80, 50, 70}};
    // A menu number outside 0 to 8 falls back to tones[0] rather than reading past the array; menu
    // 12, for example, gets the first colour.
    const QColor base = tones[(menu >= 0 && menu <= 8) ? menu : 0];
    QImage image(800, 520, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient gradient(0, 0, 0, image.height());
    gradient.setColorAt(0, base.lighter(190));
    gradient.setColorAt(1, base.lighter(120));
    p.fillRect(image.rect(), gradient);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // A four-leaf emblem in the middle.
    const QPointF centre(image.width() / 2.0, image.height() / 2.0);
    p.setBrush(QColor(255, 255, 255, 70));
    // Four translucent circles of radius 56 sit 48 pixels diagonally from the centre, so they
    // overlap into the emblem.
    for (const QPointF d : {QPointF(-48, -48), QPointF(48, -48), QPointF(-48, 48), QPointF(48, 48)})
        p.drawEllipse(centre + d, 56, 56);
    p.setBrush(base.darker(110));
    p.drawEllipse(centre, 30, 30);
    p.setBrush(QColor(255, 255, 255, 40));
    p.drawRect(QRectF(0, image.height() - 36, image.width(), 36));
    // Painting is ended before the image is saved, so every shape is in it.
    p.end();
    // The file is always written as BMP, whatever the path's extension.
    image.save(platform::Drives::resolve(path), "BMP");
}

QString CreateInstallation(const QString& drive)
{
    const InstallPaths paths{drive, QStringLiteral("\\HWK")};
    // Both the "\HWK" marker and the one directly on the drive are checked, so an installation at
    // either place blocks a new one.
    if (Files::exists(paths.marker()) || Files::exists(drive + QStringLiteral("\\Marvolen\\Marvolen.loc")))
        return QStringLiteral("An installation exists on %1 already; nothing was changed.").arg(drive);
    const QString state = paths.stateFolder();
    for (const QString& folder : QStringList{state, paths.shellsFolder(), paths.changesFolder(), paths.newTablesFolder(),
                                  paths.root() + QStringLiteral("\\dataxfer")})
        if (!Files::makeFolder(folder))
            return QStringLiteral("Cannot create the folder %1.").arg(folder);
    try {
        WriteTableShell(Syst, state + QStringLiteral("System.db"));
        // Each data table gets a working file and a Shells copy; start-up reloads the Shells copy
        // when a data file is missing.
        for (int t = FirstDataTable; t <= LastTable; ++t) {
            WriteTableShell(t, state + slotFileName(t));
            WriteTableShell(t, paths.shellsFolder() + slotFileName(t));
        }
        for (const NewTable& added : NewTables())
            WriteTableShell(added.table, paths.newTablesFolder() + slotFileName(added.table));
        // The Changes shells are this version's layouts: a data set of an older version put
        // into this installation is converted, while this one's own tables never are.
        std::set<int> changed;
        for (const TableChange& change : TableChanges())
            changed.insert(change.table);
        // The set holds each table once, so a table touched by several changes gets a single
        // Changes shell, written in ascending table order.
        for (int t : changed)
            WriteTableShell(t, paths.changesFolder() + ChangeShellName(t));
        recordShippedMarkers(state + QStringLiteral("System.db"));
        for (int menu : {1, 3, 4, 5, 6, 7, 8})
            WriteBackgroundPicture(menu, state + QStringLiteral("I%1.bmp").arg(menu));
        // The marker comes last: a run that throws earlier leaves none, so the check at the top
        // does not block another attempt.
        Files::createEmpty(paths.marker());
    } catch (const std::exception& e) {
        return QString::fromLocal8Bit(e.what());
    }
    return {};
}

} // namespace core
