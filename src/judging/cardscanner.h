#pragma once

#include <QImage>
#include <QString>

#include <functional>
#include <vector>

namespace judging {

// Scanning cards straight from a scanner through SANE: 300 dpi grey, from the document feeder
// when the scanner has one, page after page until the feeder is empty.
struct ScannerDevice
{
    QString name;        // what SANE opens it by, "test:0"
    QString description; // maker and model, for a person to choose by
};

// The scanners SANE finds; none when it finds none or cannot start.
std::vector<ScannerDevice> FindScanners();

struct ScanOutcome
{
    int pages = 0;
    bool cancelled = false;
    QString error; // empty when the scanner gave its pages, or had none to give
};

// Scans every page the device gives, each handed to `page` with its number from 1. The scan
// stops, the scanner told to stop too, when `keepGoing` answers false; it is asked between
// every piece the scanner sends, so a cancel is heard within a fraction of a page.
ScanOutcome ScanPages(const QString& device, const std::function<void(const QImage&, int)>& page,
                      const std::function<bool()>& keepGoing = {});

constexpr int ScanResolution = 300;

} // namespace judging
