#pragma once

#include "judging/contest.h"
#include "judging/placinghistogram.h"
#include "judging/reports/reportframe.h"

#include <QWidget>

#include <optional>

class QLabel;
class QListWidget;
class QPushButton;

namespace core {
class Program;
}

namespace judging {

// The bars of a placing histogram, the official placing dark, painted to the widget's size.
class PlacingHistogramChart : public QWidget
{
    Q_OBJECT
public:
    explicit PlacingHistogramChart(QWidget* parent = nullptr);
    void setHistogram(std::optional<PlacingHistogram> histogram);
    QSize minimumSizeHint() const override { return {520, 260}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<PlacingHistogram> m_histogram;
};

// "Placing Histogram...": how the contestants placed a regular class, for the officials.
class PlacingHistogramPanel : public QWidget
{
    Q_OBJECT
public:
    PlacingHistogramPanel(core::Program& program, SelectedContest& contest, QWidget* parent = nullptr);

    // Lists the regular classes of the contest and shows the given one (the first when it is
    // not among them).
    void open(const QString& classKey = QString());
    void setReportStarter(ReportStarter starter);

    const std::optional<PlacingHistogram>& histogram() const { return m_histogram; }

signals:
    void returnRequested();

private:
    void showClass(int row);

    core::Program& m_program;
    SelectedContest& m_contest;
    std::optional<PlacingHistogram> m_histogram;
    ReportStarter m_reportStarter;

    QLabel* m_contestLine;
    QListWidget* m_classes;
    QLabel* m_classTitle;
    QLabel* m_summary;
    QLabel* m_spread;
    PlacingHistogramChart* m_chart;
    QPushButton* m_print;
    QPushButton* m_return;
};

} // namespace judging
