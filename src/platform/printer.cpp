/*
 * Shared behaviour of every printer: a process-wide access point that hands out an installed
 * replacement when one is set and otherwise a PrinterDevice made once on first use, the reduction
 * of job titles to file names for the built-in PDF printer, and beginDocument, which records the
 * title before the subclass opens the job so that startDocument can read it through
 * documentTitle().
 */
#include "platform/printer.h"

#include "platform/dialogs.h"
#include "platform/printerdevice.h"

#include <QRegularExpression>

namespace platform {

namespace {
// The function-local static holds the replacement; returning a reference lets install() write it
// while instance() and replacement() read it.
Printer*& installed()
{
    static Printer* current = nullptr;
    return current;
}
} // namespace

Printer& Printer::instance()
{
    // A replacement wins whenever one is set, so install(nullptr) falls back to the same real
    // device each time.
    if (installed())
        return *installed();
    // Made on first use and never destroyed: a static destructor would run after the
    // application object is gone, too late for a QPrinter.
    static Printer* const real = new PrinterDevice;
    return *real;
}

void Printer::install(Printer* printer)
{
    installed() = printer;
}

Printer* Printer::replacement()
{
    return installed();
}

QString Printer::printerName() const
{
    const QStringList names = printers();
    const int index = printerIndex();
    // An index outside the list gives an empty name, e.g. index 3 with two printers.
    return index >= 0 && index < names.size() ? names.at(index) : QString();
}

QString Printer::fileNameFor(const QString& title)
{
    constexpr int Longest = 64;
    QString name;
    // simplified() first trims the ends and turns each run of whitespace into one blank; "Sales:
    // Q1/2" becomes "Sales_ Q1_2".
    for (const QChar c : title.simplified()) {
        const bool plain = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
                           c == u' ' || c == u'-' || c == u'_' || c == u'(' || c == u')';
        name += plain ? c : QChar(u'_');
    }
    // Trimmed after cutting, since the 64th character may be a blank; only a blank or empty title
    // ends up empty here.
    name = name.left(Longest).trimmed();
    if (name.isEmpty())
        return defaultTitle();
    // Device names stay devices on Windows whatever extension follows.
    static const QRegularExpression device(QStringLiteral("^(CON|PRN|AUX|NUL|COM[0-9]|LPT[0-9])$"),
                                           QRegularExpression::CaseInsensitiveOption);
    // "Con" becomes "Con_".
    if (device.match(name).hasMatch())
        name += QLatin1Char('_');
    return name;
}

QString Printer::builtInPdfFile(const QString& title)
{
    return QStringLiteral("C:\\hwk\\Marvolen\\") + fileNameFor(title) + QStringLiteral(".pdf");
}

bool Printer::beginDocument(const QString& title)
{
    // A job already open is kept and its title left unchanged.
    if (printing())
        return true;
    m_title = title;
    if (startDocument())
        return true;
    Dialogs::error(QStringLiteral("The printer [") + printerName() +
                   QStringLiteral("] could not start printing.  Nothing was printed."));
    return false;
}

void Printer::setFont(int size, bool bold, bool italic)
{
    PrintFont f = font();
    f.size = size;
    f.bold = bold;
    f.italic = italic;
    setFont(f);
}

} // namespace platform
