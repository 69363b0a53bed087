#pragma once

#include "judging/keepcull.h"
#include "judging/ui/classscoringframe.h"

#include <array>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace judging {

// The keep/cull screen: the officials' keep or cull and point value of every animal of a class
// (official mode), or a contestant's four kept animals and their score (contestant mode).
class KeepCullPanel : public ClassScoringFrame
{
    Q_OBJECT
public:
    KeepCullPanel(core::Program& program, SelectedContest& contest, QWidget* parent = nullptr);

    // From the score entry: the contestant's choices scored against the class's officials. The
    // score record exists once the choices are scored.
    void openContestant(const QString& classKey, const QString& contestantNumber, const QString& contestantName,
                        const QString& scoreKey);

    bool officialMode() const { return mode() == OfficialMode; }
    int animals() const { return m_animals; }
    bool highlighted(int animal) const;
    QString choices() const { return m_choicesText; }

    // "Save": stores the officials; false when a check refused them (after its message).
    bool saveOfficial() override;

    QString titleFor(Mode mode) const override;
    static QString officialTitle();
    static QString contestantTitle();

signals:
    // "Return" in contestant mode: the choices and their score, to be saved by the score entry.
    void contestantScored(const QString& choices, int score);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct AnimalBox
    {
        QGroupBox* box = nullptr;
        QLineEdit* id = nullptr;
        QLineEdit* points = nullptr;
        QRadioButton* keep = nullptr;
        QRadioButton* cull = nullptr;
        QButtonGroup* buttons = nullptr;
    };

    void fillOfficials() override;
    void prepareGrid(Mode mode) override;
    void showAnimals();
    void clearBoxes(bool cull);
    void clear();
    void setHighlight(int animal, bool on);
    void fillFromOfficial(bool withPoints);
    KeepCullTable boxes() const;
    void chooseAnimal(int animal);
    bool runScore() override;
    // Return follows the Score that opened it.
    bool scoreBeforeReturn() override { return true; }
    void handBack() override;
    bool writeSheet() override;
    void recalculate();

    int m_animals = DefaultKeepCullAnimals;
    KeepCullTable m_table;
    QString m_choicesText;

    QLabel* m_officialNote;
    QLabel* m_lettersNote;
    QLabel* m_choicesCaption;
    QLineEdit* m_choices;
    std::array<AnimalBox, KeepCullAnimalCount> m_boxes{};
    QPushButton* m_recalculate;
};

} // namespace judging
