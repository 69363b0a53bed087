#pragma once

#include "judging/identifiers.h"

#include <array>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QWidget;

namespace judging {

// The "Team Members" box of the Teams screen: a row a member (letter, name, assigned group,
// Delete button, level buttons Jr/Int/Sr).
class TeamMemberRows
{
public:
    struct Row
    {
        QLabel* letter = nullptr;
        QLineEdit* name = nullptr;
        QLineEdit* group = nullptr;
        QRadioButton* remove = nullptr;
        QButtonGroup* levels = nullptr;
        std::array<QRadioButton*, 4> levelButtons{}; // 1 Jr, 2 Int, 3 Sr
    };

    // Button groups belong to `owner`, the screen.
    TeamMemberRows(QWidget* parent, QWidget* owner);

    Row& row(int k) { return m_rows[std::size_t(k)]; }
    const Row& row(int k) const { return m_rows[std::size_t(k)]; }

    // Names, groups and level buttons emptied.
    void empty();
    // The first `count` rows shown, their group boxes when the contest assigns groups and
    // their level buttons when the entry's level has them.
    void show(int count, bool groups, bool levels);
    // The chosen level button of row k (1 Jr, 2 Int, 3 Sr); 0 for none.
    int level(int k) const;
    // Any other level unchecks the row's buttons.
    void setLevel(int k, int level);
    void clearDeleteButtons();

    QGroupBox* const box;
    QLabel* const groupCaption;
    QLabel* const levelCaption;
    // The Delete buttons, by member position.
    QButtonGroup* const deleteGroup;

private:
    std::array<Row, MaxMembers + 1> m_rows{};
};

} // namespace judging
