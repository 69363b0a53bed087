/*
 * Shared setup for the quiz screen tests. Fixture brings up a started installation: TestEnv,
 * install paths, a Program over them, its DataMaster and a QuestionBank. It runs the startup
 * sequence and offers helpers to save quizzes and questions and to read a stored question field.
 * The free helpers show a window and wait until it is active, type into a box after focusing it,
 * and return the focused widget.
 */
#pragma once

// A started quiz installation with its question bank, shared by the quiz screen tests.

#include "core/datamaster.h"
#include "core/program.h"
#include "core/ui/screens.h"
#include "output/ui/printpreviewdialog.h"
#include "platform/printerrecorder.h"
#include "quiz/questionbank.h"
#include "quiz/quizfields.h"
#include "quiz/ui/clearmarkspanel.h"
#include "quiz/ui/deferredchecks.h"
#include "quiz/ui/practicequizpanel.h"
#include "quiz/ui/questionspanel.h"
#include "quiz/ui/quiztypespanel.h"
#include "quiz/ui/quizwindow.h"
#include "panelkit.h"
#include "testenv.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QtTest>

using platform::Dialogs;
using namespace quiz;

using namespace kit;

namespace quizpaneltest {

// Members are initialised in declaration order, and each uses the one before: paths needs env,
// program needs paths, data comes from program, and bank needs data. Reordering them would use
// members that are not yet built.
struct Fixture
{
    testsupport::TestEnv env;
    core::InstallPaths paths = env.install();
    core::Program program{paths};
    core::DataMaster& data = program.data();
    QuestionBank bank{data};

    Fixture()
    {
        program.RunStartupSequence();
        // Messages shown during startup are cleared, so a test's dialog checks see only its own.
        env.dialogs.clear();
    }
    void quiz(const QString& code, const QString& title) { bank.SaveQuiz(code, title); }
    void question(const QString& key, int type, const QString& text = {}, const QString& selected = QStringLiteral("0"),
                  const QString& difficulty = QStringLiteral("3"))
    {
        Question q;
        q.key = key;
        q.type = type;
        q.difficulty = difficulty;
        q.active = true;
        q.selected = selected;
        q.usageCount = QStringLiteral("2");
        q.author = QStringLiteral("Ames");
        // An empty text becomes "Question " plus the key, and every answer is "Answer " plus the
        // key, so tests can predict both.
        q.question = text.isEmpty() ? QStringLiteral("Question ") + key : text;
        q.answer = QStringLiteral("Answer ") + key;
        bank.SaveQuestion(q, false);
    }
    QString field(const QString& key, int f)
    {
        // Returns "<missing>" when no record has the key, so a test can check that a question was
        // deleted by comparing text.
        return data.FindRecord(core::Ques, key) ? data.ReadField(core::Ques, f) : QStringLiteral("<missing>");
    }
};

inline void show(QWidget* w)
{
    // A fixed size keeps layouts the same on every run. qFatal stops the run, because focus and
    // key-click checks cannot work in an inactive window.
    w->resize(1280, 760);
    w->show();
    QApplication::setActiveWindow(w);
    if (!QTest::qWaitForWindowActive(w))
        qFatal("window not active");
}

// Types into a box after giving it the cursor.
inline void type(QWidget* box, const QString& text)
{
    // Focus is given first, so the box behaves as when a user tabs into it before typing.
    box->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(box, text);
}

inline QWidget* focused()
{
    return QApplication::focusWidget();
}

} // namespace quizpaneltest
