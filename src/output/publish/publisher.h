#pragma once

#include "output/publish/resultspage.h"
#include "output/publish/resulttable.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace output {

// C:\HWK\Results\ + the contest or match key.
QString DefaultPublishFolder(const QString& code);

struct PublishOutcome
{
    enum Status { Published, Cancelled, Failed };
    Status status = Failed;
    QString message; // why it failed
    int csvFiles = 0;
    int packets = 0;
    int lostCharacters = 0; // replaced by U+FFFD (see PublishedDocument)
    QStringList lostIn;
};

// Writes index.html, one CSV file per award and counties/<county>.pdf into a new folder beside
// `folder` and puts it in the place of `folder` only when every file is whole, so an earlier
// publishing stays as it was after a failure or a cancel. A folder holding other files than a
// publishing's is not replaced. `progress` is called before each file with the number written
// and the count; false cancels.
PublishOutcome PublishResults(const ResultsDocument& document, const QString& folder, NameOption option,
                              const std::function<bool(int done, int count)>& progress = {});

// The county packet: the document's title and the county's rows of every award, with their ranks.
// False after the writer's message.
bool WriteCountyPacket(const QString& fileName, const ResultsDocument& document, const QString& county,
                       const QString& countyName);

// The counties of the document's units, each once, by name, with the name.
std::vector<std::pair<QString, QString>> DocumentCounties(const ResultsDocument& document);

} // namespace output
