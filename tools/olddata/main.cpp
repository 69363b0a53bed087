// marvolen-olddata [DRIVE] CODE...: makes the data set of an installation older, as a data set
// of an earlier version would be: each change code's table goes back to its layout before that
// change (in the data folder and in Saves), the markers of that change and of the later ones of
// the table are removed, and the table's new-layout shell is put into the Changes folder. The
// next start then offers those changes on the upgrade screen. For tests, benchmarks and trials.
#include "core/installpaths.h"
#include "core/tableupgrade.h"
#include "platform/files.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QTextStream err(stderr);
    QStringList args = QCoreApplication::arguments().mid(1);
    const auto usage = [&err] {
        err << "usage: marvolen-olddata [DRIVE] CODE...   (DRIVE C: to Z:, default the installation found;\n"
               "       CODE a table change code such as TTeam020806)\n  codes:";
        for (const core::TableChange& c : core::TableChanges())
            err << ' ' << c.code;
        err << '\n';
        return 2;
    };
    std::optional<core::InstallPaths> paths;
    if (!args.isEmpty() && args.first().size() == 2 && args.first().at(1) == QLatin1Char(':')) {
        const QString drive = args.takeFirst().toUpper();
        for (const QString& maker : {QStringLiteral("\\HWK"), QString()})
            if (!paths && platform::Files::exists(core::InstallPaths{drive, maker}.marker()))
                paths = core::InstallPaths{drive, maker};
    } else {
        paths = core::FindBaseFolder();
    }
    if (args.isEmpty())
        return usage();
    if (!paths) {
        err << "No installation found.\n";
        return 1;
    }
    for (const QString& code : args) {
        if (!core::FindTableChange(code)) {
            err << "Unknown change code " << code << ".\n";
            return usage();
        }
        const QString error = core::MakeDataSetOlder(*paths, code);
        if (!error.isEmpty()) {
            err << error << '\n';
            return 1;
        }
        QTextStream(stdout) << "Made the data set older than " << code << ".\n";
    }
    return 0;
}
