/*
 * Resolves a county or group code to the name printed in County columns, caching every result,
 * empty ones too, so each code is read at most once.
 */
#include "shooting/reports/codenames.h"

#include "core/datamaster.h"
#include "core/supporttables.h"
#include "shooting/fields.h"

namespace shooting {

QString CountyOrGroupNames::name(const QString& code)
{
    auto known = m_names.constFind(code);
    if (known == m_names.constEnd()) {
        QString found;
        // County records are tried only with support data; without it, or when no county matches,
        // a non-blank code is tried as a group, and a blank code yields an empty name.
        if (m_supportDataPresent && m_data.FindRecord(core::Scou, code))
            found = m_data.ReadField(core::Scou, core::ScouField::Name);
        else if (!code.trimmed().isEmpty() && m_data.FindRecord(core::Grou, code))
            found = m_data.ReadField(core::Grou, GrouField::Name);
        known = m_names.insert(code, found);
    }
    return *known;
}

} // namespace shooting
