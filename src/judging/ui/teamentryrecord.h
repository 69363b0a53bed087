#pragma once

class QGroupBox;
class QLineEdit;
class QWidget;

namespace judging {

// The "Team/Individual Record" box of the Teams screen: the entry's number, county, name and
// coach as typed, its record key and members per team as shown.
class TeamEntryRecord
{
public:
    explicit TeamEntryRecord(QWidget* parent);

    QGroupBox* const box;
    QLineEdit* const entryNumber;
    QLineEdit* const county;
    QLineEdit* const teamName;
    QLineEdit* const coach;
    QLineEdit* const teamKey;
    QLineEdit* const membersPerTeam;
};

} // namespace judging
