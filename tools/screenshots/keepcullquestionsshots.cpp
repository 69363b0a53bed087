// The keep/cull, questions and identification screens in both their modes, and their one-page score sheets, on
// the demo contest's classes 005 and 006.
#include "core/ui/screens.h"
#include "judging/identifiers.h"
#include "judging/reports/identificationsheets.h"
#include "judging/reports/keepcullsheet.h"
#include "judging/reports/questionssheet.h"
#include "judging/ui/judgingwindow.h"
#include "judging/ui/keepcullpanel.h"
#include "judging/ui/meatspanel.h"
#include "judging/ui/woolpanel.h"
#include "judging/ui/questionspanel.h"
#include "platform/drives.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLineEdit>
#include <QProcess>
#include <QTextStream>

using namespace judging;

namespace {

// Pending events are processed before the grab, so the window shows the panel that was just opened
// or changed. The file is named judging-<name>.png and its path is written to out.
void shoot(QWidget* window, const QString& dir, const QString& name, QTextStream& out)
{
    QCoreApplication::processEvents();
    const QString file = dir + QStringLiteral("/judging-") + name + QStringLiteral(".png");
    window->grab().save(file);
    out << file << '\n';
}

// Renders only the first page of the PDF at 70 dpi through pdftoppm, which adds ".png" to the name
// it is given because of -singlefile. The drive-style path is passed through
// platform::Drives::resolve first. QProcess::execute waits for the tool to finish, and the listed
// path is written whatever the tool returns.
void sheetPage(const QString& dosPath, const QString& dir, const QString& name, QTextStream& out)
{
    const QString png = dir + QStringLiteral("/judging-") + name;
    QProcess::execute(QStringLiteral("pdftoppm"),
                      {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("70"), QStringLiteral("-singlefile"),
                       platform::Drives::resolve(dosPath), png});
    out << png << ".png\n";
}

} // namespace

// Needs the data from AddJudgingDemo: class 005 and class 006 keys, and contestant 101b, whose
// name "Olsen, Mara J" is the second member of team 101.
void saveSpecialClassScreens(core::Screens& screens, const QString& dir, QTextStream& out)
{
    auto* window = qobject_cast<JudgingWindow*>(screens.window(core::JudgingScreen));
    if (!window)
        return;
    const QString contest = QStringLiteral("LS121026");
    screens.ShowScreen({core::JudgingScreen});

    KeepCullPanel* keepCull = window->keepCullPanel();
    keepCull->openOfficial(ClassKey(contest, ClassNumber(5)));
    window->showPanel(keepCull);
    shoot(window, dir, QStringLiteral("keepCullPanel-official"), out);
    const QString keepScore = ScoreKey(ClassKey(contest, ClassNumber(5)), QStringLiteral("ST"), QStringLiteral("101b"));
    // The score key and the contestant's name are passed separately; the name is the one shown on
    // the panel.
    keepCull->openContestant(ClassKey(contest, ClassNumber(5)), QStringLiteral("101b"), QStringLiteral("Olsen, Mara J"),
                             keepScore);
    window->showPanel(keepCull);
    // The choices as an operator types them, scored.
    if (auto* choices = keepCull->findChild<QLineEdit*>(QStringLiteral("choices")))
        choices->setText(QStringLiteral("2461"));
    if (auto* score = keepCull->findChild<QAbstractButton*>(QStringLiteral("scoreChoices")))
        score->click();
    shoot(window, dir, QStringLiteral("keepCullPanel-contestant"), out);
    // The sheet must be printed before sheetPage reads it from the file KeepCullSheetFile gives.
    keepCull->printSheet();
    sheetPage(KeepCullSheetFile(), dir, QStringLiteral("sheet-FHKeep"), out);

    QuestionsPanel* questions = window->questionsPanel();
    questions->openOfficial(ClassKey(contest, ClassNumber(6)));
    window->showPanel(questions);
    shoot(window, dir, QStringLiteral("questionsPanel-official"), out);
    questions->openContestant(ScoreKey(ClassKey(contest, ClassNumber(6)), QStringLiteral("ST"), QStringLiteral("101b")),
                              QStringLiteral("Olsen, Mara J"));
    window->showPanel(questions);
    shoot(window, dir, QStringLiteral("questionsPanel-contestant"), out);
    questions->printSheet();
    sheetPage(QuestionsSheetFile(), dir, QStringLiteral("sheet-Questions"), out);

    // The wool lines of classes 007 (collegiate) and 008 (4H).
    for (int type : {int(CollegiateWoolClass), int(WoolClass)}) {
        WoolPanel* wool = window->woolPanel(type);
        const QString classKey = ClassKey(contest, ClassNumber(type == CollegiateWoolClass ? 7 : 8));
        const QString name = type == CollegiateWoolClass ? QStringLiteral("collegiateWoolPanel") : QStringLiteral("fourHWoolPanel");
        const QString sheet = type == CollegiateWoolClass ? QStringLiteral("sheet-CollegiateWool") : QStringLiteral("sheet-FHWool");
        wool->openOfficial(classKey);
        window->showPanel(wool);
        shoot(window, dir, name + QStringLiteral("-official"), out);
        // Both prints of a line name WoolSheetFile(type), so each one is converted right after it
        // is printed.
        wool->printSheet();
        sheetPage(WoolSheetFile(type), dir, sheet + QStringLiteral("-official"), out);
        wool->openContestant(ScoreKey(classKey, QStringLiteral("ST"), QStringLiteral("101b")), QStringLiteral("Olsen, Mara J"));
        window->showPanel(wool);
        // A contestant's marks as an operator clicks them, then scored.
        if (type == CollegiateWoolClass) {
            if (auto* b = wool->findChild<QAbstractButton*>(QStringLiteral("default"))) b->click();
        }
        for (int n = 1; n <= IdentItemCount(type); ++n) {
            // The grade cycles through every column of the line. For n = 1 it is 4 on either line;
            // for n = 4 it is 3 on either line. The yield or percent is 50 + (n * 5) % 12, so n =
            // 1 gives 55 and n = 3 gives 53.
            const int grade = (n * 3) % (type == CollegiateWoolClass ? 10 : 5) + 1;
            if (auto* b = wool->findChild<QAbstractButton*>(QStringLiteral("box%1_0_%2").arg(n).arg(grade))) b->click();
            const QString yieldBox = (type == CollegiateWoolClass ? QStringLiteral("yield%1") : QStringLiteral("percent%1")).arg(n);
            if (auto* y = wool->findChild<QLineEdit*>(yieldBox)) y->setText(QString::number(50 + (n * 5) % 12));
            if (type == WoolClass)
                if (auto* b = wool->findChild<QAbstractButton*>(QStringLiteral("box%1_1_%2").arg(n).arg(n % 3 + 1))) b->click();
        }
        if (auto* b = wool->findChild<QAbstractButton*>(QStringLiteral("score"))) b->click();
        shoot(window, dir, name + QStringLiteral("-contestant"), out);
        wool->printSheet();
        sheetPage(WoolSheetFile(type), dir, sheet, out);
    }

    // The meats lines of classes 009 (compact) and 010 (ARN).
    for (int type : {int(MeatsClass), int(RoyalMeatsClass)}) {
        // The meats panels are shown and printed for the official and for 101b as the demo stored
        // them, with nothing typed in between.
        MeatsPanel* meats = window->meatsPanel(type);
        const QString classKey = ClassKey(contest, ClassNumber(type == MeatsClass ? 9 : 10));
        const QString name = type == MeatsClass ? QStringLiteral("compactMeatsPanel") : QStringLiteral("arnMeatsPanel");
        meats->openOfficial(classKey);
        window->showPanel(meats);
        shoot(window, dir, name + QStringLiteral("-official"), out);
        meats->printSheet();
        sheetPage(MeatsSheetFile(type), dir,
                  type == MeatsClass ? QStringLiteral("sheet-CompactMeats-official") : QStringLiteral("sheet-ARNMeats-official"),
                  out);
        meats->openContestant(ScoreKey(classKey, QStringLiteral("ST"), QStringLiteral("101b")), QStringLiteral("Olsen, Mara J"));
        window->showPanel(meats);
        shoot(window, dir, name + QStringLiteral("-contestant"), out);
        meats->printSheet();
        sheetPage(MeatsSheetFile(type), dir,
                  type == MeatsClass ? QStringLiteral("sheet-CompactMeats") : QStringLiteral("sheet-ARNMeats"), out);
    }
    // Returns the window to its picture after the last panel.
    window->showPicture();
}
