#pragma once

#include <QString>
#include <QStringList>

namespace platform {
class Printer;
}

namespace utilities {

QString FilePrintoutHeading(int page);

// The file viewer's hard copy on the selected printer: the heading on every page, the lines
// one per grid line from line 3, and the line count after them. False when the printer could
// not start the job (the user was told).
bool PrintFileLines(const QStringList& lines, platform::Printer& printer);

} // namespace utilities
