/*
 * Wraps the command-line tools qpdf, pdftotext, pdftoppm and zbarimg so that tests can read
 * generated PDFs back. run() is the common path: it allows 60 s and counts only a normal exit with
 * code 0 as success, returning stdout, or otherwise the reason. The other functions build each
 * tool's arguments and turn its output into lines, words, bytes or bar codes. pdftotext is always
 * given "-" so that its text comes back on stdout.
 */
#include "pdftools.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QRegularExpression>

namespace pdftools {

Result run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000))
        return {false, program.toUtf8() + " did not run: " + process.errorString().toUtf8()};
    const QByteArray output = process.readAllStandardOutput();
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return {false, output + process.readAllStandardError()};
    return {true, output};
}

Result check(const QString& file)
{
    Result result = run(QStringLiteral("qpdf"), {QStringLiteral("--check"), file});
    // qpdf exits with 3 on warnings; run() already treats that as a failure.
    if (result.ok && !result.output.contains("No syntax or stream encoding errors")) result.ok = false;
    return result;
}

QString problems(const QString& file)
{
    const Result result = check(file);
    return result.ok ? QString() : QString::fromUtf8(result.output);
}

QStringList layoutLines(const QString& file, int page, const QString& pageMark)
{
    QStringList arguments{QStringLiteral("-layout")};
    // A page above 0 limits output to that page with -f and -l; 0 or less takes the whole file.
    if (page > 0)
        arguments << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l") << QString::number(page);
    arguments << file << QStringLiteral("-");
    const Result result = run(QStringLiteral("pdftotext"), arguments);
    // A failure yields a one-line marker rather than an empty list, so comparisons fail visibly.
    if (!result.ok) return {QStringLiteral("<pdftotext failed>")};
    static const QRegularExpression blanks(QStringLiteral(" +"));
    QStringList lines;
    for (QString line : QString::fromUtf8(result.output).split(QLatin1Char('\n'))) {
        // pdftotext puts a form feed between pages; "\fTitle" becomes pageMark + "Title", and with
        // the default empty mark the feed just vanishes.
        line.replace(QLatin1Char('\f'), pageMark);
        // For example, "  Name:    Ben  " becomes "Name: Ben".
        lines << line.trimmed().replace(blanks, QStringLiteral(" "));
    }
    while (!lines.isEmpty() && (lines.last().isEmpty() || lines.last() == pageMark)) lines.removeLast();
    return lines;
}

QStringList textLines(const QString& file)
{
    // Unlike layoutLines, every empty line is removed, including those between paragraphs.
    QStringList lines = layoutLines(file);
    lines.removeAll(QString());
    return lines;
}

QList<Word> words(const QString& file, int page)
{
    const QString number = QString::number(page);
    const Result result =
        run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"), number,
                                          QStringLiteral("-l"), number, file, QStringLiteral("-")});
    QList<Word> found;
    if (!result.ok) return found;
    // Parses pdftotext's -bbox output: groups 1 to 4 are xMin, yMin, xMax and yMax, and group 5 is
    // the word's text.
    static const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    const QString text = QString::fromUtf8(result.output);
    for (auto it = word.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        // The rectangle runs from (xMin, yMin) to (xMax, yMax).
        found.append({m.captured(5), QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                            QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))});
    }
    return found;
}

QByteArray streamData(const QString& file, int objectNumber)
{
    // Only the output is kept, so on failure the bytes are run()'s failure reason.
    return run(QStringLiteral("qpdf"), {QStringLiteral("--show-object=%1").arg(objectNumber),
                                        QStringLiteral("--filtered-stream-data"), file})
        .output;
}

QStringList barcodes(const QString& file, int page, int dpi)
{
    QTemporaryDir dir;
    const QString number = QString::number(page);
    // With -singlefile pdftoppm writes "page.png" under this prefix; the directory and image go
    // when the function returns.
    const QString image = dir.filePath(QStringLiteral("page"));
    const Result raster = run(QStringLiteral("pdftoppm"),
                              {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-gray"), QStringLiteral("-png"),
                               QStringLiteral("-singlefile"), QStringLiteral("-f"), number, QStringLiteral("-l"), number,
                               file, image});
    if (!raster.ok)
        return {QStringLiteral("pdftoppm failed: ") + QString::fromUtf8(raster.output)};
    // zbarimg exits with 4 when it finds nothing: then the list is empty.
    QProcess zbar;
    zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("-q"), image + QStringLiteral(".png")});
    if (!zbar.waitForFinished(60000))
        return {QStringLiteral("zbarimg did not run")};
    QStringList found;
    // zbarimg's exit code is not read; each non-blank line of its output is one code.
    for (const QByteArray& line : zbar.readAllStandardOutput().split('\n'))
        if (!line.trimmed().isEmpty())
            found << QString::fromUtf8(line.trimmed());
    return found;
}

} // namespace pdftools
