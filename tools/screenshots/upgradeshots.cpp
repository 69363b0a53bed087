// The table upgrade window as it offers a change: the tour's data set has every change, so one
// marker is taken out for the picture and put back after it.
#include "core/datamaster.h"
#include "core/program.h"
#include "core/tableupgrade.h"
#include "core/ui/screens.h"
#include "core/ui/tableupgradewindow.h"

#include <QCoreApplication>
#include <QTextStream>

void saveUpgradeWindow(core::Screens& screens, const QString& dir, QTextStream& out)
{
    auto* window = qobject_cast<core::TableUpgradeWindow*>(screens.window(core::UpgradeScreen));
    const core::TableChange* change = core::FindTableChange(QStringLiteral("TTeam020806"));
    if (!window || !change)
        return;
    core::DataMaster& data = screens.program().data();
    data.DeleteRecord(core::Syst, change->code);
    window->CheckTableUpgrades();
    QCoreApplication::processEvents();
    const QString file = dir + QStringLiteral("/upgrade.png");
    window->grab().save(file);
    out << file << '\n';
    core::RecordMarker(data, change->code, change->description);
}
