#pragma once

#include "judging/contest.h"
#include "judging/keepcull.h"

#include <QWidget>

#include <array>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace core {
class Program;
}

namespace judging {

// The keep/cull screen: the officials' keep or cull and point value of every animal of a class
// (official mode), or a contestant's four kept animals and their score (contestant mode).
class KeepCullPanel : public QWidget
{
    Q_OBJECT
public:
    KeepCullPanel(core::Program& program, SelectedContest& contest, QWidget* parent = nullptr);

    // From the classes screen: the class's officials, to enter or change.
    void openOfficial(const QString& classKey);
    // From the score entry: the contestant's choices scored against the class's officials. The
    // score record exists once the choices are scored.
    void openContestant(const QString& classKey, const QString& contestantNumber, const QString& contestantName,
                        const QString& scoreKey);

    bool officialMode() const { return m_official; }
    int animals() const { return m_animals; }
    bool highlighted(int animal) const;
    QString choices() const { return m_choicesText; }
    int score() const { return m_score; }

    // "Save": stores the officials; false when a check refused them (after its message).
    bool saveOfficial();
    // "Save / View / Print": the one-page sheet; official mode saves first. `open` false only
    // writes the file (the screenshot tour).
    bool printSheet(bool open = true);

    static QString officialTitle();
    static QString contestantTitle();

signals:
    // "Return" in official mode, after the officials were stored.
    void officialReturned();
    // "Return" in contestant mode: the choices and their score, to be saved by the score entry.
    void contestantScored(const QString& choices, int score);
    // "Cancel Scoring": back to the score entry without saving.
    void scoringCancelled();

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

    void setMode(bool official);
    void showAnimals();
    void clearBoxes(bool cull);
    void clear();
    void setHighlight(int animal, bool on);
    void fillFromOfficial(bool withPoints);
    KeepCullTable boxes() const;
    void chooseAnimal(int animal);
    void scoreChoices();
    void returnClicked();
    void recalculate();

    core::Program& m_program;
    SelectedContest& m_contest;
    bool m_official = true;
    int m_animals = DefaultKeepCullAnimals;
    QString m_classKey;
    QString m_scoreKey;
    KeepCullTable m_table;
    QString m_choicesText;
    int m_score = 0;

    QLabel* m_title;
    QLabel* m_officialNote;
    QLabel* m_lettersNote;
    QLineEdit* m_class;
    QLineEdit* m_name;
    QLineEdit* m_number;
    QLineEdit* m_scoreBox;
    QWidget* m_contestantHeader;
    QLabel* m_choicesCaption;
    QLineEdit* m_choices;
    std::array<AnimalBox, KeepCullAnimalCount> m_boxes{};
    QPushButton* m_save;
    QPushButton* m_return;
    QPushButton* m_clear;
    QPushButton* m_scoreButton;
    QPushButton* m_cancel;
    QPushButton* m_print;
    QPushButton* m_recalculate;
};

} // namespace judging
