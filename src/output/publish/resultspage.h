#pragma once

#include "output/publish/resulttable.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace core {
class DataMaster;
}

namespace output {

// How much of a youth's name published results show.
enum class NameOption { FullName = 0, FirstNameLastInitial = 1, NumberOnly = 2 };
// "Full name", "First name and last initial", "Contestant number only", in the order above.
const QStringList& NameOptionTexts();
constexpr NameOption DefaultNameOption = NameOption::FirstNameLastInitial;
// The choice is a named parameter of the data set, so it stays with the office's data.
NameOption StoredNameOption(core::DataMaster& data);
void StoreNameOption(core::DataMaster& data, NameOption option);

// "Pat O'Neil", "O'Neil, Pat Q" and (in LastFirst order) "O'Neil Pat Q" all give "Pat O.";
// a name of one word stays as it is.
QString FirstNameLastInitial(const QString& name, NameOrder order);

// The document as it is published: names by the option (no Name column at all with the number
// only), and each character no file can hold (U+0000) replaced by U+FFFD. `lost` receives the
// number of characters replaced, `lostIn` the texts they stood in.
ResultsDocument PublishedDocument(const ResultsDocument& document, NameOption option, int* lost = nullptr,
                                  QStringList* lostIn = nullptr);

// Text for an HTML text node or a quoted attribute value.
QString HtmlEscaped(const QString& text);
// One CSV field: digits as they are; any other text in quotes, and one that a spreadsheet would
// take as a formula (= + - @, a tab or line break first) or that begins with ' gets a leading '.
QString CsvField(const QString& text);

// The file names of an award's CSV file (by its place on the page, from 1) and a county packet.
QString CsvFileName(int index, const QString& title);
QString PacketFileName(const QString& countyName);

// The self-contained results page; `csvFiles` by table; `published` says when.
QByteArray ResultsPage(const ResultsDocument& document, const QStringList& csvFiles, const QString& published);
// The award's rows under the column headings: UTF-8 with a byte-order mark, CR LF line ends.
QByteArray AwardCsv(const ResultTable& table);

} // namespace output
