/*
 * Accepts a staff entry that matches either the fixed word or the day's date code, ignoring case.
 * StaffPasswordTries counts wrong entries from one call to the next.
 */
#include "utilities/staffpassword.h"

namespace utilities {

QString StaffWord()
{
    return QStringLiteral("Ringside");
}

QString StaffDateCode(const QDate& date)
{
    const QString digits = date.toString(QStringLiteral("MMdd"));
    QString code;
    for (QChar c : digits)
        code += QChar(u'A' + (c.unicode() - u'0'));
    return code;
}

bool StaffPasswordAccepted(const QString& entry, const QDate& today)
{
    return entry.compare(StaffWord(), Qt::CaseInsensitive) == 0 ||
           entry.compare(StaffDateCode(today), Qt::CaseInsensitive) == 0;
}

StaffPasswordTries::Outcome StaffPasswordTries::leave(const QString& entry, const QDate& today)
{
    // The lockout is checked before the entry itself, so even a correct entry after three wrong
    // ones is refused; the count is cleared so a new attempt starts at zero.
    if (m_wrong >= Allowed) {
        m_wrong = 0;
        return Outcome::LockedOut;
    }
    if (entry.isEmpty())
        return Outcome::Empty;
    if (StaffPasswordAccepted(entry, today))
        return Outcome::Accepted;
    ++m_wrong;
    return Outcome::Wrong;
}

} // namespace utilities
