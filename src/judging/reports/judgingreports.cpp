/*
 * Prints one judging report. It checks the kind, reads the contest title, sets the orientation and
 * job title, and opens the printer document. It then hands one shared ReportContext to the drawing
 * function of that kind and ends the document itself, because no drawing function ends it.
 */
#include "judging/reports/judgingreports.h"

#include "core/datamaster.h"
#include "judging/fields.h"
#include "judging/reports/reportkinds.h"

namespace judging {

bool PrintJudgingReport(core::DataMaster& data, const QString& contestKey, int kind,
                        const ReportSelections& selections, platform::Printer& printer)
{
    // A kind outside 1..Count returns false before the printer is touched, so no empty job is
    // started.
    if (kind < 1 || kind > ReportKind::Count)
        return false;
    QString title;
    // A missing contest leaves the title empty rather than failing; the frame's contest name then
    // shows empty brackets after the key.
    if (data.FindRecord(core::Cont, contestKey))
        title = data.ReadField(core::Cont, ContField::Title);
    ReportContext context{data, contestKey, title, selections, printer};
    // The orientation must be set before the job begins; each kind's frame sets it again.
    printer.setOrientation(kind == ReportKind::ClassResults || kind == ReportKind::CountyClassResults
                               ? platform::Printer::Orientation::Landscape
                               : platform::Printer::Orientation::Portrait);
    // Score cards take a title naming their style and contest, so each card style gets its own job
    // name; every other kind uses the fixed name of its kind.
    const QString jobTitle = kind == ReportKind::ScoreCards
                                 ? ScoreCardsJobTitle(data, contestKey, selections.cards.styleKey)
                                 : ReportJobTitle(kind);
    // If the job cannot begin, nothing is drawn and the call reports false.
    if (!printer.beginDocument(jobTitle))
        return false;
    switch (kind) {
    case ReportKind::ClassList: PrintClassList(context); break;
    case ReportKind::AwardList: PrintAwardList(context); break;
    case ReportKind::TeamList: PrintTeamList(context); break;
    case ReportKind::ScoreList: PrintScoreList(context); break;
    case ReportKind::MissingScoreList: PrintMissingScoreList(context); break;
    case ReportKind::ClassResults:
    case ReportKind::CountyClassResults: PrintClassResults(context, kind); break;
    case ReportKind::AwardResults: PrintAwardResults(context); break;
    case ReportKind::ContestParameters: PrintContestParameters(context); break;
    case ReportKind::GroupsList: PrintGroupsList(context); break;
    case ReportKind::ScoreCards: PrintScoreCards(context); break;
    case ReportKind::TargetSheet: PrintTargetSheet(context); break;
    case ReportKind::AnswerMask: PrintAnswerMask(context); break;
    case ReportKind::PlacingHistogram: PrintPlacingHistograms(context); break;
    }
    // Reached for every valid kind, even one that drew nothing, so the document is always ended
    // and true returned.
    printer.endDocument();
    return true;
}

} // namespace judging
