#pragma once

#include "shooting/ui/entrypanel.h"

namespace shooting {

// Entry of members of the locally kept groups (non 4-H participants) into the match.
class GroupEntryPanel : public EntryPanel
{
    Q_OBJECT
public:
    GroupEntryPanel(core::Program& program, const Match& match, QWidget* parent = nullptr);

    // Opening the screen, and the switch to 4-H entry while support data is present.
    void open();

signals:
    void countyEntryRequested(); // its "4H Contestant Entry" button

protected:
    QStringList sourceLines() override;
    QStringList memberLines(const QString& code, bool levelTest) override;
    bool readMember(const QString& memberKey, Member& member) override;
    bool guardsUnsaved() const override { return false; }
};

} // namespace shooting
