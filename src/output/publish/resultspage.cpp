/*
 * Builds the published forms of a results document. PublishedDocument makes the copy to publish,
 * applying the chosen name option and replacing NUL characters. ResultsPage, AwardCsv, CsvFileName
 * and PacketFileName turn that copy into an HTML page, per-award CSV text and file names. The page
 * embeds its own style and a script that filters and sorts units; each unit is written as its own
 * tbody, so a team moves and hides as one. The name option is kept as its text in the parameter
 * table through StoredNameOption and StoreNameOption, matched against NameOptionTexts.
 */
#include "output/publish/resultspage.h"

#include "core/datamaster.h"
#include "core/parameters.h"

#include <QRegularExpression>
#include <QUrl>

namespace output {

namespace {

// The parameter key under which the name option's text is stored.
const QString NamesParameter = QStringLiteral("PublishNames");

// Fits the page to a phone or a desk, and on paper prints one award to a page without controls.
const char* const PageStyle = R"css(
body { font-family: Arial, Helvetica, sans-serif; margin: 1.5em; color: #111; }
h1 { font-size: 1.6em; margin: 0 0 .2em; }
h2 { font-size: 1.2em; margin: 1.6em 0 .4em; }
/* An award off the screen is not laid out: filtering a state contest stays quick. */
section.award { content-visibility: auto; contain-intrinsic-size: auto 40em; }
.meta { margin: 0 0 1em; color: #444; }
.controls { position: sticky; top: 0; background: #fff; padding: .5em 0; border-bottom: 1px solid #ccc; }
.controls input { font-size: 1em; padding: .3em; width: 22em; max-width: 70%; }
nav ul { columns: 18em; padding-left: 1.2em; }
.notes { display: flex; flex-wrap: wrap; gap: .5em 2em; font-size: .9em; }
.notes h3 { font-size: 1em; margin: 0; }
.notes ul { margin: 0; padding-left: 1.2em; }
table { border-collapse: collapse; margin: .5em 0 1em; }
th, td { padding: .15em .6em; text-align: left; white-space: pre-wrap; vertical-align: top; }
th { border-bottom: 2px solid #333; cursor: pointer; user-select: none; }
th[aria-sort=ascending]::after { content: " \25B2"; }
th[aria-sort=descending]::after { content: " \25BC"; }
.num { text-align: right; }
tbody { border-top: 1px solid #ddd; }
td.b { font-weight: bold; }
.csv { font-size: .9em; }
footer { margin-top: 2em; font-size: .8em; color: #555; }
@media print {
  body { margin: 0; font-size: 10pt; }
  .controls, nav, .csv, footer, .none { display: none !important; }
  section.award { break-before: page; }
  section.award:first-of-type { break-before: auto; }
  thead { display: table-header-group; }
  tbody { break-inside: avoid; }
  th { cursor: auto; }
  th::after { content: none !important; }
}
)css";

// The filter reads each unit's contestant, name and county texts once; sorting moves whole units
// (a team stays with its members), equal values keeping their report order.
const char* const PageScript = R"js(
(function () {
  'use strict';
  var input = document.getElementById('filter');
  var shown = document.getElementById('shown');
  var sections = Array.prototype.slice.call(document.querySelectorAll('section.award'));
  var units = [];
  sections.forEach(function (section) {
    var columns = [];
    var heads = section.querySelectorAll('thead th');
    for (var i = 0; i < heads.length; i++)
      if (heads[i].hasAttribute('data-filter')) columns.push(i);
    var bodies = section.querySelectorAll('tbody');
    section.unitCount = bodies.length;
    for (var b = 0; b < bodies.length; b++) {
      var text = '';
      var rows = bodies[b].rows;
      for (var r = 0; r < rows.length; r++)
        for (var c = 0; c < columns.length; c++) {
          var cell = rows[r].cells[columns[c]];
          if (cell) text += cell.textContent.toLowerCase() + '\n';
        }
      bodies[b].order = b;
      units.push({ body: bodies[b], text: text, section: section });
    }
  });
  function filter() {
    var wanted = input.value.trim().toLowerCase();
    var counts = new Map();
    var total = 0;
    for (var i = 0; i < units.length; i++) {
      var u = units[i];
      var show = !wanted || u.text.indexOf(wanted) >= 0;
      if (u.body.hidden === show) u.body.hidden = !show;
      if (show) { counts.set(u.section, (counts.get(u.section) || 0) + 1); total++; }
    }
    sections.forEach(function (section) {
      var none = !counts.get(section) && section.unitCount > 0;
      if (section.hidden !== (none && !!wanted)) section.hidden = none && !!wanted;
    });
    shown.textContent = wanted ? total + ' of ' + units.length + ' shown' : '';
  }
  input.addEventListener('input', filter);
  function value(body, column, numeric) {
    var rows = body.rows, found = '';
    var last = rows[rows.length - 1];
    if (last.classList.contains('total') && last.cells[column]) found = last.cells[column].textContent.trim();
    for (var r = 0; !found && r < rows.length; r++)
      if (rows[r].cells[column]) found = rows[r].cells[column].textContent.trim();
    if (!numeric) return found.toLowerCase();
    return found === '' ? -Infinity : Number(found);
  }
  function sort(th) {
    var table = th.closest('table');
    var column = th.cellIndex;
    var numeric = th.classList.contains('num');
    var ascending = th.getAttribute('aria-sort') !== 'ascending';
    var heads = table.tHead.rows[0].cells;
    for (var i = 0; i < heads.length; i++) heads[i].removeAttribute('aria-sort');
    th.setAttribute('aria-sort', ascending ? 'ascending' : 'descending');
    var bodies = Array.prototype.slice.call(table.tBodies);
    var keyed = bodies.map(function (b) { return { body: b, key: value(b, column, numeric) }; });
    keyed.sort(function (a, b) {
      var d = 0;
      if (numeric) d = a.key - b.key;
      else d = a.key < b.key ? -1 : a.key > b.key ? 1 : 0;
      if (d !== 0 && !isNaN(d)) return ascending ? d : -d;
      return a.body.order - b.body.order;
    });
    var fragment = document.createDocumentFragment();
    keyed.forEach(function (k) { fragment.appendChild(k.body); });
    table.appendChild(fragment);
  }
  document.querySelectorAll('thead th').forEach(function (th) {
    th.addEventListener('click', function () { sort(th); });
    th.addEventListener('keydown', function (e) {
      if (e.key === 'Enter' || e.key === ' ') { e.preventDefault(); sort(th); }
    });
  });
})();
)js";

// True only for a nonempty run of ASCII digits: "12" passes, while "-3", "1.5" and "" do not.
bool IsFigure(const QString& text)
{
    if (text.isEmpty())
        return false;
    for (QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

QString Attribute(const QString& name, const QString& value)
{
    // Produces ' name="value"' with a leading blank, ready to follow a tag name or an earlier
    // attribute.
    return QLatin1Char(' ') + name + QStringLiteral("=\"") + HtmlEscaped(value) + QLatin1Char('"');
}

// The characters Windows cannot have in a file name, and the controls.
QString PlainFileName(const QString& text, int maxLength)
{
    // Reserved characters and controls become blanks, runs of blanks collapse, and the text is cut
    // to maxLength and trimmed. For example, "A/B: Final." becomes "A B Final".
    QString name;
    for (QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || QStringLiteral("<>:\"/\\|?*").contains(c))
            name += QLatin1Char(' ');
        else
            name += c;
    }
    name = name.simplified().left(maxLength).trimmed();
    // Windows drops trailing dots and blanks.
    while (name.endsWith(QLatin1Char('.')) || name.endsWith(QLatin1Char(' ')))
        name.chop(1);
    return name;
}

} // namespace

const QStringList& NameOptionTexts()
{
    // The list order matches NameOption's values: a stored text's index is cast to the option, and
    // an option indexes this list.
    static const QStringList texts{QStringLiteral("Full name"), QStringLiteral("First name and last initial"),
                                   QStringLiteral("Contestant number only")};
    return texts;
}

NameOption StoredNameOption(core::DataMaster& data)
{
    // Falls back to DefaultNameOption when the parameter table is closed, the parameter is missing
    // or its text matches none of the three texts.
    if (!data.slot(core::Parm).table.isOpen() || !data.FindRecord(core::Parm, NamesParameter))
        return DefaultNameOption;
    const qsizetype index = NameOptionTexts().indexOf(data.ReadField(core::Parm, core::ParmField::Value));
    return index < 0 ? DefaultNameOption : NameOption(index);
}

void StoreNameOption(core::DataMaster& data, NameOption option)
{
    // With the parameter table closed, the choice is not kept.
    if (!data.slot(core::Parm).table.isOpen())
        return;
    const QStringList& texts = NameOptionTexts();
    const QString value = texts.at(int(option));
    // The first store defines the parameter with the three option texts as its choices; later
    // stores only rewrite its value.
    if (!data.FindRecord(core::Parm, NamesParameter))
        data.DefineParameter(NamesParameter, QStringLiteral("Names of youth on published results"), value, 3,
                             texts.at(0), texts.at(1), texts.at(2), {}, {}, QStringLiteral("F"));
    else
        data.WriteField(core::Parm, core::ParmField::Value, value);
}

QString FirstNameLastInitial(const QString& name, NameOrder order)
{
    QString first, last;
    // With a comma, the text before it is the last name and the first word after it is the first
    // name: "Smith, John Paul" gives "John S.".
    const qsizetype comma = name.indexOf(QLatin1Char(','));
    if (comma >= 0) {
        last = name.left(comma).trimmed();
        first = name.mid(comma + 1).trimmed().section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty);
    } else {
        const QStringList words = name.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // A single word, or a blank name, is returned trimmed and unchanged.
        if (words.size() < 2)
            return name.trimmed();
        // Without a comma, FirstLast takes the first and last words ("John Paul Smith" gives "John
        // S."), while the other order takes the second and first ("Smith John" gives "John S.").
        first = order == NameOrder::FirstLast ? words.first() : words.at(1);
        last = order == NameOrder::FirstLast ? words.last() : words.first();
    }
    // "Smith," has no first name and gives "S.", while ", John" has no last name and gives "John".
    if (last.isEmpty())
        return first;
    const QString initial = last.left(1) + QLatin1Char('.');
    return first.isEmpty() ? initial : first + QLatin1Char(' ') + initial;
}

ResultsDocument PublishedDocument(const ResultsDocument& document, NameOption option, int* lost, QStringList* lostIn)
{
    // The caller's document is left as it was; every change goes into this copy.
    ResultsDocument published = document;
    int replaced = 0;
    // Each NUL in a text becomes U+FFFD. A counted text that lost any characters is added to
    // lostIn, in its cleaned form, and its count is added to the total.
    const auto clean = [&](QString& text, bool counted = true) {
        int here = 0;
        for (QChar& c : text)
            if (c.unicode() == 0) {
                c = QChar(0xFFFD);
                ++here;
            }
        if (!counted)
            return;
        if (here > 0 && lostIn)
            *lostIn << text;
        replaced += here;
    };
    clean(published.title);
    clean(published.date);
    for (ResultTable& table : published.tables) {
        clean(table.title);
        for (ResultNote& note : table.notes) {
            clean(note.label);
            for (QString& line : note.lines)
                clean(line);
        }
        const int nameColumn = table.columnOf(ColumnRole::Name);
        for (ResultColumn& column : table.columns) {
            clean(column.heading);
            clean(column.description);
        }
        for (ResultUnit& unit : table.units) {
            // The county's name repeats a cell's text: what it loses is counted there.
            clean(unit.countyName, false);
            for (ResultRow& row : unit.rows) {
                // The name is shortened before cleaning, so only NULs left in the shortened name
                // are counted.
                if (nameColumn >= 0 && option == NameOption::FirstNameLastInitial) {
                    QString& name = row.cells[std::size_t(nameColumn)].text;
                    name = FirstNameLastInitial(name, document.nameOrder);
                }
                for (ResultCell& cell : row.cells)
                    clean(cell.text);
                // The name cell is erased after cleaning, so NULs in a dropped name still count
                // toward the total.
                if (nameColumn >= 0 && option == NameOption::NumberOnly)
                    row.cells.erase(row.cells.begin() + nameColumn);
            }
        }
        // The heading is erased once per table, after every row has lost the same cell, which
        // keeps cells aligned with columns.
        if (nameColumn >= 0 && option == NameOption::NumberOnly)
            table.columns.erase(table.columns.begin() + nameColumn);
    }
    if (lost)
        *lost = replaced;
    return published;
}

QString HtmlEscaped(const QString& text)
{
    // A carriage return, for example, comes out as "&#13;", while tab and line feed pass through
    // as they are.
    QString out;
    out.reserve(text.size() + 8);
    for (QChar c : text) {
        switch (c.unicode()) {
        case '&': out += QStringLiteral("&amp;"); break;
        case '<': out += QStringLiteral("&lt;"); break;
        case '>': out += QStringLiteral("&gt;"); break;
        case '"': out += QStringLiteral("&quot;"); break;
        case '\'': out += QStringLiteral("&#39;"); break;
        default:
            // A raw carriage return would become a line feed and other controls are parse
            // errors; as references they all reach the page as they were.
            if ((c.unicode() < 0x20 && c != u'\t' && c != u'\n') || c.unicode() == 0x7f)
                out += QStringLiteral("&#%1;").arg(c.unicode());
            else
                out += c;
        }
    }
    return out;
}

QString CsvField(const QString& text)
{
    // Digit-only texts go unquoted, so spreadsheets read them as numbers.
    if (IsFigure(text))
        return text;
    QString value = text;
    // A text starting with =, +, -, @, a tab, a return, a line feed or an apostrophe gets an
    // apostrophe in front, so a spreadsheet shows it as text rather than a formula; "-3" is
    // written as "'-3".
    if (!value.isEmpty() && QStringLiteral("=+-@\t\r\n'").contains(value.front()))
        value.prepend(QLatin1Char('\''));
    // Inner quotes are doubled inside the quoted field: a"b is written as "a""b".
    value.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + value + QLatin1Char('"');
}

QString CsvFileName(int index, const QString& title)
{
    const QString name = PlainFileName(title, 80);
    // The award number is padded to two digits: award 3 titled "Senior Trap" gives "03 Senior
    // Trap.csv", and a title with nothing usable gives "03.csv".
    const QString number = QString::number(index).rightJustified(2, QLatin1Char('0'));
    return (name.isEmpty() ? number : number + QLatin1Char(' ') + name) + QStringLiteral(".csv");
}

QString PacketFileName(const QString& countyName)
{
    const QString name = PlainFileName(countyName, 80);
    // A county name with nothing usable in it gives "No County.pdf"; PublishResults numbers any
    // clash.
    return (name.isEmpty() ? QStringLiteral("No County") : name) + QStringLiteral(".pdf");
}

QByteArray ResultsPage(const ResultsDocument& document, const QStringList& csvFiles, const QString& published)
{
    QString html;
    html.reserve(1 << 16);
    // A blank title falls back to the code, as the packets do.
    const QString title = document.title.trimmed().isEmpty() ? document.code : document.title;
    html += QStringLiteral("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
                           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>");
    html += HtmlEscaped(title) + QStringLiteral(" - Results</title>\n<style>");
    html += QString::fromUtf8(PageStyle);
    html += QStringLiteral("</style>\n</head>\n<body>\n<header>\n<h1 id=\"title\">") + HtmlEscaped(title) +
            QStringLiteral("</h1>\n<p class=\"meta\" id=\"meta\">") + HtmlEscaped(document.code);
    // The separator and date appear only when there is a date.
    if (!document.date.trimmed().isEmpty())
        html += QStringLiteral(" &middot; ") + HtmlEscaped(document.date);
    html += QStringLiteral("</p>\n</header>\n<div class=\"controls\"><label for=\"filter\">Find a contestant, county "
                           "or team: </label><input id=\"filter\" type=\"search\" autocomplete=\"off\"> "
                           "<span id=\"shown\"></span></div>\n");
    html += QStringLiteral("<nav><ul>\n");
    // Anchors are numbered from 1 to match the award sections' ids below.
    for (std::size_t t = 0; t < document.tables.size(); ++t)
        html += QStringLiteral("<li><a href=\"#award-%1\">").arg(t + 1) + HtmlEscaped(document.tables[t].title) +
                QStringLiteral("</a></li>\n");
    html += QStringLiteral("</ul></nav>\n");

    for (std::size_t t = 0; t < document.tables.size(); ++t) {
        const ResultTable& table = document.tables[t];
        html += QStringLiteral("<section class=\"award\" id=\"award-%1\">\n<h2>").arg(t + 1) +
                HtmlEscaped(table.title) + QStringLiteral("</h2>\n");
        // The notes block appears only when at least one note has lines; notes without lines are
        // skipped, label and all.
        bool notes = false;
        for (const ResultNote& note : table.notes)
            notes = notes || !note.lines.isEmpty();
        if (notes) {
            html += QStringLiteral("<div class=\"notes\">");
            for (const ResultNote& note : table.notes) {
                if (note.lines.isEmpty())
                    continue;
                html += QStringLiteral("<div>");
                if (!note.label.isEmpty())
                    html += QStringLiteral("<h3>") + HtmlEscaped(note.label) + QStringLiteral("</h3>");
                html += QStringLiteral("<ul>");
                for (const QString& line : note.lines)
                    html += QStringLiteral("<li>") + HtmlEscaped(line) + QStringLiteral("</li>");
                html += QStringLiteral("</ul></div>");
            }
            html += QStringLiteral("</div>\n");
        }
        // The link appears only when a file name exists for this award. The name is
        // percent-encoded for the URL and then escaped for the attribute.
        if (t < std::size_t(csvFiles.size()))
            html += QStringLiteral("<p class=\"csv\"><a href=\"") +
                    HtmlEscaped(QString::fromLatin1(QUrl::toPercentEncoding(csvFiles[qsizetype(t)]))) +
                    QStringLiteral("\">This award as a CSV file</a></p>\n");
        html += QStringLiteral("<table>\n<thead><tr>");
        for (const ResultColumn& column : table.columns) {
            // tabindex lets the keyboard reach a heading so Enter or space sorts by it. The script
            // sorts "num" columns numerically and builds its filter text only from columns marked
            // data-filter.
            html += QStringLiteral("<th tabindex=\"0\"");
            const bool number = column.role == ColumnRole::Rank || column.role == ColumnRole::Number;
            if (number)
                html += QStringLiteral(" class=\"num\"");
            if (column.role == ColumnRole::Contestant || column.role == ColumnRole::Name ||
                column.role == ColumnRole::County)
                html += QStringLiteral(" data-filter");
            if (!column.description.isEmpty())
                html += Attribute(QStringLiteral("title"), column.description);
            html += QLatin1Char('>') + HtmlEscaped(column.heading) + QStringLiteral("</th>");
        }
        html += QStringLiteral("</tr></thead>\n");
        for (const ResultUnit& unit : table.units) {
            // Each unit gets its own tbody, which is what the script filters and reorders, keeping
            // a team's rows together.
            html += QStringLiteral("<tbody>");
            for (std::size_t r = 0; r < unit.rows.size(); ++r) {
                const ResultRow& row = unit.rows[r];
                // A team's own line, after its members, carries its total.
                const bool total = unit.rows.size() > 1 && r + 1 == unit.rows.size() && !row.cells.empty() &&
                                   row.cells.front().text.isEmpty() &&
                                   (table.columnOf(ColumnRole::Contestant) < 0 ||
                                    row.cells[std::size_t(table.columnOf(ColumnRole::Contestant))].text.isEmpty());
                // When the script sorts, it reads a unit's key from this total row first, and
                // falls back to the first row that has the cell.
                html += total ? QStringLiteral("<tr class=\"total\">") : QStringLiteral("<tr>");
                for (std::size_t c = 0; c < row.cells.size(); ++c) {
                    const ResultCell& cell = row.cells[c];
                    // Cells beyond the declared columns are treated as plain text.
                    const ColumnRole role = c < table.columns.size() ? table.columns[c].role : ColumnRole::Text;
                    const bool number = role == ColumnRole::Rank || role == ColumnRole::Number;
                    html += QStringLiteral("<td");
                    if (number && cell.bold)
                        html += QStringLiteral(" class=\"num b\"");
                    else if (number)
                        html += QStringLiteral(" class=\"num\"");
                    else if (cell.bold)
                        html += QStringLiteral(" class=\"b\"");
                    html += QLatin1Char('>') + HtmlEscaped(cell.text) + QStringLiteral("</td>");
                }
                html += QStringLiteral("</tr>");
            }
            html += QStringLiteral("</tbody>\n");
        }
        html += QStringLiteral("</table>\n</section>\n");
    }
    // The footer carries the publishing stamp and is hidden in print by the style.
    html += QStringLiteral("<footer>Published ") + HtmlEscaped(published) +
            QStringLiteral(" with Marvolen.</footer>\n<script>");
    html += QString::fromUtf8(PageScript);
    html += QStringLiteral("</script>\n</body>\n</html>\n");
    return html.toUtf8();
}

QByteArray AwardCsv(const ResultTable& table)
{
    QString csv;
    QStringList fields;
    for (const ResultColumn& column : table.columns)
        fields << CsvField(column.heading);
    csv += fields.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    for (const ResultUnit& unit : table.units)
        for (const ResultRow& row : unit.rows) {
            fields.clear();
            for (const ResultCell& cell : row.cells)
                fields << CsvField(cell.text);
            csv += fields.join(QLatin1Char(',')) + QStringLiteral("\r\n");
        }
    // The UTF-8 text is preceded by the UTF-8 byte order mark.
    return QByteArray("\xEF\xBB\xBF") + csv.toUtf8();
}

} // namespace output
