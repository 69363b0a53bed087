/*
 * Builds the quiz work window: six panels that share the program object, a menu bar whose actions
 * bring them up, and a return to the window's picture whenever any panel asks to exit. Each menu
 * action calls the panel's open() before showPanel, except Competition, which is shown as it was
 * left. The practice panel gets two callbacks: one prints sheets at once, the other records the
 * drawing into a print job and shows that job in a preview. Closing the window or leaving the
 * shown panel first calls leave() on the questions panel, so a question loaded there is stored
 * before anything else ends.
 */
#include "quiz/ui/quizwindow.h"

#include "core/ui/screens.h"
#include "output/ui/outputdestinationwindow.h"
#include "platform/busycursor.h"
#include "platform/printjob.h"
#include "quiz/ui/clearmarkspanel.h"
#include "quiz/ui/practicequizpanel.h"
#include "quiz/ui/questionspanel.h"
#include "quiz/ui/quiztypespanel.h"

#include <QMenu>
#include <QMenuBar>

namespace quiz {

QuizWindow::QuizWindow(core::Screens& screens)
    : core::WorkWindow(screens, core::QuizScreen, QStringLiteral("Quiz Contests..."), 5)
{
    setObjectName(QStringLiteral("quiz"));
    m_quizTypes = new QuizTypesPanel(program());
    m_questions = new QuestionsPanel(program());
    m_practice = new PracticeQuizPanel(program(), PracticeQuizPanel::Kind::Practice);
    m_competition = new PracticeQuizPanel(program(), PracticeQuizPanel::Kind::Competition);
    // Captures nothing; the busy cursor lasts exactly as long as PrintSheets runs.
    m_practice->setSheetPrinter([](const QList<SheetJob>& jobs) {
        platform::BusyCursor busy;
        PrintSheets(jobs);
    });
    m_practice->setSheetPreviewer([this](const QList<SheetJob>& jobs) {
        // The job is declared outside the inner block so it outlives the recorder it is taken
        // from.
        platform::PrintJob job;
        {
            platform::BusyCursor busy;
            platform::JobRecorder recorder(platform::Printer::instance());
            DrawSheets(jobs);
            job = recorder.job();
        }
        // An empty job means nothing was drawn, so no preview window appears.
        if (!job.isEmpty())
            output::ShowPrintPreview(std::move(job), program(), this);
    });
    m_clearFlags = new ClearMarksPanel(program(), ClearMarksPanel::Mark::SelectedFlag);
    m_resetUsage = new ClearMarksPanel(program(), ClearMarksPanel::Mark::UsageCount);
    addPanel(m_quizTypes, QStringLiteral("quizTypesPanel"));
    addPanel(m_questions, QStringLiteral("questionsPanel"));
    addPanel(m_practice, QStringLiteral("practicePanel"));
    addPanel(m_competition, QStringLiteral("competitionPanel"));
    addPanel(m_clearFlags, QStringLiteral("clearFlagsPanel"));
    addPanel(m_resetUsage, QStringLiteral("resetUsagePanel"));

    // A null menu puts the action straight on the menu bar as a top-level item. The window is the
    // connection context, so each connection ends with the window.
    const auto panelAction = [this](QMenu* menu, const QString& text, const QString& name, auto open) {
        QAction* action = menu ? menu->addAction(text) : menuBar()->addAction(text);
        action->setObjectName(name);
        connect(action, &QAction::triggered, this, open);
        return action;
    };
    panelAction(nullptr, QStringLiteral("Quiz"), QStringLiteral("quizAction"), [this] {
        // open() comes first so the panel starts from its opening state, for the questions panel
        // back to choosing a quiz type, before it becomes visible.
        m_quizTypes->open();
        showPanel(m_quizTypes);
    });
    panelAction(nullptr, QStringLiteral("Questions"), QStringLiteral("questionsAction"), [this] {
        m_questions->open();
        showPanel(m_questions);
    });
    panelAction(nullptr, QStringLiteral("Practice"), QStringLiteral("practiceAction"), [this] {
        m_practice->open();
        showPanel(m_practice);
    });
    // No open() call here, so the competition panel keeps whatever state it had.
    panelAction(nullptr, QStringLiteral("Competition"), QStringLiteral("competitionAction"),
                [this] { showPanel(m_competition); });

    // Items kept for their place in the menus; nothing is defined for them to do yet.
    const auto inert = [](QMenu* menu, const QString& text, const QString& name) {
        QAction* action = menu->addAction(text);
        action->setObjectName(name);
        // Disabled, so the item shows in its menu but cannot be triggered.
        action->setEnabled(false);
    };
    QMenu* transfer = menuBar()->addMenu(QStringLiteral("Transfer"));
    transfer->setObjectName(QStringLiteral("transferMenu"));
    inert(transfer, QStringLiteral("Download"), QStringLiteral("downloadAction"));
    inert(transfer, QStringLiteral("Upload"), QStringLiteral("uploadAction"));

    QMenu* utilities = menuBar()->addMenu(QStringLiteral("Utilities"));
    utilities->setObjectName(QStringLiteral("utilitiesMenu"));
    QMenu* printOut = utilities->addMenu(QStringLiteral("Full Data Print Out >"));
    printOut->setObjectName(QStringLiteral("printOutMenu"));
    inert(printOut, QStringLiteral("By Quiz"), QStringLiteral("printByQuizAction"));
    inert(printOut, QStringLiteral("By Difficulty"), QStringLiteral("printByDifficultyAction"));
    inert(utilities, QStringLiteral("Remove Questions"), QStringLiteral("removeQuestionsAction"));
    panelAction(utilities, QStringLiteral("Clear \"Selected\" Flags"), QStringLiteral("clearFlagsAction"), [this] {
        m_clearFlags->open();
        showPanel(m_clearFlags);
    });
    panelAction(utilities, QStringLiteral("Reset Usage Count"), QStringLiteral("resetUsageAction"), [this] {
        m_resetUsage->open();
        showPanel(m_resetUsage);
    });
    inert(utilities, QStringLiteral("Practice/Competition Swaping"), QStringLiteral("swapAction"));

    // Every panel's exit leads to the same place: the window's picture.
    connect(m_quizTypes, &QuizTypesPanel::exitRequested, this, &QuizWindow::showPicture);
    connect(m_questions, &QuestionsPanel::exitRequested, this, &QuizWindow::showPicture);
    connect(m_practice, &PracticeQuizPanel::exitRequested, this, &QuizWindow::showPicture);
    connect(m_competition, &PracticeQuizPanel::exitRequested, this, &QuizWindow::showPicture);
    connect(m_clearFlags, &ClearMarksPanel::exitRequested, this, &QuizWindow::showPicture);
    connect(m_resetUsage, &ClearMarksPanel::exitRequested, this, &QuizWindow::showPicture);
}

void QuizWindow::closeEvent(QCloseEvent* event)
{
    // Runs before the base handler so the loaded question is stored while the panel still exists.
    m_questions->leave();
    core::WorkWindow::closeEvent(event);
}

bool QuizWindow::leaveShownPanel()
{
    // The question being edited is stored before the run ends.
    m_questions->leave();
    // Always true: nothing here stops the shown panel from being left.
    return true;
}

} // namespace quiz
