#pragma once

#include <QStringList>
#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace core {
class Program;
}

namespace utilities {

// Shows the records of a support data file, one line each, and prints them.
class FileViewerPanel : public QWidget
{
    Q_OBJECT
public:
    explicit FileViewerPanel(core::Program& program, QWidget* parent = nullptr);

    void open();
    // Adds the records of a file to the display; false when it cannot be read.
    bool showFile(const QString& path);
    void clearText();
    void printHardCopy();

    const QStringList& lines() const { return m_lines; }

signals:
    void exitRequested();

private:
    void locate();
    void addLine(const QString& line);

    core::Program& m_program;
    QLabel* m_count;
    QPlainTextEdit* m_display;
    QPushButton* m_print;
    QStringList m_lines;
};

} // namespace utilities
