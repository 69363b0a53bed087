#pragma once

#include <QByteArray>
#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

// The outside programs that read our PDF files back in the tests.
namespace pdftools {

struct Result
{
    bool ok = false;
    QByteArray output; // standard output, or the reason of the failure
};

Result run(const QString& program, const QStringList& arguments);

// qpdf --check; ok only when qpdf finds neither errors nor warnings.
Result check(const QString& file);

struct Word
{
    QString text;
    QRectF box; // points, top-left origin
};
// The words pdftotext -bbox finds on a page.
QList<Word> words(const QString& file, int page);

// qpdf --check's complaint about a file; empty when the file passes.
QString problems(const QString& file);

// pdftotext -layout of one page (all pages with 0), each line trimmed with its runs of blanks
// made one and the blank lines at the end dropped. A page break puts `pageMark` before the next
// page's first line.
QStringList layoutLines(const QString& file, int page = 0, const QString& pageMark = QString());
// The same lines of all pages without the blank ones.
QStringList textLines(const QString& file);

// The decoded data of a stream object, as qpdf reads it.
QByteArray streamData(const QString& file, int objectNumber);

// The bar codes zbarimg reads on a page rasterised by pdftoppm, as "CODE-128:data" lines.
QStringList barcodes(const QString& file, int page, int dpi = 300);

} // namespace pdftools
