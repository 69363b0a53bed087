// The score card screens with their steps taken, and the first page of each kind of card, the
// questions answer mask and the target sheet, printed by the built-in PDF printer.
#include "core/program.h"
#include "core/ui/screens.h"
#include "judging/cardreader.h"
#include "judging/identifiers.h"
#include "judging/reports/judgingreports.h"
#include "judging/scorecards.h"
#include "judging/ui/carddesignpanel.h"
#include "judging/ui/cardprintpanel.h"
#include "judging/ui/judgingwindow.h"
#include "judging/ui/readcardspanel.h"
#include "judging/ui/scannerpanel.h"
#include "platform/drives.h"
#include "platform/printer.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

using namespace judging;

namespace {

// Saves the whole window as dir/judging-NAME.png and writes that path to out, one line per
// picture.
void shoot(QWidget* window, const QString& dir, const QString& name, QTextStream& out)
{
    // Handles pending events first, so that changes from earlier clicks and selections appear in
    // the grab.
    QCoreApplication::processEvents();
    const QString file = dir + QStringLiteral("/judging-") + name + QStringLiteral(".png");
    window->grab().save(file);
    out << file << '\n';
}

void selectAll(QWidget* panel, const char* list)
{
    // A missing list or button is skipped without notice, and so is a missing button in click
    // below, so a renamed widget leaves its step out of the picture rather than stopping the run.
    if (auto* l = panel->findChild<QListWidget*>(QString::fromLatin1(list)))
        l->selectAll();
}

void click(QWidget* panel, const QString& name)
{
    if (auto* b = panel->findChild<QAbstractButton*>(name))
        b->click();
}

} // namespace

// Walks the judging screens step by step, saving a picture after each, then prints one page for
// each kind of card, builds a pencil-marked scan of the questions card and reviews it on the
// read-cards screen; it returns at once when there is no judging window.
void saveCardScreens(core::Screens& screens, const QString& dir, QTextStream& out)
{
    auto* window = qobject_cast<JudgingWindow*>(screens.window(core::JudgingScreen));
    if (!window)
        return;
    core::DataMaster& data = screens.program().data();
    const QString contest = QStringLiteral("LS121026");
    screens.ShowScreen({core::JudgingScreen});

    // A designed regular style, through the design screen's own operations.
    const QString style = QStringLiteral("0101");
    bool created = false;
    // Opens the style, creating it if needed, and fills in its name and items the way the design
    // screen does, so the panels below show a finished style.
    OpenCardStyle(data, style, created);
    WriteCardStyleName(data, style, QStringLiteral("District Regular Card"));
    for (int item = 1; item <= CardItemCount; ++item)
        SetCardItem(data, style, item, item != CardItem::AssignedGroup);

    CardDesignPanel* design = window->cardDesignPanel();
    design->open();
    window->showPanel(design);
    design->findChild<QListWidget*>(QStringLiteral("classTypeList"))->setCurrentRow(0);
    if (auto* styles = design->findChild<QListWidget*>(QStringLiteral("existingStyles"))) {
        styles->setCurrentRow(0);
        // setCurrentRow does not emit itemClicked, so the signal is sent by hand to load the style
        // as a click would.
        emit styles->itemClicked(styles->item(0));
    }
    shoot(window, dir, QStringLiteral("cardDesignPanel-style"), out);

    CardPrintPanel* print = window->cardPrintPanel();
    // An empty report starter, so the panel's steps can be clicked through without starting a
    // report.
    print->setReportStarter([](int, const ReportSelections&) {});
    print->open();
    window->showPanel(print);
    if (auto* styles = print->findChild<QListWidget*>(QStringLiteral("styleList")))
        styles->setCurrentRow(styles->count() - 1);
    // The continue buttons are pressed in order, with each list filled before the next step, so
    // the panel reaches its last step.
    click(print, QStringLiteral("continue1"));
    selectAll(print, "countyList");
    click(print, QStringLiteral("continue2"));
    selectAll(print, "teamList");
    click(print, QStringLiteral("continue3"));
    selectAll(print, "classList");
    click(print, QStringLiteral("continue4"));
    selectAll(print, "contestantList");
    click(print, QStringLiteral("continue5"));
    click(print, QStringLiteral("findCards"));
    click(print, QStringLiteral("byCounty"));
    shoot(window, dir, QStringLiteral("cardPrintPanel-steps"), out);

    ScannerPanel* scanner = window->scannerPanel();
    window->showPanel(scanner);
    scanner->open();
    scanner->processCardKey(QStringLiteral("101b002"));
    shoot(window, dir, QStringLiteral("scannerPanel-card"), out);
    // Switching the layout twice returns the scanner panel to its first layout after the six-row
    // picture.
    click(scanner, QStringLiteral("switchLayout"));
    shoot(window, dir, QStringLiteral("scannerPanel-sixRows"), out);
    click(scanner, QStringLiteral("switchLayout"));
    window->showPicture();

    // Pages of cards. The demo contest has no meats class: its cards show class 004.
    platform::Printer& printer = platform::Printer::instance();
    // The chosen printer is noted here and restored after the loop, once the card pages have gone
    // to the built-in PDF printer.
    const int selected = printer.printerIndex();
    printer.setPrinterIndex(int(printer.printers().indexOf(platform::Printer::builtInPdfName())));
    const QStringList contestants = {QStringLiteral("101a"), QStringLiteral("101b"), QStringLiteral("101c"),
                                     QStringLiteral("101d"), QStringLiteral("102a")};
    // One row per picture: the file name, the report kind, the card style and the class number;
    // the mask and target sheet need no style, and the target sheet no class.
    const struct
    {
        const char* name;
        int kind;
        const char* style;
        const char* classNumber;
    } pages[] = {{"regular", ReportKind::ScoreCards, "0101", "001"},
                 {"reasons", ReportKind::ScoreCards, "0201", "003"},
                 {"questions", ReportKind::ScoreCards, "0301", "006"},
                 {"compactMeats", ReportKind::ScoreCards, "0701", "004"},
                 {"arnMeats", ReportKind::ScoreCards, "0801", "004"},
                 {"questionsMask", ReportKind::AnswerMask, "", "006"},
                 {"targetSheet", ReportKind::TargetSheet, "", ""}};
    for (const auto& p : pages) {
        ReportSelections selections;
        selections.cards.styleKey = QString::fromLatin1(p.style);
        selections.cards.keys = BuildPrintList({QString::fromLatin1(p.classNumber)}, contestants);
        selections.cards.sort = ByContestant;
        selections.cards.classKey = ClassKey(contest, QString::fromLatin1(p.classNumber));
        // A report that fails to print is skipped, so it leaves no picture and no PDF.
        if (!PrintJudgingReport(data, contest, p.kind, selections, printer))
            continue;
        const QString pdf = platform::Drives::resolve(platform::Printer::builtInPdfFile(printer.documentTitle()));
        const QString png = dir + QStringLiteral("/cards-") + QString::fromLatin1(p.name);
        // The PDF stays beside its picture: the card reader's checks print from it.
        QFile::remove(png + QStringLiteral(".pdf"));
        QFile::copy(pdf, png + QStringLiteral(".pdf"));
        // pdftoppm renders only page 1 at 70 dpi; with -singlefile the output name is exactly png
        // plus ".png", which is the path written out.
        QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("70"),
                                                       QStringLiteral("-singlefile"), QStringLiteral("-f"),
                                                       QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
                                                       pdf, png});
        out << png << ".png\n";
    }
    printer.setPrinterIndex(selected);

    // "Read Scanned Cards..." with a card under review: the questions page as a 200 dpi scan,
    // its first card answered in pencil, one question marked twice.
    const QString scan = dir + QStringLiteral("/cards-questions-scan.png");
    {
        const int dpi = 200;
        // Reads the questions PDF copied out by the loop above, so that row must have printed for
        // this scan to exist.
        CardImageFile file(dir + QStringLiteral("/cards-questions.pdf"));
        QImage page = file.page(0, dpi).convertToFormat(QImage::Format_RGB32);
        QPainter painter(&page);
        painter.setRenderHint(QPainter::Antialiasing);
        // Multiply mode darkens without covering, so the printed bubble outlines still show
        // through the pencil marks.
        painter.setCompositionMode(QPainter::CompositionMode_Multiply);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(70, 70, 70));
        const CardLayout& layout = QuestionsCardLayout(5);
        const GridPoint origin = CardOrigin(1, QuestionsClass);
        // One answer letter or digit per item, taken at index item - 1; item 2 is also filled at
        // 3, giving it two marks.
        const QString answers = QStringLiteral("Y2N14");
        for (const CardBubble& b : layout.bubbles) {
            const bool doubled = b.item == 2 && b.value == QLatin1Char('3');
            if (answers.at(b.item - 1) != b.value && !doubled)
                continue;
            const QRectF ink = BubbleRect(layout, b, 4800, 6300, 600);
            // A card's grid position is scaled from 600 dpi to the scan's 200 dpi and shifted by a
            // quarter inch, 50 pixels at 200 dpi.
            const QPointF c((origin.column * 60 + ink.center().x()) * dpi / 600.0 + dpi / 4.0,
                            (origin.row * 63 + ink.center().y()) * dpi / 600.0 + dpi / 4.0);
            // Dividing by 1200 and 1100 instead of 600 gives radii of about half the bubble's
            // width and height at this dpi.
            painter.drawEllipse(c, ink.width() * dpi / 1200.0, ink.height() * dpi / 1100.0);
        }
        painter.end();
        // Saved in gray, as a scanner would deliver the page.
        page.convertToFormat(QImage::Format_Grayscale8).save(scan);
    }
    // The screen as it opens where a scanner is installed: SANE's test device stands for one.
    QTemporaryDir sane;
    QFile dll(sane.filePath(QStringLiteral("dll.conf")));
    QFile test(sane.filePath(QStringLiteral("test.conf")));
    if (dll.open(QIODevice::WriteOnly) && test.open(QIODevice::WriteOnly)) {
        dll.write("test\n");
        test.write("number_of_devices 1\n");
        dll.close();
        test.close();
        // SANE_CONFIG_DIR is set only when both files were written; otherwise the screen opens
        // with whatever scanner setup the machine has.
        qputenv("SANE_CONFIG_DIR", sane.path().toLocal8Bit());
    }
    ReadCardsPanel* reader = window->readCardsPanel();
    window->showPanel(reader);
    reader->open();
    QElapsedTimer waited;
    waited.start();
    // Waits at most 30 seconds for the scanner search, handling events in 50 ms slices so the
    // panel keeps working.
    while (!reader->scannersFound() && waited.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    shoot(window, dir, QStringLiteral("readCardsPanel-scanner"), out);
    reader->readFiles({scan});
    waited.restart();
    // Waits up to 60 seconds until reading has ended and at least one card has come in.
    while ((reader->reading() || reader->cardCount() == 0) && waited.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    reader->selectCard(0);
    shoot(window, dir, QStringLiteral("readCardsPanel-review"), out);
    // Returns the window to its picture once the last screen has been saved.
    window->showPicture();
}
