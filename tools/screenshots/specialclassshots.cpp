// The keep/cull and questions screens in both their modes, and their one-page score sheets, on
// the demo contest's classes 005 and 006.
#include "core/ui/screens.h"
#include "judging/identifiers.h"
#include "judging/reports/keepcullsheet.h"
#include "judging/reports/questionssheet.h"
#include "judging/ui/judgingwindow.h"
#include "judging/ui/keepcullpanel.h"
#include "judging/ui/questionspanel.h"
#include "platform/drives.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLineEdit>
#include <QProcess>
#include <QTextStream>

using namespace judging;

namespace {

// processEvents lets the panel just shown paint before the grab; files are named
// DIR/judging-NAME.png.
void shoot(QWidget* window, const QString& dir, const QString& name, QTextStream& out)
{
    QCoreApplication::processEvents();
    const QString file = dir + QStringLiteral("/judging-") + name + QStringLiteral(".png");
    window->grab().save(file);
    out << file << '\n';
}

// With -singlefile and no page range, pdftoppm writes only the first page, to
// DIR/judging-NAME.png; the sheet's DOS path is mapped onto the temporary drive root.
void sheetPage(const QString& dosPath, const QString& dir, const QString& name, QTextStream& out)
{
    const QString png = dir + QStringLiteral("/judging-") + name;
    QProcess::execute(QStringLiteral("pdftoppm"),
                      {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("70"), QStringLiteral("-singlefile"),
                       platform::Drives::resolve(dosPath), png});
    out << png << ".png\n";
}

} // namespace

void saveSpecialClassScreens(core::Screens& screens, const QString& dir, QTextStream& out)
{
    auto* window = qobject_cast<JudgingWindow*>(screens.window(core::JudgingScreen));
    if (!window)
        return;
    const QString contest = QStringLiteral("LS121026");
    // The judging screen is shown first, so the panels below are grabbed inside a visible window.
    screens.ShowScreen({core::JudgingScreen});

    KeepCullPanel* keepCull = window->keepCullPanel();
    keepCull->openOfficial(ClassKey(contest, ClassNumber(5)));
    window->showPanel(keepCull);
    shoot(window, dir, QStringLiteral("keepCullPanel-official"), out);
    // The score key joins the class key, "ST" and the contestant ID "101b"; the questions panel
    // below uses the same pattern for class 6.
    const QString keepScore = ScoreKey(ClassKey(contest, ClassNumber(5)), QStringLiteral("ST"), QStringLiteral("101b"));
    keepCull->openContestant(ClassKey(contest, ClassNumber(5)), QStringLiteral("101b"), QStringLiteral("Olsen, Mara J"),
                             keepScore);
    window->showPanel(keepCull);
    // The choices as an operator types them, scored.
    if (auto* choices = keepCull->findChild<QLineEdit*>(QStringLiteral("choices")))
        choices->setText(QStringLiteral("2461"));
    if (auto* score = keepCull->findChild<QAbstractButton*>(QStringLiteral("scoreChoices")))
        score->click();
    shoot(window, dir, QStringLiteral("keepCullPanel-contestant"), out);
    // The sheet is written to the file KeepCullSheetFile names and rendered from there.
    keepCull->printSheet(false);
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
    // After the last sheet the window is set back with showPicture.
    window->showPicture();
}
