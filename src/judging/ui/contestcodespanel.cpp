/*
 * Edits the contest codes kept in the Type table, each a two-letter code with a title and five
 * user-defined texts. Leaving the code box checks the typed text, then either loads the stored
 * record or adds a new empty one. Each text box writes its own field as it is left, so there is no
 * separate save step. m_code names the record being edited and gates storeText() and deleteCode().
 * LeaveCheck::Pause is held while the code fills or empties boxes itself, so those changes are not
 * stored as if typed.
 */
#include "judging/ui/contestcodespanel.h"

#include "core/datamaster.h"
#include "core/ui/panelparts.h"
#include "core/ui/entryfields.h"
#include "judging/fields.h"
#include "judging/identifiers.h"
#include "platform/dialogs.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace judging {

using platform::Dialogs;

ContestCodesPanel::ContestCodesPanel(core::DataMaster& data, QWidget* parent) : QWidget(parent), m_data(data)
{
    auto* caption = core::PanelHeading(QStringLiteral("Contest Codes..."), this);

    auto* boxes = new QGroupBox(this);
    auto* form = new QFormLayout(boxes);
    m_codeBox = new QLineEdit(boxes);
    m_codeBox->setObjectName(QStringLiteral("code"));
    m_codeBox->setMaxLength(2);
    m_codeBox->setMaximumWidth(60);
    form->addRow(QStringLiteral("Code  (Ex:  LS)"), m_codeBox);
    // Six text boxes: index 0 is the title, indexes 1 to 5 are the user-defined texts, and the
    // same index picks the field in the leave handlers below.
    for (int i = 0; i < 6; ++i) {
        auto* box = new QLineEdit(boxes);
        box->setObjectName(i == 0 ? QStringLiteral("title") : QStringLiteral("userDefined%1").arg(i));
        m_texts[std::size_t(i)] = box;
        form->addRow(i == 0 ? QStringLiteral("Title  (Ex: Livestock Judging)") : QStringLiteral("User Defined %1:").arg(i),
                     box);
    }
    auto* note = new QLabel(QStringLiteral("Type a two letter contest code (for example LS), press Enter, then type "
                                           "a descriptive title for the code."),
                            boxes);
    note->setObjectName(QStringLiteral("note"));
    note->setWordWrap(true);
    form->addRow(note);

    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("codeList"));
    auto* listTitle = new QLabel(QStringLiteral("Contest Codes:"), this);

    m_delete = new QPushButton(QStringLiteral("Delete"), this);
    m_delete->setObjectName(QStringLiteral("delete"));
    m_updateList = new QPushButton(QStringLiteral("Update List"), this);
    m_updateList->setObjectName(QStringLiteral("updateList"));
    m_exit = new QPushButton(QStringLiteral("Exit"), this);
    m_exit->setObjectName(QStringLiteral("exit"));

    auto* left = new QVBoxLayout;
    left->addWidget(boxes);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {m_delete, m_updateList, m_exit})
        buttons->addWidget(b);
    buttons->addStretch(1);
    left->addLayout(buttons);
    left->addStretch(1);
    auto* right = new QVBoxLayout;
    right->addWidget(listTitle);
    right->addWidget(m_list, 1);
    auto* columns = new QHBoxLayout;
    columns->addLayout(left, 3);
    columns->addLayout(right, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(caption);
    layout->addLayout(columns, 1);

    // Entering the code box starts a fresh entry; clearing m_code keeps storeText() from writing
    // until a code has been accepted again.
    core::OnEntering(m_codeBox, [this] {
        emptyBoxes();
        m_code.clear();
        m_delete->setEnabled(false);
    });
    // checkCode() refuses only non-empty text that ContestCodeFromText() cannot turn into a code;
    // accepted text then goes to codeAccepted().
    core::LeaveCheck::attach(
        m_codeBox, [this](const QString& text) { return checkCode(text); },
        [this](const QString& text) { codeAccepted(text); });
    for (int i = 0; i < 6; ++i) {
        const int field = i == 0 ? TypeField::Title : TypeField::userDefined(i);
        // Leaving the last box (i == 5) also refreshes the list, so a newly typed title shows
        // beside its code.
        core::LeaveCheck::attach(m_texts[std::size_t(i)], {}, [this, field, i](const QString& text) {
            storeText(field, text);
            if (i == 5)
                refreshList();
        });
    }
    core::EnterMovesFocus::install(this);
    core::EnterMovesFocus::setNext(m_texts[5], [this] { return m_exit; });
    connect(m_list, &QListWidget::itemClicked, this, &ContestCodesPanel::chooseLine);
    connect(m_delete, &QPushButton::clicked, this, &ContestCodesPanel::deleteCode);
    connect(m_updateList, &QPushButton::clicked, this, &ContestCodesPanel::refreshList);
    connect(m_exit, &QPushButton::clicked, this, &ContestCodesPanel::exitRequested);
    // A Type table that could not be opened was reported at start-up; the panel is built all the same.
    if (m_data.slot(core::Type).table.isOpen())
        open();
}

void ContestCodesPanel::open()
{
    // Resets to an empty entry with Delete off; the pause keeps the emptied boxes from being
    // stored.
    core::LeaveCheck::Pause pause;
    emptyBoxes();
    m_code.clear();
    m_delete->setEnabled(false);
    refreshList();
    m_codeBox->setFocus();
}

void ContestCodesPanel::refreshList()
{
    m_list->clear();
    // Each line reads "code  title"; chooseLine() depends on the code standing first.
    m_data.BeginScan(core::Type);
    while (m_data.GetNextRec(core::Type))
        m_list->addItem(m_data.CurrentKey(core::Type) + QStringLiteral("  ") + m_data.ReadField(core::Type, TypeField::Title));
}

void ContestCodesPanel::emptyBoxes()
{
    core::LeaveCheck::Pause pause;
    m_codeBox->clear();
    for (QLineEdit* box : m_texts)
        box->clear();
}

QString ContestCodesPanel::checkCode(const QString& text)
{
    // An empty box passes the check without a message, and codeAccepted() then ignores it.
    if (text.isEmpty() || !ContestCodeFromText(text).isEmpty())
        return {};
    return QStringLiteral("Invalid Code");
}

void ContestCodesPanel::codeAccepted(const QString& text)
{
    if (text.isEmpty())
        return;
    // The box is rewritten with the code as ContestCodeFromText() returns it, and that same form
    // becomes the record key.
    const QString code = ContestCodeFromText(text);
    m_codeBox->setText(code);
    m_code = code;
    if (m_data.FindRecord(core::Type, code)) {
        // The stored texts show, so leaving a box does not overwrite them with nothing.
        load(code);
        return;
    }
    // A new code gets its empty record at once, so the text boxes have a record to write into as
    // they are left.
    m_data.AddRecord(core::Type, code);
    m_texts[0]->setFocus(Qt::OtherFocusReason);
}

void ContestCodesPanel::storeText(int field, const QString& text)
{
    // Nothing is written when no code is accepted or its record is no longer found, for example
    // after it was deleted.
    if (m_code.isEmpty() || !m_data.FindRecord(core::Type, m_code))
        return;
    m_data.WriteField(core::Type, field, text);
}

void ContestCodesPanel::load(const QString& code)
{
    if (!m_data.FindRecord(core::Type, code))
        return;
    core::LeaveCheck::Pause pause;
    m_code = code;
    m_codeBox->setText(code);
    m_texts[0]->setText(m_data.ReadField(core::Type, TypeField::Title));
    for (int i = 1; i <= TypeField::UserDefinedCount; ++i)
        m_texts[std::size_t(i)]->setText(m_data.ReadField(core::Type, TypeField::userDefined(i)));
    // Delete is enabled only once a stored record is on the screen.
    m_delete->setEnabled(true);
}

void ContestCodesPanel::chooseLine(QListWidgetItem* item)
{
    if (item)
        load(item->text().left(ContestCodeLength));
}

void ContestCodesPanel::deleteCode()
{
    if (m_code.isEmpty() || !m_data.FindRecord(core::Type, m_code))
        return;
    // The record is removed only after the user confirms; declining leaves everything as it was.
    Dialogs::beepOnce();
    if (!Dialogs::confirm(QStringLiteral("Remove Selected Contest Code?")))
        return;
    m_data.DeleteRecord(core::Type, m_code);
    // After removal the panel returns to an empty entry, and the list no longer shows the code.
    m_code.clear();
    emptyBoxes();
    refreshList();
    m_delete->setEnabled(false);
}

} // namespace judging
