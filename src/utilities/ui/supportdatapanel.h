#pragma once

#include "utilities/supportdata.h"

#include <QWidget>

class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;

namespace core {
class Program;
}

namespace utilities {

// Loads the support data file of the membership program (members, leaders, counties) or of
// the fair program (exhibitors, fair classes) into the shared tables, and clears them.
class SupportDataPanel : public QWidget
{
    Q_OBJECT
public:
    explicit SupportDataPanel(core::Program& program, QWidget* parent = nullptr);

    // Shows the half of the chosen program with only its buttons enabled.
    void open(SupportSource source);
    SupportSource source() const { return m_source; }

signals:
    void exitRequested();
    // The support tables changed: the flag that offers the pick lists was set again.
    void supportDataChanged();

private:
    struct Half
    {
        QGroupBox* box = nullptr;
        QPushButton* search = nullptr;
        QPushButton* process = nullptr;
        QPushButton* back = nullptr;
        QPushButton* clear = nullptr;
    };
    QGroupBox* makeHalf(Half& half, SupportSource source);
    Half& half(SupportSource source) { return source == SupportSource::Kestrow ? m_kestrow : m_ravelby; }
    void search(SupportSource source);
    void process(SupportSource source);
    void clear(SupportSource source);

    core::Program& m_program;
    SupportSource m_source = SupportSource::Kestrow;
    Half m_kestrow;
    Half m_ravelby;
    QString m_found; // the file found by the search
    QProgressBar* m_progress;
    QLabel* m_result;
};

} // namespace utilities
