#pragma once

#include <QJsonValue>
#include <QString>

// Headless Chromium reads the pages we write, as a county's visitor's browser would.
namespace browser {

struct Result
{
    bool ok = false;
    QJsonValue value;
    QString error;
};

// Opens a copy of the page (a host path) beside it with `script` run after the page's own; the
// script hands its findings back with probe(value). Chromium runs headless, without sandbox (the
// tests may run as root), with a fresh profile and a time limit. A missing browser is a failure.
Result run(const QString& page, const QString& script, int timeoutMs = 120000);

// Prints the page to a PDF file as the browser's print command would (no header or footer
// lines). Empty when done, else the reason.
QString print(const QString& page, const QString& pdf, int timeoutMs = 120000);

} // namespace browser
