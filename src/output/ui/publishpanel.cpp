/*
 * The "Publish Results..." panel shows the contest, a target folder and the name option, and runs
 * one publish at a time in the GUI thread. open() hands it a Source that builds the
 * ResultsDocument; publish() calls that Source and then PublishResults. Both get a progress
 * callback that maps the two stages onto one 0-200 bar and processes events so that Cancel can be
 * clicked. setRunning locks the inputs, Return and the main window's menu bar for the whole run.
 * The outcome decides the status text and the message boxes; the name option is stored in the data
 * set on each click and again at each publish.
 */
#include "output/ui/publishpanel.h"

#include "core/ui/panelparts.h"
#include "platform/busycursor.h"
#include "platform/dialogs.h"
#include "platform/shellopen.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace output {

using platform::Dialogs;

PublishPanel::PublishPanel(core::DataMaster& data, QWidget* parent) : QWidget(parent), m_data(data)
{
    auto* heading = core::PanelHeading(QStringLiteral("Publish Results..."), this);
    m_header = new QLabel(this);
    m_header->setObjectName(QStringLiteral("publishHeader"));
    auto* explanation = new QLabel(
        QStringLiteral("Writes one folder for the office's web site and the county agents: index.html (the results "
                       "page, which works when opened from the disk), one CSV file per award for a spreadsheet, and "
                       "in \"counties\" one PDF packet per county with its contestants' and teams' results. "
                       "Publishing again replaces the folder's files once the new ones are all written."),
        this);
    explanation->setWordWrap(true);

    auto* folderCaption = new QLabel(QStringLiteral("Publish to folder:"), this);
    m_folder = new QLineEdit(this);
    m_folder->setObjectName(QStringLiteral("publishFolder"));
    folderCaption->setBuddy(m_folder);

    auto* namesBox = new QGroupBox(QStringLiteral("Names of youth..."), this);
    namesBox->setObjectName(QStringLiteral("publishNames"));
    auto* namesLayout = new QVBoxLayout(namesBox);
    m_names = new QButtonGroup(this);
    // Button ids 0, 1 and 2 are the NameOption values, so checkedId converts directly.
    // NameOptionTexts must give the three texts in that order.
    const char* const objectNames[] = {"nameFull", "nameInitial", "nameNumber"};
    for (int i = 0; i < 3; ++i) {
        auto* b = new QRadioButton(NameOptionTexts().at(i), namesBox);
        b->setObjectName(QString::fromLatin1(objectNames[i]));
        m_names->addButton(b, i);
        m_nameButtons[std::size_t(i)] = b;
        namesLayout->addWidget(b);
    }
    m_example = new QLabel(namesBox);
    m_example->setObjectName(QStringLiteral("nameExample"));
    m_example->setWordWrap(true);
    namesLayout->addWidget(m_example);

    m_publish = core::NamedButton(QStringLiteral("Publish"), QStringLiteral("publish"), this);
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("publishProgress"));
    m_cancel = core::NamedButton(QStringLiteral("Cancel"), QStringLiteral("cancelPublish"), this);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("publishStatus"));
    m_status->setWordWrap(true);
    m_return = core::NamedButton(QStringLiteral("Return"), QStringLiteral("returnButton"), this);
    m_openPage = core::NamedButton(QStringLiteral("Open Results Page"), QStringLiteral("openPage"), this);
    m_openPage->setEnabled(false);

    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(folderCaption);
    folderRow->addWidget(m_folder, 1);
    auto* progressRow = new QHBoxLayout;
    progressRow->addWidget(m_publish);
    progressRow->addWidget(m_progress, 1);
    progressRow->addWidget(m_cancel);
    progressRow->addWidget(m_openPage);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(m_return);
    auto* column = new QVBoxLayout;
    column->addWidget(explanation);
    column->addLayout(folderRow);
    column->addWidget(namesBox);
    column->addLayout(progressRow);
    column->addWidget(m_status);
    column->addStretch(1);
    auto* columns = new QHBoxLayout;
    columns->addLayout(column, 3);
    columns->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(m_header);
    layout->addLayout(columns, 1);
    layout->addLayout(bottom);

    // idClicked comes only from a user click, so open() checking a button does not store the
    // option again.
    connect(m_names, &QButtonGroup::idClicked, this, [this](int id) {
        // Remembered at once: the next publishing, of any contest, starts from it.
        StoreNameOption(m_data, NameOption(id));
        m_example->setText(nameOptionExample(NameOption(id)));
    });
    connect(m_publish, &QPushButton::clicked, this, &PublishPanel::publish);
    // Cancel only sets a flag; step() reads it between files and stops the run.
    connect(m_cancel, &QPushButton::clicked, this, [this] { m_cancelled = true; });
    connect(m_return, &QPushButton::clicked, this, &PublishPanel::returnRequested);
    // m_publishedPage is set only after a successful publish, and open() clears it.
    connect(m_openPage, &QPushButton::clicked, this, [this] {
        if (!m_publishedPage.isEmpty())
            platform::ShellOpen::open(m_publishedPage);
    });
    // Idle state at first: the progress bar and Cancel are hidden, and Open Results Page stays off
    // until a publish succeeds.
    setRunning(false);
}

QString PublishPanel::nameOptionExample(NameOption option)
{
    switch (option) {
    case NameOption::FullName:
        return QStringLiteral("Names as entered: \"Ann Q Adams\", \"Adams, Ann Q\".");
    case NameOption::FirstNameLastInitial:
        return QStringLiteral("First name and the last name's first letter: \"Ann A.\".");
    case NameOption::NumberOnly:
        return QStringLiteral("No names at all: contestant numbers (\"ST  101a\", \"1003\"), counties and scores only.");
    }
    return QString();
}

// The folder goes back to the default only for a new contest code or an empty field, so a folder
// typed for this contest survives reopening the panel.
void PublishPanel::open(const QString& code, const QString& title, Source source)
{
    m_source = std::move(source);
    if (m_code != code || m_folder->text().trimmed().isEmpty())
        m_folder->setText(DefaultPublishFolder(code));
    m_code = code;
    m_header->setText(code + QStringLiteral("   ") + title);
    const NameOption option = StoredNameOption(m_data);
    // The stored option indexes the three-button array directly.
    m_nameButtons[std::size_t(option)]->setChecked(true);
    m_example->setText(nameOptionExample(option));
    m_status->clear();
    m_progress->setValue(0);
    m_publishedPage.clear();
    m_openPage->setEnabled(false);
    setRunning(false);
    m_publish->setFocus();
}

QString PublishPanel::folder() const
{
    return m_folder->text().trimmed();
}

NameOption PublishPanel::nameOption() const
{
    // -1 means no button is checked, which gives the default option.
    const int id = m_names->checkedId();
    return id < 0 ? DefaultNameOption : NameOption(id);
}

void PublishPanel::setRunning(bool running)
{
    // m_publishing stops publish() from starting again through the events that step() processes.
    m_publishing = running;
    m_publish->setEnabled(!running);
    m_return->setEnabled(!running);
    m_folder->setEnabled(!running);
    for (QRadioButton* b : m_nameButtons)
        b->setEnabled(!running);
    m_cancel->setEnabled(running);
    m_progress->setVisible(running);
    m_cancel->setVisible(running);
    // The Cancel clicks come through the event loop; the menus must not leave the screen (or
    // end the run and close the tables) meanwhile.
    if (auto* main = qobject_cast<QMainWindow*>(window()))
        main->menuBar()->setEnabled(!running);
}

bool PublishPanel::step(int half, int done, int count)
{
    // Stage 0 fills 0-100 and stage 1 fills 100-200. Half 1 with done 3 of 4 gives 100 + 75 = 175.
    // A count of 0 counts as 1, and done is capped at the count.
    const int total = std::max(1, count);
    m_progress->setRange(0, 200);
    m_progress->setValue(half * 100 + std::min(done, total) * 100 / total);
    // One thread: the Cancel click is taken between files.
    QCoreApplication::processEvents();
    return !m_cancelled;
}

QString PublishPanel::publishedMessage(const QString& folder, const PublishOutcome& outcome)
{
    // \r\r separates paragraphs in the message box; publish() turns it into a space for the status
    // label.
    return QStringLiteral("Results published to %1:\r\rindex.html, %2 award file(s) (CSV) and %3 county packet(s) "
                          "in \"counties\".")
        .arg(folder)
        .arg(outcome.csvFiles)
        .arg(outcome.packets);
}

QString PublishPanel::cancelledMessage()
{
    return QStringLiteral("Publishing cancelled. The folder was left as it was.");
}

QString PublishPanel::nothingToPublishMessage()
{
    return QStringLiteral("There are no award results to publish.");
}

QString PublishPanel::lostMessage(const PublishOutcome& outcome)
{
    // At most eight texts are listed, and "..." shows that more were affected.
    constexpr int Listed = 8;
    QStringList texts = outcome.lostIn.mid(0, Listed);
    if (outcome.lostIn.size() > Listed)
        texts << QStringLiteral("...");
    return QStringLiteral("%1 character(s) that no published file can hold (a null character) were written as "
                          "\"\uFFFD\" in:\r\r%2")
        .arg(outcome.lostCharacters)
        .arg(texts.join(QStringLiteral("\r")));
}

void PublishPanel::publish()
{
    // Returns when a run is already under way or open() gave no Source.
    if (m_publishing || !m_source)
        return;
    m_cancelled = false;
    m_status->clear();
    setRunning(true);
    const QString target = folder();
    const NameOption option = nameOption();
    // Stored here as well, so the option used is kept even when no button was clicked.
    StoreNameOption(m_data, option);
    PublishOutcome outcome;
    ResultsDocument document;
    {
        platform::BusyCursor busy;
        // The busy cursor covers both stages. Stage 1 is skipped when Cancel came during stage 0
        // or the document has no tables, and the outcome then keeps its default values.
        document = m_source([this](int done, int count) { return step(0, done, count); });
        if (!m_cancelled && !document.tables.empty())
            outcome = PublishResults(document, target, option,
                                     [this](int done, int count) { return step(1, done, count); });
    }
    // Cancellation counts whether it came from the flag or from PublishResults. The controls are
    // enabled again before any message appears.
    const bool cancelled = m_cancelled || outcome.status == PublishOutcome::Cancelled;
    setRunning(false);
    if (cancelled) {
        m_status->setText(cancelledMessage());
        return;
    }
    // Checked after cancellation, so a run cancelled while the document was built reports the
    // cancellation, not an empty result.
    if (document.tables.empty()) {
        Dialogs::information(nothingToPublishMessage());
        return;
    }
    // Any status other than Published or Cancelled shows its message both in the status line and
    // in an error box.
    if (outcome.status != PublishOutcome::Published) {
        m_status->setText(outcome.message);
        Dialogs::error(outcome.message);
        return;
    }
    // The page path is joined with a backslash; Open Results Page opens it.
    m_publishedPage = target + QStringLiteral("\\index.html");
    m_openPage->setEnabled(true);
    m_status->setText(publishedMessage(target, outcome).replace(QStringLiteral("\r\r"), QStringLiteral(" ")));
    // The lost-character warning comes before the success message.
    if (outcome.lostCharacters > 0)
        Dialogs::warning(lostMessage(outcome));
    Dialogs::information(publishedMessage(target, outcome));
}

} // namespace output
