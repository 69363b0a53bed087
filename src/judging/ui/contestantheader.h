#pragma once

#include <QString>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QWidget;

namespace judging {

// The boxes along the top of a special class's scoring screen: the contest (when shown), the
// class, and, while a contestant is scored, the contestant's name, number and score.
class ContestantHeader
{
public:
    // `scoreName` names the score box for tests; `nameFillsRow` lets the name box take the row's
    // free width instead of keeping to a name's width.
    ContestantHeader(QWidget* parent, bool withContest, const QString& scoreCaption,
                     const QString& scoreName = QStringLiteral("finalScore"), bool nameFillsRow = false);

    QHBoxLayout* layout() const { return m_layout; }
    // Shows the class (and its contest) of a class key, and the contestant's boxes with their
    // captions only while a contestant is scored.
    void show(const QString& classKey, bool contestantShown);

    QLineEdit* const contest; // null without a contest box
    QLineEdit* const classNumber;
    QLineEdit* const name;
    QLineEdit* const number;
    QLineEdit* const score;

private:
    QHBoxLayout* m_layout;
    QLabel* m_nameCaption;
    QLabel* m_numberCaption;
    QLabel* m_scoreCaption;
};

} // namespace judging
