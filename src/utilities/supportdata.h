#pragma once

#include "core/installpaths.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <utility>
#include <vector>

namespace core {
class DataMaster;
class Program;
}

namespace utilities {

// The two support data files the sibling programs export for this one.
enum class SupportSource { Kestrow, Ravelby };

QString SupportFileName(SupportSource source);        // "4HToMarvolen.ebd", "FairToMarvolen.ebd"
QString SupportFilePath(const core::InstallPaths& paths, SupportSource source); // in "\dataxfer\"

// Turns the stored bytes of one record into its plain text bytes. The sibling programs' cipher
// is not known here; the default takes the bytes as they are, and another can be put in.
using Decipher = std::function<QByteArray(const QByteArray&)>;
QByteArray PlainText(const QByteArray& stored);
void setDecipher(Decipher decipher); // an empty one restores plain text
const Decipher& decipher();

// The records of a support data file after the header, each as its text (Windows-1252) with
// the byte offset of its length. A length that does not fit is taken as damaged: its bytes are
// skipped up to the next record that can be found, and each such stretch is reported.
struct SupportRecords
{
    QStringList texts;
    QList<qsizetype> offsets;
    int damaged = 0;        // records that could not be read
    QString damage;         // what was wrong, for the message: the problems joined by "\r"
    QStringList problems;   // one line per damaged stretch
    QList<std::pair<qsizetype, qsizetype>> spans; // the skipped bytes of each stretch
    QList<int> spanRecords;                        // records lost in each stretch
};
SupportRecords ReadSupportRecords(const QByteArray& file, const Decipher& decipher = {});
// Every record, the header first, as the file viewer shows them.
SupportRecords ReadAllSupportRecords(const QByteArray& file, const Decipher& decipher = {});
// The fields of one record text: each taken up to and without its "~"; the text after the
// last "~" is not a field.
QStringList SupportFields(const QString& text);

// What a load did.
struct SupportLoad
{
    int read = 0;     // records read after the header
    int added = 0;
    int updated = 0;
    int skipped = 0;  // kinds the chosen program does not deliver
    int damaged = 0;  // records that could not be read; none of their fields was written
    QStringList problems; // one line per damaged record or stretch of bytes
    QList<std::pair<qsizetype, qsizetype>> spans; // the bytes of each problem, in the same order
};

// What a file would write, before anything is written: every record of the source's kinds
// that can be taken exactly as it stands, and a problem line for every one that cannot.
struct SupportWrite
{
    qsizetype offset = 0; // of the record's length in the file
    int table = 0;
    QString key;
    std::vector<std::pair<int, QString>> values; // field index and value
};
struct SupportCheck
{
    int read = 0;
    int skipped = 0;
    int damaged = 0;
    QStringList problems;
    QList<std::pair<qsizetype, qsizetype>> spans;
    QList<SupportWrite> writes;
};
SupportCheck CheckSupportData(SupportSource source, const QByteArray& file);

// The longest key the table takes.
int SupportKeyWidth(int table);

// Writes the records of the kinds `source` delivers into their tables: each record's key is
// found or added, then its fields written. A record with more or fewer fields than its kind,
// without its key or with a key longer than the table's is not written at all; a damaged
// length costs only the records it hides.
// `progress(done, total)` is called as the records go in.
SupportLoad LoadSupportData(core::DataMaster& data, SupportSource source, const QByteArray& file,
                            const std::function<void(int, int)>& progress = {});

// Empties the tables of a source: Smid, Slid and Scou, or Sexb and Scls.
void ClearSupportData(core::DataMaster& data, SupportSource source);


// A report of a load for the user, naming each record that could not be read.
QString LoadReport(const SupportLoad& load);

} // namespace utilities
