#pragma once

#include <QHash>
#include <QString>

namespace core {
class DataMaster;
}

namespace shooting {

// What the reports print in their County column for an entrant's or team's county or group
// code: the county's name (only with support data), else the group's name, each looked up once.
// A group entrant would otherwise stand with a blank county, and readers could not tell whose
// entrant it is.
class CountyOrGroupNames
{
public:
    CountyOrGroupNames(core::DataMaster& data, bool supportDataPresent)
        : m_data(data), m_supportDataPresent(supportDataPresent)
    {
    }
    QString name(const QString& code);

private:
    core::DataMaster& m_data;
    bool m_supportDataPresent;
    QHash<QString, QString> m_names;
};

} // namespace shooting
