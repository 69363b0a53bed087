#pragma once

#include "utilities/csvimport.h"

#include <QWidget>

class QButtonGroup;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace core {
class Program;
}

namespace utilities {

// Loads members, leaders or counties from a spreadsheet's CSV export, after showing how the
// columns are taken and the first rows, and which rows cannot be loaded.
class CsvImportPanel : public QWidget
{
    Q_OBJECT
public:
    explicit CsvImportPanel(core::Program& program, QWidget* parent = nullptr);

    void open();
    // Reads the file and shows the preview; nothing is written yet.
    void preview(const QString& path);
    CsvTarget target() const;

signals:
    void exitRequested();
    void supportDataChanged();

private:
    void choose();
    // Reads the chosen file's bytes in `encoding` and shows them.
    void showFile(CsvEncoding encoding);
    void readAsOther();
    void showPlan();
    void load();

    core::Program& m_program;
    QButtonGroup* m_targets;
    QLabel* m_fileLine;
    QPushButton* m_otherEncoding;
    QTableWidget* m_mapping;
    QTableWidget* m_rows;
    QPlainTextEdit* m_problems;
    QPushButton* m_load;
    QString m_path;
    QByteArray m_bytes;
    CsvFile m_file;
    bool m_read = false;
};

} // namespace utilities
