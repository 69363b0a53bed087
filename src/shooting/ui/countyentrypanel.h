#pragma once

#include "shooting/ui/entrypanel.h"

namespace shooting {

// Entry of 4-H members of a county into the match.
class CountyEntryPanel : public EntryPanel
{
    Q_OBJECT
public:
    CountyEntryPanel(core::Program& program, const Match& match, QWidget* parent = nullptr);

    static QString noSupportDataMessage();

signals:
    void groupEntryRequested(); // its "Non 4H Contestant Entry" button
    void printRequested();      // "Print Contestant/Event List"

protected:
    QStringList sourceLines() override;
    QStringList memberLines(const QString& code, bool levelTest) override;
    bool readMember(const QString& memberKey, Member& member) override;
    bool guardsUnsaved() const override { return true; }
};

} // namespace shooting
