#include "app/windows.h"
#include "core/ui/errorguard.h"

#include <QIcon>

int main(int argc, char** argv)
{
    core::GuardedApplication application(argc, argv);
    application.setApplicationName(QStringLiteral("Marvolen"));
    // Ties the windows to the installed menu entry and its icon.
    application.setDesktopFileName(QStringLiteral("marvolen"));
    application.setWindowIcon(QIcon::fromTheme(QStringLiteral("marvolen")));
    application.setQuitOnLastWindowClosed(false);
    return app::RunProgram();
}
