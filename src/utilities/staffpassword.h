#pragma once

#include <QDate>
#include <QString>

namespace utilities {

// The staff check of the table viewer's write password and the Factory: the fixed word, or
// the day's four-letter code, both without regard to case.
QString StaffWord();
// The month and day as mmdd, each digit a letter ("0" is "A" ... "9" is "J"): 12/13 gives "BCBD".
QString StaffDateCode(const QDate& date);
bool StaffPasswordAccepted(const QString& entry, const QDate& today);

// Wrong entries counted the way both screens count them: every wrong entry clears the box;
// once three were made, the next leaving of the box ends the attempt.
class StaffPasswordTries
{
public:
    enum class Outcome { Accepted, Wrong, LockedOut, Empty };
    // What leaving the box with `entry` means; passing through the empty box counts for nothing.
    Outcome leave(const QString& entry, const QDate& today);
    int wrong() const { return m_wrong; }
    void reset() { m_wrong = 0; }

    static constexpr int Allowed = 3;

private:
    int m_wrong = 0;
};

} // namespace utilities
