#pragma once

// The utilities window shown on a started installation, for the tests that drive its screens.

#include "core/datamaster.h"
#include "core/program.h"
#include "core/supporttables.h"
#include "core/ui/screens.h"
#include "panelkit.h"
#include "testenv.h"
#include "utilities/ui/utilitieswindow.h"

#include <QStackedWidget>

#include <memory>

namespace utilitiestest {

struct WindowFixture
{
    testsupport::TestEnv env;
    core::InstallPaths paths = env.install();
    std::unique_ptr<core::Program> program = std::make_unique<core::Program>(paths);
    std::unique_ptr<core::Screens> screens;
    std::unique_ptr<utilities::UtilitiesWindow> window;

    // Without support data the members, leaders, counties and fair program tables start empty.
    explicit WindowFixture(bool withoutSupportData = false)
    {
        program->RunStartupSequence();
        if (withoutSupportData) {
            for (int t : {core::Smid, core::Slid, core::Scou, core::Sexb, core::Scls})
                program->data().DeleteAllRecords(t, false);
            program->supportDataPresent = false;
        }
        screens = std::make_unique<core::Screens>(*program);
        window = std::make_unique<utilities::UtilitiesWindow>(*screens);
        if (!kit::showActive(window.get()))
            qFatal("window not active");
        env.dialogs.clear();
    }
    core::DataMaster& data() { return program->data(); }
    QWidget* shown() { return window->panels()->currentWidget(); }
    // The program ended by itself, or is ended now; a new start on the same data set.
    core::Program& restart()
    {
        window.reset();
        screens.reset();
        if (!program->exited)
            program->ExitProgram();
        program = std::make_unique<core::Program>(paths);
        program->RunStartupSequence();
        return *program;
    }
};

} // namespace utilitiestest
