#pragma once

// An installation started up for the shooting tests, with a way to write records straight into
// the tables.

#include "core/datamaster.h"
#include "core/program.h"
#include "shooting/rules.h"
#include "testenv.h"

#include <initializer_list>
#include <utility>

namespace shootingtest {

struct ShootingFixture
{
    testsupport::TestEnv env;
    core::InstallPaths paths = env.install();
    core::Program program{paths};
    core::DataMaster& data = program.data();
    shooting::Match match;

    ShootingFixture() { program.RunStartupSequence(); }
    void add(int table, const QString& key, std::initializer_list<std::pair<int, QString>> fields = {})
    {
        data.AddRecord(table, key);
        for (const auto& [field, value] : fields)
            data.WriteField(table, field, value);
    }
};

} // namespace shootingtest
