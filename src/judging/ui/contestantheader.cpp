/*
 * Builds the row of display boxes along the top of a scoring screen and switches which of them
 * show. The constructor makes every box and caption with the given parent and lines them up in one
 * horizontal layout that the screen places itself. show() fills the contest and class boxes from a
 * class key and shows or hides the contestant's boxes together with their captions.
 */
#include "judging/ui/contestantheader.h"

#include "core/ui/panelparts.h"
#include "judging/identifiers.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace judging {

ContestantHeader::ContestantHeader(QWidget* parent, bool withContest, const QString& scoreCaption,
                                   const QString& scoreName, bool nameFillsRow)
    : contest(withContest ? core::DisplayBox(QStringLiteral("contest"), parent, 90) : nullptr),
      classNumber(core::DisplayBox(QStringLiteral("classNumber"), parent, 60)),
      name(core::DisplayBox(QStringLiteral("contestantName"), parent, nameFillsRow ? 0 : 320)),
      number(core::DisplayBox(QStringLiteral("contestantNum"), parent, 70)),
      score(core::DisplayBox(scoreName, parent, 70)), m_layout(new QHBoxLayout),
      m_nameCaption(new QLabel(QStringLiteral("Contestant Name:"), parent)),
      m_numberCaption(new QLabel(QStringLiteral("Contestant Num:"), parent)),
      m_scoreCaption(new QLabel(scoreCaption, parent))
{
    if (contest) {
        m_layout->addWidget(new QLabel(QStringLiteral("Contest:"), parent));
        m_layout->addWidget(contest);
    }
    m_layout->addWidget(new QLabel(QStringLiteral("Class:"), parent));
    m_layout->addWidget(classNumber);
    m_layout->addWidget(m_nameCaption);
    // The name box alone carries a stretch factor, so when the trailing stretch is 0 it takes all
    // the row's free width.
    m_layout->addWidget(name, 1);
    m_layout->addWidget(m_numberCaption);
    m_layout->addWidget(number);
    m_layout->addWidget(m_scoreCaption);
    m_layout->addWidget(score);
    // Boxes keep to the left when the contestant's are hidden; a name that fills the row takes
    // the free width while it shows.
    m_layout->addStretch(nameFillsRow ? 0 : 1);
}

void ContestantHeader::show(const QString& classKey, bool contestantShown)
{
    // A class key splits at ContestKeyLength: its first ContestKeyLength characters are the
    // contest key, and everything after them is the class number.
    if (contest)
        contest->setText(classKey.left(ContestKeyLength));
    classNumber->setText(classKey.mid(ContestKeyLength));
    // Each caption hides with its box so no label stands alone; the contest and class boxes stay
    // visible in every case.
    for (QWidget* w : std::initializer_list<QWidget*>{m_nameCaption, name, m_numberCaption, number, m_scoreCaption, score})
        w->setVisible(contestantShown);
}

} // namespace judging
