/*
 * Previews a CSV file and loads its rows into the members, leaders or counties tables. choose()
 * asks for a path. preview() clears the panel through open() and reads the raw bytes once.
 * showFile() parses the kept bytes with ReadCsv in a given encoding, and showPlan() maps the
 * columns to the checked target with PlanCsv and lists the problems. load() plans again and writes
 * with LoadCsv. m_read guards every step that needs a parsed file, and m_bytes lets the file be
 * parsed again in another encoding without reopening it.
 */
#include "utilities/ui/csvimportpanel.h"

#include "core/program.h"
#include "core/ui/panelparts.h"
#include "platform/busycursor.h"
#include "platform/dialogs.h"
#include "platform/drives.h"
#include "utilities/supportdata.h"

#include <QButtonGroup>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace utilities {

using platform::Dialogs;

namespace {
// Only this many data rows appear in the preview grid; the count in the file line covers all rows.
constexpr int PreviewRows = 10;
}

CsvImportPanel::CsvImportPanel(core::Program& program, QWidget* parent) : QWidget(parent), m_program(program)
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(core::PanelHeading(QStringLiteral("Load Members, Leaders or Counties from a CSV File..."), this));
    auto* targets = new QHBoxLayout;
    m_targets = new QButtonGroup(this);
    // target() turns the checked button id straight into a CsvTarget, so this order decides which
    // target each button stands for: ids 0, 1 and 2.
    const std::pair<const char*, const char*> choices[] = {
        {"Members", "csvMembers"}, {"Leaders", "csvLeaders"}, {"Counties", "csvCounties"}};
    int id = 0;
    for (const auto& [text, name] : choices) {
        auto* radio = new QRadioButton(QString::fromLatin1(text), this);
        radio->setObjectName(QString::fromLatin1(name));
        m_targets->addButton(radio, id++);
        targets->addWidget(radio);
    }
    m_targets->button(0)->setChecked(true);
    targets->addStretch(1);
    QPushButton* choose = core::NamedButton(QStringLiteral("Choose CSV File..."), QStringLiteral("csvChoose"), this);
    targets->addWidget(choose);
    layout->addLayout(targets);
    auto* fileLine = new QHBoxLayout;
    m_fileLine = new QLabel(this);
    m_fileLine->setObjectName(QStringLiteral("csvFile"));
    fileLine->addWidget(m_fileLine, 1);
    // Which encoding a file was saved in cannot always be told from its bytes; the user can.
    m_otherEncoding = core::NamedButton(QString(), QStringLiteral("csvOtherEncoding"), this);
    fileLine->addWidget(m_otherEncoding);
    layout->addLayout(fileLine);

    auto* tables = new QHBoxLayout;
    m_mapping = new QTableWidget(0, 2, this);
    m_mapping->setObjectName(QStringLiteral("csvMapping"));
    m_mapping->setHorizontalHeaderLabels({QStringLiteral("Column"), QStringLiteral("Loaded as")});
    m_mapping->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_mapping->horizontalHeader()->setStretchLastSection(true);
    m_rows = new QTableWidget(this);
    m_rows->setObjectName(QStringLiteral("csvRows"));
    m_rows->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tables->addWidget(m_mapping, 1);
    tables->addWidget(m_rows, 3);
    layout->addLayout(tables, 3);
    m_problems = new QPlainTextEdit(this);
    m_problems->setObjectName(QStringLiteral("csvProblems"));
    m_problems->setReadOnly(true);
    layout->addWidget(m_problems, 1);

    auto* buttons = new QHBoxLayout;
    m_load = core::NamedButton(QStringLiteral("Load Rows into Tables"), QStringLiteral("csvLoad"), this);
    QPushButton* back = core::NamedButton(QStringLiteral("Return"), QStringLiteral("csvReturn"), this);
    buttons->addWidget(m_load);
    buttons->addStretch(1);
    buttons->addWidget(back);
    layout->addLayout(buttons);

    connect(choose, &QPushButton::clicked, this, &CsvImportPanel::choose);
    // Changing the target only plans again; the file is not parsed again.
    connect(m_targets, &QButtonGroup::idClicked, this, [this] { showPlan(); });
    connect(m_load, &QPushButton::clicked, this, &CsvImportPanel::load);
    connect(m_otherEncoding, &QPushButton::clicked, this, &CsvImportPanel::readAsOther);
    connect(back, &QPushButton::clicked, this, &CsvImportPanel::exitRequested);
    open();
}

CsvTarget CsvImportPanel::target() const
{
    // If no button is checked, the id -1 becomes 0, the first choice.
    return CsvTarget(qMax(0, m_targets->checkedId()));
}

void CsvImportPanel::open()
{
    m_file = CsvFile();
    m_read = false;
    m_path.clear();
    m_bytes.clear();
    m_fileLine->setText(QStringLiteral("No file chosen."));
    m_otherEncoding->hide();
    m_mapping->setRowCount(0);
    m_rows->clear();
    m_rows->setRowCount(0);
    m_rows->setColumnCount(0);
    m_problems->clear();
    // Load stays disabled until showPlan() finds a plan without a refusal.
    m_load->setEnabled(false);
}

void CsvImportPanel::choose()
{
    const QString path = Dialogs::instance().openFileName(QStringLiteral("Choose CSV File..."),
                                                          m_program.paths().root() + QStringLiteral("\\dataxfer"),
                                                          QStringLiteral("CSV files (*.csv *.txt);;All files (*)"));
    if (!path.isEmpty())
        preview(path);
}

void CsvImportPanel::preview(const QString& path)
{
    // The panel is cleared first, so a file that cannot be read leaves nothing of the previous
    // file on show.
    open();
    QFile file(platform::Drives::resolve(path));
    if (!file.open(QIODevice::ReadOnly)) {
        Dialogs::error(QStringLiteral("The file [") + path + QStringLiteral("] cannot be read: ") + file.errorString());
        return;
    }
    m_path = path;
    m_bytes = file.readAll();
    // Detect lets ReadCsv pick the encoding and report the alternative in otherEncoding.
    showFile(CsvEncoding::Detect);
}

void CsvImportPanel::readAsOther()
{
    // "UTF-8" selects Utf8, and any other name selects Windows1252. Each read replaces
    // otherEncoding, so repeated clicks switch back and forth.
    if (m_read && !m_file.otherEncoding.isEmpty())
        showFile(m_file.otherEncoding == QLatin1String("UTF-8") ? CsvEncoding::Utf8 : CsvEncoding::Windows1252);
}

void CsvImportPanel::showFile(CsvEncoding encoding)
{
    // The kept bytes are parsed again, and the previous CsvFile is replaced.
    m_file = ReadCsv(m_bytes, encoding);
    m_read = true;
    m_fileLine->setText(m_path + QStringLiteral("   (") + m_file.encoding + QStringLiteral(", separator \"") +
                        QLatin1Char(m_file.separator) + QStringLiteral("\", ") + QString::number(m_file.rows.size()) +
                        QStringLiteral(" rows after the header)"));
    m_otherEncoding->setText(QStringLiteral("Read as ") + m_file.otherEncoding);
    m_otherEncoding->setVisible(!m_file.otherEncoding.isEmpty());
    const int width = int(m_file.header.size());
    m_rows->clear();
    m_rows->setColumnCount(width);
    m_rows->setHorizontalHeaderLabels(m_file.header);
    // For example, a file with 25 rows shows 10, and one with 4 rows shows 4.
    const int shown = int(qMin(m_file.rows.size(), qsizetype(PreviewRows)));
    m_rows->setRowCount(shown);
    QStringList lines;
    for (int r = 0; r < shown; ++r) {
        // The vertical header shows each row's line number in the file rather than its position in
        // the grid.
        lines << QString::number(m_file.rows[r].line);
        // A short row leaves its last cells empty; values beyond the header's width are not shown.
        for (int c = 0; c < width && c < m_file.rows[r].values.size(); ++c)
            m_rows->setItem(r, c, new QTableWidgetItem(m_file.rows[r].values[c]));
    }
    m_rows->setVerticalHeaderLabels(lines);
    showPlan();
}

void CsvImportPanel::showPlan()
{
    if (!m_read)
        return;
    const CsvPlan plan = PlanCsv(m_file, target());
    m_mapping->setRowCount(int(m_file.header.size()));
    for (int c = 0; c < m_file.header.size(); ++c) {
        m_mapping->setItem(c, 0, new QTableWidgetItem(m_file.header[c]));
        m_mapping->setItem(c, 1, new QTableWidgetItem(plan.captions.value(c)));
    }
    // A refusal comes first, and CheckCsv is skipped because there is no usable plan to check rows
    // against. Otherwise the row problems follow the file's own reading problems.
    QStringList problems = m_file.problems;
    if (!plan.refusal.isEmpty())
        problems.prepend(plan.refusal);
    else
        problems += CheckCsv(m_file, plan).problems;
    m_problems->setPlainText(problems.isEmpty() ? QStringLiteral("Every row can be loaded.") : problems.join(QLatin1Char('\n')));
    // Loading is allowed even when some rows have problems; only a refusal blocks it.
    m_load->setEnabled(plan.refusal.isEmpty());
}

void CsvImportPanel::load()
{
    // The plan is made again, so it matches the target checked at the moment of loading.
    const CsvPlan plan = PlanCsv(m_file, target());
    if (!plan.refusal.isEmpty())
        return;
    CsvLoad result;
    {
        platform::BusyCursor busy;
        result = LoadCsv(m_program.data(), m_file, plan);
    }
    m_program.RefreshSupportDataPresent();
    emit supportDataChanged();
    // Load stays off until a target is clicked or a file is read again, so the same rows are not
    // loaded twice by a second click.
    m_load->setEnabled(false);
    // Any problem in the result turns the report into a warning.
    if (result.problems.isEmpty())
        Dialogs::information(CsvReport(result));
    else
        Dialogs::warning(CsvReport(result));
}

} // namespace utilities
