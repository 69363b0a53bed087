#pragma once

class QLabel;
class QListWidget;
class QVBoxLayout;
class QWidget;

namespace judging {

// The lists on the right of the Teams screen: the current counties or teams, and the possible
// members that the support data holds for a county, with the notice shown when it holds none.
class TeamSupportLists
{
public:
    explicit TeamSupportLists(QWidget* parent);

    // The column, lists stacked; the screen adds its notes under them.
    QVBoxLayout* layout() const { return m_layout; }

    // The possible members' caption, headings and list.
    void showPossible(bool shown);

    QLabel* const noDataNotice;
    QLabel* const rightCaption;
    QListWidget* const rightList;
    QLabel* const possibleCaption;
    QWidget* const possibleHeadings;
    QListWidget* const possibleList;

private:
    QVBoxLayout* m_layout;
};

} // namespace judging
