// marvolen-readcards FILE...: reads the bubble cards on scanned pages and prints one line per
// card, fields separated by a TAB: the card key (or "?" and the page when its bar code cannot
// be read), the kind, and one field per question or cut. Stores nothing.
#include "judging/cardreader.h"

#include <QGuiApplication>
#include <QTextStream>

int main(int argc, char** argv)
{
    // The blank bubbles are drawn to be measured, without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    QTextStream out(stdout), err(stderr);
    const QStringList files = QCoreApplication::arguments().mid(1);
    if (files.isEmpty()) {
        err << "usage: marvolen-readcards FILE...   (PDF, TIFF, PNG or JPEG pages of scanned cards)\n";
        return 2;
    }
    QStringList errors;
    for (const judging::CardFileRead& r : judging::ReadCardFiles(files, errors)) {
        const judging::CardRead& card = r.card;
        QStringList line;
        if (card.key.isEmpty()) {
            line << QStringLiteral("?") << QString::number(card.page);
        } else if (!card.located) {
            line << card.key << QStringLiteral("?");
        } else {
            line << card.key << judging::CardKindName(card.kind);
            for (int n = 1; n <= card.items; ++n)
                line << card.field(n);
        }
        out << line.join(QLatin1Char('\t')) << '\n';
    }
    for (const QString& e : errors)
        err << e << '\n';
    return 0;
}
