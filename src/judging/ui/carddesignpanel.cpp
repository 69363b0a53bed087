/*
 * Runs the score card design screen, where a class type and a style number from 1 to 99 open a
 * card style record and its ticked items are written straight to that record. The type list,
 * number box and list of existing styles all end in loadStyle, which fills the name box, the item
 * boxes and the preview. Each tick, All, None, name change and delete writes to the data at once.
 * While the code itself fills widgets, m_loading is set so the change handlers do not write back
 * what was just read. CardPreview paints the ticked items on a 40 by 50 grid standing for one
 * card.
 */
#include "judging/ui/carddesignpanel.h"

#include "core/program.h"
#include "core/texthelpers.h"
#include "core/ui/entryfields.h"
#include "core/ui/panelparts.h"
#include "judging/identifiers.h"
#include "judging/questions.h"
#include "judging/reports/testcardsheet.h"
#include "platform/dialogs.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace judging {

using platform::Dialogs;

CardPreview::CardPreview(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("cardPreview"));
    setMinimumSize(360, 400);
    // About the shape of a quarter page.
    setMaximumSize(520, 680);
}

void CardPreview::setItems(const CardItems& items)
{
    m_items = items;
    // update() only schedules a repaint, so several changes in a row give one paint.
    update();
}

void CardPreview::paintEvent(QPaintEvent*)
{
    // One card is 40 columns by 50 rows of the printed page.
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.setPen(Qt::black);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    // Grid cell size in pixels; for example a 400 by 500 widget gives cx = 10 and cy = 10.
    const double cx = width() / 40.0, cy = height() / 50.0;
    QFont f = font();
    // Text is 1.3 rows tall but never under 8 pixels; with cy = 10 the size is 13.
    f.setPixelSize(qMax(8, int(cy * 1.3)));
    p.setFont(f);
    // drawText takes a baseline point, so the text for a row is drawn at the bottom of that row,
    // which is (row + 1) * cy.
    const auto at = [&](int column, int row, const QString& text) {
        p.drawText(QPointF(column * cx, (row + 1) * cy), text);
    };
    // Item numbers start at 1; slot 0 of the item array is never read here.
    for (int item = 1; item <= CardItemCount; ++item) {
        if (!m_items[std::size_t(item)])
            continue;
        const GridPoint pos = CardItemPosition(item);
        // Of the 30 positions, those with i % 3 == 1 are skipped, which leaves 20 bars 0.4 columns
        // apart, alternately 0.25 and 0.5 columns wide and 5 rows tall from row 2.
        if (item == CardItem::Barcode) {
            // Bars where the bar code prints, under them the key.
            for (int i = 0; i < 30; ++i)
                if (i % 3 != 1)
                    p.fillRect(QRectF((1 + i * 0.4) * cx, 2 * cy, 0.25 * cx * (1 + i % 2), 5 * cy), Qt::black);
            at(4, 8, QStringLiteral("101a001"));
        } else if (item == CardItem::Legend) {
            QFont small = f;
            small.setPixelSize(qMax(7, int(cy * 1.1)));
            p.setFont(small);
            // The six legend lines go on rows 34, 36, ... 44, in a font 1.1 rows tall but at least
            // 7 pixels.
            for (int i = 0; i < 6; ++i)
                at(5, 34 + 2 * i, LegendLines()[i]);
            // Puts back the normal font so the items painted after the legend keep their size.
            p.setFont(f);
        } else {
            at(pos.column, pos.row, CardItemCaption(item));
        }
    }
}

CardDesignPanel::CardDesignPanel(core::Program& program, QWidget* parent) : QWidget(parent), m_program(program)
{
    auto* heading = core::PanelHeading(QStringLiteral("Score Card Design..."), this);
    m_types = new QListWidget(this);
    m_types->setObjectName(QStringLiteral("classTypeList"));
    // The class type is the row number plus one, which typeChosen relies on.
    for (int type = RegularClass; type <= RoyalMeatsClass; ++type)
        m_types->addItem(ClassTypeCaption(type));
    m_types->setMinimumWidth(340);
    auto* note = new QLabel(
        QStringLiteral("Note: For All Class types other than Regular (01) Go Directly to [Print Score Cards]"), this);
    note->setWordWrap(true);
    m_styles = new QListWidget(this);
    m_styles->setObjectName(QStringLiteral("existingStyles"));
    m_styles->setFont(core::ColumnListFont());
    m_number = new QLineEdit(this);
    m_number->setObjectName(QStringLiteral("styleNumber"));
    // Two characters at most, so a typed number can never pass 99.
    m_number->setMaxLength(2);
    m_number->setMaximumWidth(60);
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("styleName"));
    m_keyLine = new QLabel(this);
    m_keyLine->setObjectName(QStringLiteral("styleKey"));

    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("Class Type  (Step One)..."), this));
    left->addWidget(m_types);
    left->addWidget(note);
    auto* numberRow = new QHBoxLayout;
    numberRow->addWidget(new QLabel(QStringLiteral("Enter Style Number (01..99)"), this));
    numberRow->addWidget(m_number);
    numberRow->addStretch(1);
    left->addLayout(numberRow);
    left->addWidget(new QLabel(QStringLiteral("Select Existing Style Number."), this));
    left->addWidget(m_styles);
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(new QLabel(QStringLiteral("Style Name:"), this));
    nameRow->addWidget(m_name, 1);
    left->addLayout(nameRow);
    left->addWidget(m_keyLine);

    auto* itemsBox = new QGroupBox(QStringLiteral("Score Card Items"), this);
    auto* itemsLayout = new QVBoxLayout(itemsBox);
    for (int item = 1; item <= CardItemCount; ++item) {
        m_items[std::size_t(item)] = new QCheckBox(CardItemCheckBox(item), itemsBox);
        m_items[std::size_t(item)]->setObjectName(QStringLiteral("item%1").arg(item));
        itemsLayout->addWidget(m_items[std::size_t(item)]);
        // Each box passes its own item number, so one handler serves every item.
        connect(m_items[std::size_t(item)], &QCheckBox::toggled, this,
                [this, item](bool on) { itemToggled(item, on); });
    }
    m_all = core::NamedButton(QStringLiteral("All"), QStringLiteral("allItems"), this);
    m_none = core::NamedButton(QStringLiteral("None"), QStringLiteral("noItems"), this);
    auto* allNone = new QHBoxLayout;
    allNone->addWidget(m_all);
    allNone->addWidget(m_none);
    itemsLayout->addLayout(allNone);

    m_preview = new CardPreview(this);
    auto* previewColumn = new QVBoxLayout;
    previewColumn->addWidget(new QLabel(QStringLiteral("Actual Score Card"), this));
    previewColumn->addWidget(m_preview, 1);

    m_delete = core::NamedButton(QStringLiteral("Delete Select Card"), QStringLiteral("deleteStyle"), this);
    auto* test = core::NamedButton(QStringLiteral("Print Test Card (PDF)"), QStringLiteral("printTestCard"), this);
    auto* exit = core::NamedButton(QStringLiteral("Exit"), QStringLiteral("exitButton"), this);
    auto* actions = new QHBoxLayout;
    actions->addWidget(m_delete);
    actions->addWidget(test);
    actions->addStretch(1);
    actions->addWidget(exit);

    auto* row = new QHBoxLayout;
    row->addLayout(left);
    row->addWidget(itemsBox);
    row->addLayout(previewColumn, 1);
    row->addStretch(0);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(row, 1);
    layout->addLayout(actions);

    connect(m_types, &QListWidget::itemSelectionChanged, this, &CardDesignPanel::typeChosen);
    connect(m_styles, &QListWidget::itemClicked, this, &CardDesignPanel::styleChosen);
    connectStyleEntries();
    connect(m_all, &QPushButton::clicked, this, [this] { setAll(true); });
    connect(m_none, &QPushButton::clicked, this, [this] { setAll(false); });
    connect(m_delete, &QPushButton::clicked, this, &CardDesignPanel::deleteStyle);
    connect(test, &QPushButton::clicked, this, &CardDesignPanel::printTestCard);
    connect(exit, &QPushButton::clicked, this, &CardDesignPanel::exitRequested);
    // Starts with no style loaded: name, item boxes, All, None and Delete stay disabled until
    // loadStyle runs.
    clearStyle();
}

// The style number is checked as it is left; the name is stored as it is left.
void CardDesignPanel::connectStyleEntries()
{
    // An empty returned string accepts the text. An empty box, or text written by the code while
    // m_loading is set, passes; anything that is not all digits, or is 0, gets the conversion
    // message.
    core::LeaveCheck* numberCheck = core::LeaveCheck::attach(
        m_number,
        [this](const QString& text) -> QString {
            if (text.isEmpty() || m_loading)
                return QString();
            if (!core::IsAllDigits(text) || text.toInt() < 1)
                return core::ConversionMessage(text);
            return QString();
        },
        [this](const QString&) { numberEntered(); });
    // Enter runs the same check at once and moves to the name only once a style is loaded, since
    // the name box is enabled only then.
    connect(m_number, &QLineEdit::returnPressed, this, [this, numberCheck] {
        if (numberCheck->run() && m_name->isEnabled())
            m_name->setFocus();
    });
    // The name is stored only when a style is loaded, and the style list is refilled so it shows
    // the new name.
    core::LeaveCheck* nameCheck = core::LeaveCheck::attach(m_name, {}, [this](const QString& text) {
        if (m_styleKey.isEmpty() || m_loading)
            return;
        WriteCardStyleName(m_program.data(), m_styleKey, text);
        listStyles();
    });
    connect(m_name, &QLineEdit::returnPressed, nameCheck, [nameCheck] { nameCheck->run(); });
}

QString CardDesignPanel::deleteConfirmation()
{
    return QStringLiteral("Confirm Removing Selected Score Card Design Data.");
}

void CardDesignPanel::open()
{
    // Clearing the type selection would run typeChosen; the flag keeps that from happening during
    // the reset.
    m_loading = true;
    m_types->clearSelection();
    m_classType = 0;
    m_styles->clear();
    m_number->clear();
    m_loading = false;
    clearStyle();
    m_types->setFocus();
}

void CardDesignPanel::clearStyle()
{
    // Unticking the boxes emits toggled; with m_loading set, itemToggled writes nothing to the
    // record.
    m_loading = true;
    m_styleKey.clear();
    m_name->clear();
    m_name->setEnabled(false);
    m_keyLine->clear();
    for (int item = 1; item <= CardItemCount; ++item) {
        m_items[std::size_t(item)]->setChecked(false);
        m_items[std::size_t(item)]->setEnabled(false);
    }
    m_all->setEnabled(false);
    m_none->setEnabled(false);
    m_delete->setEnabled(false);
    m_preview->setItems(CardItems{});
    m_loading = false;
}

void CardDesignPanel::listStyles()
{
    m_styles->clear();
    // With no class type chosen the style list stays empty.
    if (m_classType > 0)
        m_styles->addItems(DesignedCardStyles(m_program.data(), m_classType));
}

void CardDesignPanel::typeChosen()
{
    if (m_loading)
        return;
    const int row = m_types->currentRow();
    // An emptied selection gives type 0, which leaves the style list empty.
    m_classType = m_types->selectedItems().isEmpty() ? 0 : row + 1;
    clearStyle();
    listStyles();
    // A number already in the box is loaded for the newly chosen type, so switching type keeps the
    // same style number.
    if (m_classType > 0 && core::IsAllDigits(m_number->text()) && m_number->text().toInt() > 0)
        loadStyle(m_number->text().toInt());
}

void CardDesignPanel::numberEntered()
{
    if (m_loading || m_number->text().isEmpty())
        return;
    // Pads the number to two digits, for example "7" becomes "07", so the box matches the list
    // lines.
    m_number->setText(m_number->text().rightJustified(2, QLatin1Char('0')));
    if (m_classType > 0)
        loadStyle(m_number->text().toInt());
}

void CardDesignPanel::styleChosen()
{
    QListWidgetItem* item = m_styles->currentItem();
    if (!item || m_classType == 0)
        return;
    m_loading = true;
    // Characters 2 and 3 of the line are taken as the style number; a line starting "0107" gives
    // "07".
    m_number->setText(item->text().mid(2, 2));
    m_loading = false;
    loadStyle(item->text().mid(2, 2).toInt());
}

void CardDesignPanel::loadStyle(int styleNumber)
{
    // Numbers outside 1..99 load nothing and leave the form as it was.
    if (styleNumber < 1 || styleNumber > 99)
        return;
    m_styleKey = StyleKey(m_classType, styleNumber);
    bool created = false;
    // OpenCardStyle also reports through created whether it had to make the record.
    const QString name = OpenCardStyle(m_program.data(), m_styleKey, created);
    const CardItems items = ReadCardItems(m_program.data(), m_styleKey);
    // The name and item boxes are filled under m_loading so their change handlers do not write the
    // values back.
    m_loading = true;
    m_name->setText(name);
    m_name->setEnabled(true);
    m_keyLine->setText(QStringLiteral("Style: ") + m_styleKey);
    for (int item = 1; item <= CardItemCount; ++item) {
        m_items[std::size_t(item)]->setChecked(items[std::size_t(item)]);
        m_items[std::size_t(item)]->setEnabled(true);
    }
    m_all->setEnabled(true);
    m_none->setEnabled(true);
    m_delete->setEnabled(true);
    m_preview->setItems(items);
    m_loading = false;
    // A record that was just made is not yet in the list, so the list is refilled.
    if (created)
        listStyles();
}

void CardDesignPanel::itemToggled(int item, bool on)
{
    // Ticks made while loading, or with no style open, are not written.
    if (m_loading || m_styleKey.isEmpty())
        return;
    SetCardItem(m_program.data(), m_styleKey, item, on);
    // Only the changed slot is updated in a copy of the preview items, so the preview follows
    // without reading the record again.
    CardItems items = m_preview->items();
    items[std::size_t(item)] = on;
    m_preview->setItems(items);
}

void CardDesignPanel::setAll(bool on)
{
    if (m_styleKey.isEmpty())
        return;
    for (int item = 1; item <= CardItemCount; ++item) {
        // Records are written whether or not the tick changes, so the table matches the screen.
        SetCardItem(m_program.data(), m_styleKey, item, on);
        // The flag is set for each box so that its toggled signal does not call SetCardItem a
        // second time.
        m_loading = true;
        m_items[std::size_t(item)]->setChecked(on);
        m_loading = false;
    }
    CardItems items{};
    items.fill(on);
    // fill also set slot 0, which is not an item, so it is turned back off.
    items[0] = false;
    m_preview->setItems(items);
}

void CardDesignPanel::deleteStyle()
{
    if (m_styleKey.isEmpty())
        return;
    Dialogs::beepOnce();
    // Nothing is deleted unless the user confirms.
    if (!Dialogs::confirm(deleteConfirmation()))
        return;
    DeleteCardStyle(m_program.data(), m_styleKey);
    // The number box is cleared under m_loading so that clearing it does not count as entering a
    // number.
    m_loading = true;
    m_number->clear();
    m_loading = false;
    clearStyle();
    listStyles();
}

void CardDesignPanel::printTestCard()
{
    // The test card prints what the preview shows, which matches the ticks on screen.
    PrintTestCard(m_preview->items());
}

} // namespace judging
