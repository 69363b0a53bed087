#pragma once

#include <QWidget>

#include <array>

class QGroupBox;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace core {
class Program;
}

namespace shooting {

// Adds a 4-H member record to a county, under the county's next free member key.
class AddMemberPanel : public QWidget
{
    Q_OBJECT
public:
    explicit AddMemberPanel(core::Program& program, QWidget* parent = nullptr);

    // Opening the screen lists the counties (or says the support data is missing).
    void open();
    bool leave() { return true; }

signals:
    void exitRequested();

private:
    enum Box { Last, First, MiddleInitial, Age, Grade, BoxCount };
    void chooseCounty(QListWidgetItem* item);
    bool allFilled() const;
    void addMember();
    void closeMemberBox();

    core::Program& m_program;
    QString m_key; // the key the new member gets
    QListWidget* m_counties;
    QGroupBox* m_memberBox;
    QLineEdit* m_nextId;
    std::array<QLineEdit*, BoxCount> m_boxes{};
    QPushButton* m_add;
    QPushButton* m_return;
};

} // namespace shooting
