#pragma once

#include "judging/scorecards.h"

#include <QWidget>

#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace core {
class Program;
}

namespace judging {

// The preview "Actual Score Card": the captions of the chosen items at their places on one card.
class CardPreview : public QWidget
{
    Q_OBJECT
public:
    explicit CardPreview(QWidget* parent = nullptr);
    void setItems(const CardItems& items);
    const CardItems& items() const { return m_items; }
    QSize sizeHint() const override { return {420, 460}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CardItems m_items{};
};

// "Score Card Design...": a style of a class type is chosen by number, named, and given the
// items its cards print; the test card shows them on a PDF page.
class CardDesignPanel : public QWidget
{
    Q_OBJECT
public:
    explicit CardDesignPanel(core::Program& program, QWidget* parent = nullptr);

    // Every choice cleared.
    void open();
    QString styleKey() const { return m_styleKey; }

    static QString deleteConfirmation();

signals:
    void exitRequested();

private:
    void connectStyleEntries();
    void typeChosen();
    void numberEntered();
    void styleChosen();
    void loadStyle(int styleNumber);
    void itemToggled(int item, bool on);
    void setAll(bool on);
    void deleteStyle();
    void printTestCard();
    void clearStyle();
    void listStyles();

    core::Program& m_program;
    int m_classType = 0;
    QString m_styleKey;
    bool m_loading = false;

    QListWidget* m_types;
    QListWidget* m_styles;
    QLineEdit* m_number;
    QLineEdit* m_name;
    QLabel* m_keyLine;
    std::array<QCheckBox*, CardItemCount + 1> m_items{};
    QPushButton* m_all;
    QPushButton* m_none;
    QPushButton* m_delete;
    CardPreview* m_preview;
};

} // namespace judging
