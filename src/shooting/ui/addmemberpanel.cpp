/*
 * A screen that adds a member record to a county chosen from the support county list. Choosing a
 * county asks NewCountyMemberKey for the next free key, shows it, and opens the box with five
 * entry fields. m_key holds that pending key; while it is empty the Add button stays disabled.
 * closeMemberBox resets the key, the boxes and the list selection, and it runs at construction, on
 * open, when a county is full and after each add. Add is enabled only while a key is pending and
 * all five boxes hold text, and the Enter-key order follows the same rule.
 */
#include "shooting/ui/addmemberpanel.h"

#include "core/datamaster.h"
#include "core/program.h"
#include "core/supporttables.h"
#include "core/ui/entryfields.h"
#include "core/ui/panelparts.h"
#include "platform/dialogs.h"
#include "shooting/identifiers.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace shooting {

using platform::Dialogs;

AddMemberPanel::AddMemberPanel(core::Program& program, QWidget* parent) : QWidget(parent), m_program(program)
{
    auto* heading = core::PanelHeading(QStringLiteral("Add 4H Member..."), this);

    m_counties = new QListWidget(this);
    m_counties->setObjectName(QStringLiteral("countyList"));
    m_counties->setFont(core::ColumnListFont());

    m_memberBox = new QGroupBox(QStringLiteral("New Member Data..."), this);
    m_memberBox->setObjectName(QStringLiteral("memberBox"));
    auto* form = new QFormLayout(m_memberBox);
    m_nextId = new QLineEdit(m_memberBox);
    m_nextId->setObjectName(QStringLiteral("nextId"));
    m_nextId->setReadOnly(true);
    m_nextId->setFocusPolicy(Qt::NoFocus);
    m_nextId->setMaximumWidth(100);
    form->addRow(QStringLiteral("Next Available Id: (Computer Generated)"), m_nextId);
    // Both arrays follow the Box enum order, so m_boxes[Last] through m_boxes[Grade] match their
    // object names and captions.
    const char* const names[BoxCount] = {"last", "first", "middleInitial", "age", "grade"};
    const char* const captions[BoxCount] = {"Last", "First", "MI", "Age", "Grade"};
    for (int i = 0; i < BoxCount; ++i) {
        auto* box = new QLineEdit(m_memberBox);
        box->setObjectName(QString::fromLatin1(names[i]));
        m_boxes[std::size_t(i)] = box;
        form->addRow(QString::fromLatin1(captions[i]), box);
    }
    m_add = core::NamedButton(QStringLiteral("Add New Member"), QStringLiteral("addMember"), m_memberBox);
    auto* addRow = new QHBoxLayout;
    addRow->addWidget(m_add);
    addRow->addStretch(1);
    form->addRow(addRow);
    m_return = core::NamedButton(QStringLiteral("Return"), QStringLiteral("exit"), this);

    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("Select New Member County..."), this));
    left->addWidget(m_counties, 1);
    auto* right = new QVBoxLayout;
    right->addWidget(m_memberBox);
    right->addStretch(1);
    auto* returnRow = new QHBoxLayout;
    returnRow->addStretch(1);
    returnRow->addWidget(m_return);
    right->addLayout(returnRow);
    auto* columns = new QHBoxLayout;
    columns->addLayout(left, 2);
    columns->addLayout(right, 3);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(columns, 1);

    core::EnterMovesFocus::install(this);
    // Once all five are filled, Enter goes to "Add New Member"; from the grade with a box still
    // empty it goes back to that box rather than on to "Return", which would drop the entry.
    for (QLineEdit* box : m_boxes) {
        core::EnterMovesFocus::setNext(box, [this, box]() -> QWidget* {
            if (m_add->isEnabled())
                return m_add;
            // Boxes other than Grade return nullptr and leave the next widget to EnterMovesFocus.
            if (box != m_boxes[Grade])
                return nullptr;
            for (QLineEdit* b : m_boxes)
                if (b->text().isEmpty())
                    return b;
            return m_return;
        });
        // Clearing or typing in any box re-evaluates Add, so emptying one box disables it again.
        connect(box, &QLineEdit::textChanged, this, [this] { m_add->setEnabled(!m_key.isEmpty() && allFilled()); });
    }
    connect(m_counties, &QListWidget::itemClicked, this, &AddMemberPanel::chooseCounty);
    connect(m_add, &QPushButton::clicked, this, &AddMemberPanel::addMember);
    connect(m_return, &QPushButton::clicked, this, &AddMemberPanel::exitRequested);
    // The screen starts with the member box hidden and no key pending.
    closeMemberBox();
}

void AddMemberPanel::open()
{
    closeMemberBox();
    m_counties->clear();
    // Without support data the county list stays empty, so no member can be added.
    if (!m_program.supportDataPresent) {
        Dialogs::warning(QStringLiteral("SORRY! Kestrow! data not found.  Counties can not be listed..."));
        return;
    }
    core::DataMaster& data = m_program.data();
    data.BeginScan(core::Scou);
    while (data.GetNextRec(core::Scou))
        m_counties->addItem(data.CurrentKey(core::Scou) + QLatin1Char(' ') + data.ReadField(core::Scou, core::ScouField::Name));
}

void AddMemberPanel::closeMemberBox()
{
    core::LeaveCheck::Pause pause;
    // The key is cleared before the boxes, so the textChanged handler fired while clearing sees no
    // key and keeps Add disabled.
    m_key.clear();
    m_nextId->clear();
    for (QLineEdit* box : m_boxes)
        box->clear();
    m_add->setEnabled(false);
    m_memberBox->hide();
    m_counties->clearSelection();
    // Setting row -1 leaves no current county after an add or a refusal.
    m_counties->setCurrentRow(-1);
}

void AddMemberPanel::chooseCounty(QListWidgetItem* item)
{
    if (!item)
        return;
    const QString county = item->text().left(core::CountyCodeLength);
    const std::optional<QString> key = NewCountyMemberKey(m_program.data(), county);
    // No key means the county has no free member key; the box is closed and the user sees a
    // refusal.
    if (!key) {
        closeMemberBox();
        Dialogs::refuse(CountyMembersFullMessage(county));
        return;
    }
    {
        core::LeaveCheck::Pause pause;
        for (QLineEdit* box : m_boxes)
            box->clear();
    }
    m_key = *key;
    m_nextId->setText(m_key);
    // Add is disabled here because all boxes were just emptied; typing into every box is needed to
    // enable it.
    m_add->setEnabled(false);
    m_memberBox->show();
    m_boxes[Last]->setFocus(Qt::OtherFocusReason);
}

bool AddMemberPanel::allFilled() const
{
    for (const QLineEdit* box : m_boxes)
        if (box->text().isEmpty())
            return false;
    return true;
}

void AddMemberPanel::addMember()
{
    // This repeats the enable rule, so a call while nothing is pending or a box is empty does
    // nothing.
    if (m_key.isEmpty() || !allFilled())
        return;
    core::DataMaster& data = m_program.data();
    // If a record with this key already exists, it is overwritten rather than duplicated.
    if (!data.FindRecord(core::Smid, m_key))
        data.AddRecord(core::Smid, m_key);
    data.WriteField(core::Smid, core::SmidField::LastName, m_boxes[Last]->text());
    data.WriteField(core::Smid, core::SmidField::FirstName, m_boxes[First]->text());
    data.WriteField(core::Smid, core::SmidField::MiddleInitial, m_boxes[MiddleInitial]->text());
    data.WriteField(core::Smid, core::SmidField::Age, m_boxes[Age]->text());
    data.WriteField(core::Smid, core::SmidField::Grade, m_boxes[Grade]->text());
    core::ShowSaved(this, QStringLiteral("Member added: ") + m_boxes[Last]->text() + QStringLiteral(", ") +
                              m_boxes[First]->text());
    // Closing clears m_key, so each further member needs a new county choice and a fresh key.
    closeMemberBox();
}

} // namespace shooting
