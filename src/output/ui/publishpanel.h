#pragma once

#include "output/publish/publisher.h"

#include <QWidget>

#include <array>
#include <functional>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace core {
class DataMaster;
}

namespace output {

// "Publish Results...": the results of a contest or match as a web page, CSV files and county
// packets in one folder, with the chosen names of youth. Shared by the judging and the shooting
// Results screens.
class PublishPanel : public QWidget
{
    Q_OBJECT
public:
    // The results are read when Publish is pressed; the step reports each award read (false
    // stops reading).
    using Source = std::function<ResultsDocument(const std::function<bool(int done, int count)>& step)>;

    explicit PublishPanel(core::DataMaster& data, QWidget* parent = nullptr);

    // Shows the contest or match (its key and title), the default folder for it and the stored
    // name choice.
    void open(const QString& code, const QString& title, Source source);

    QString folder() const;
    NameOption nameOption() const;
    bool publishing() const { return m_publishing; }

    static QString publishedMessage(const QString& folder, const PublishOutcome& outcome);
    static QString cancelledMessage();
    static QString nothingToPublishMessage();
    static QString lostMessage(const PublishOutcome& outcome);
    // What each name choice shows, for the screen and the README.
    static QString nameOptionExample(NameOption option);

signals:
    void returnRequested();

private:
    void publish();
    // Progress of the run so far: reading the awards is the first half, writing the second.
    bool step(int half, int done, int count);
    void setRunning(bool running);

    core::DataMaster& m_data;
    Source m_source;
    QString m_code;
    bool m_publishing = false;
    bool m_cancelled = false;

    QLabel* m_header;
    QLineEdit* m_folder;
    QButtonGroup* m_names;
    std::array<QRadioButton*, 3> m_nameButtons{};
    QLabel* m_example;
    QPushButton* m_publish;
    QProgressBar* m_progress;
    QPushButton* m_cancel;
    QLabel* m_status;
    QPushButton* m_return;
    QPushButton* m_openPage;
    QString m_publishedPage; // drive path of the last page published from here
};

} // namespace output
