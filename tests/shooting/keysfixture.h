#pragma once

// A shooting installation with two matches, shared by the key and record tests.

#include "core/datamaster.h"
#include "core/program.h"
#include "core/supporttables.h"
#include "core/tablelayouts.h"
#include "shooting/fields.h"
#include "shooting/identifiers.h"
#include "shooting/rules.h"
#include "shootingfixture.h"
#include "testenv.h"

#include <QtTest>

#include <memory>

using namespace shooting;

namespace keystest {

const QDate created(2006, 12, 8);
inline const QString match = QStringLiteral("SS12080601");
inline const QString other = QStringLiteral("SS12080602");

struct Fixture : shootingtest::ShootingFixture
{
    // Each case starts from empty shooting and member tables.
    void clear()
    {
        for (int table = core::Even; table <= core::Gids; ++table)
            data.DeleteAllRecords(table, false);
        data.DeleteAllRecords(core::Smid, false);
        data.DeleteAllRecords(core::Scou, false);
        env.dialogs.clear();
    }
    QStringList keys(int table)
    {
        QStringList all;
        for (const auto& [key, unused] : data.ReadFieldByPrefix(table, QString(), 0))
            all << key;
        return all;
    }
};

inline QStringList split(const QString& list)
{
    return list.split(QLatin1Char(','), Qt::SkipEmptyParts);
}

} // namespace keystest
