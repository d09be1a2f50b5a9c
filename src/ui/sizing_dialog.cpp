/*
 * Runs the sizing dialog: it picks a box of the wall outline and its range, steps RunSizing
 * through that range, and lists every candidate. The constructor builds the inputs, the run row,
 * the five-column candidate table and the buttons, then fills the range of the first box. Run
 * copies both forms and the optional standard's inputs, locks the inputs through SetRunning and
 * scans. The progress callback pumps events so that 中止 can be seen, and ShowResult then fills the
 * table. Selection decides whether 適用 is enabled, and 適用 hands the candidate's control values to
 * the Applier and closes the dialog.
 */
#include "ui/sizing_dialog.h"

#include <QAbstractItemView>
#include <QBoxLayout>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>

#include <exception>

#include "live/field_check.h"
#include "report/report_colours.h"
#include "run/standard_choice.h"
#include "ui/qpainter_canvas.h"
#include "ui/qt_text.h"

namespace stelvar::ui {
namespace {

// The smallest passing candidate stands out from the rest.
const QColor kSmallestBackground(0xC8, 0xF0, 0xC8);

// A millimetre input with one decimal, ranging from `minimum` to 100000 mm, with arrows stepping
// 50 mm.
QDoubleSpinBox* MillimetreBox(const char* name, double minimum) {
    auto* box = new QDoubleSpinBox;
    box->setObjectName(QString::fromLatin1(name));
    box->setDecimals(1);
    box->setRange(minimum, 100000.0);
    box->setSuffix(QStringLiteral(" mm"));
    box->setSingleStep(50.0);
    return box;
}

// A reason may span several lines; CR and LF become spaces so that it fits in one table cell.
std::string OneLine(std::string text) {
    for (char& ch : text)
        if (ch == '\r' || ch == '\n') ch = ' ';
    return text;
}

// The boxes a candidate sets, as the engineer knows them: each by its label with the value
// in its unit ("前面勾配幅 1250 mm、底版幅 3050 mm"), the base width following the widths as
// typing would. The control names are the headless program's (`--set`), not the window's.
std::string BoxesSet(const SizingCandidate& c) {
    std::string text;
    for (const auto& [name, value] : c.Apply) {
        if (!text.empty()) text += "、";
        std::string label = BoxLabel(name);
        std::string unit;
        // A label ending in "(...)" is split into name and unit, so "底版幅(mm)" gives label "底版幅"
        // and unit "mm"; substr drops both parentheses.
        if (const std::size_t open = label.rfind('('); open != std::string::npos && label.back() == ')') {
            unit = label.substr(open + 1, label.size() - open - 2);
            label.erase(open);
        }
        // A control with no label is shown by its own name.
        if (label.empty()) label = name;
        text.append(label).append(" ").append(value);
        if (!unit.empty()) text.append(" ").append(unit);
    }
    return text;
}

}  // namespace

SizingDialog::SizingDialog(const DesignConditionsForm& conditions, const AllowableStressForm& stresses,
                           Applier apply, QWidget* parent)
    : QDialog(parent), conditions_(conditions), stresses_(stresses), apply_(std::move(apply)) {
    setObjectName(QStringLiteral("SizingDialog"));
    setWindowTitle(QStringLiteral("寸法自動設定"));
    resize(640, 520);

    boxChoice_ = new QComboBox;
    boxChoice_->setObjectName(QStringLiteral("BoxChoice"));
    // PageControl2 on page 1 gives the leaning-wall boxes and caption; any other index gives the
    // gravity ones.
    const int page = conditions_.Controls().Index("PageControl2") == 1 ? 1 : 0;
    boxes_ = SizingBoxesOf(page);
    for (const SizingBox& b : boxes_) boxChoice_->addItem(ToQString(b.Caption));
    from_ = MillimetreBox("FromBox", 0.0);
    to_ = MillimetreBox("ToBox", 0.0);
    // The step's minimum is 0.1 mm, so a zero step cannot be entered.
    step_ = MillimetreBox("StepBox", 0.1);

    auto* form = new QFormLayout;
    form->addRow(page == 1 ? QStringLiteral("寸法（もたれ式）") : QStringLiteral("寸法（重力式）"), boxChoice_);
    form->addRow(QStringLiteral("開始"), from_);
    form->addRow(QStringLiteral("終了"), to_);
    form->addRow(QStringLiteral("刻み"), step_);

    runButton_ = new QPushButton(QStringLiteral("計算"));
    runButton_->setObjectName(QStringLiteral("RunButton"));
    cancelButton_ = new QPushButton(QStringLiteral("中止"));
    cancelButton_->setObjectName(QStringLiteral("CancelButton"));
    // Enabled only while a scan runs; SetRunning switches it.
    cancelButton_->setEnabled(false);
    progress_ = new QProgressBar;
    progress_->setObjectName(QStringLiteral("Progress"));
    progress_->setValue(0);
    auto* runRow = new QHBoxLayout;
    runRow->addWidget(runButton_);
    runRow->addWidget(cancelButton_);
    runRow->addWidget(progress_, 1);

    table_ = new QTableWidget(0, 5);
    table_->setObjectName(QStringLiteral("CandidateTable"));
    table_->setHorizontalHeaderLabels({QStringLiteral("寸法(mm)"), QStringLiteral("判定"), QStringLiteral("支配照査"),
                                       QStringLiteral("比率"), QStringLiteral("設定")});
    table_->verticalHeader()->hide();
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->setColumnWidth(0, 80);
    table_->setColumnWidth(1, 70);
    table_->setColumnWidth(2, 150);
    table_->setColumnWidth(3, 60);

    message_ = new QLabel;
    message_->setObjectName(QStringLiteral("ResultLabel"));
    message_->setWordWrap(true);

    applyButton_ = new QPushButton(QStringLiteral("適用"));
    applyButton_->setObjectName(QStringLiteral("ApplyButton"));
    // Only SelectionChanged enables it, and only for a selected candidate that ran.
    applyButton_->setEnabled(false);
    closeButton_ = new QPushButton(QStringLiteral("閉じる"));
    closeButton_->setObjectName(QStringLiteral("CloseButton"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(applyButton_);
    buttons->addWidget(closeButton_);

    standardLine_ = new QLabel;
    standardLine_->setObjectName(QStringLiteral("StandardLine"));
    standardLine_->setWordWrap(true);
    standardLine_->hide();

    auto* column = new QVBoxLayout(this);
    column->addLayout(form);
    column->addWidget(standardLine_);
    column->addLayout(runRow);
    column->addWidget(table_, 1);
    column->addWidget(message_);
    column->addLayout(buttons);

    // currentIndexChanged was not yet connected when the items were added, so the call at the end
    // fills the range of the first box.
    connect(boxChoice_, &QComboBox::currentIndexChanged, this, [this] { BoxChosen(); });
    connect(runButton_, &QPushButton::clicked, this, [this] { Run(); });
    connect(cancelButton_, &QPushButton::clicked, this, [this] { Cancel(); });
    connect(applyButton_, &QPushButton::clicked, this, [this] { ApplySelected(); });
    connect(closeButton_, &QPushButton::clicked, this, [this] { reject(); });
    connect(table_, &QTableWidget::itemSelectionChanged, this, [this] { SelectionChanged(); });
    BoxChosen();
}

void SizingDialog::BoxChosen() {
    const int index = boxChoice_->currentIndex();
    // The index is -1 when the wall type offers no boxes.
    if (index < 0) return;
    // The default range of the box as it stands now.
    try {
        const SizingRange r = DefaultSizingRange(conditions_.Controls(), boxes_[static_cast<std::size_t>(index)].Name);
        from_->setValue(r.From);
        to_->setValue(r.To);
        step_->setValue(r.Step);
        runButton_->setEnabled(true);
        message_->clear();
    } catch (const std::exception& e) {
        runButton_->setEnabled(false);
        message_->setText(ToQString(e.what()));
    }
}

void SizingDialog::SetStandard(const StandardChoice* choice) {
    // Choosing the default standard is the same as choosing none: no standard's cases run and no
    // line is shown.
    standard_ = choice != nullptr && !choice->IsDefault() ? choice : nullptr;
    standardLine_->setText(standard_ ? ToQString(SizingStandardLine(standard_->Profile().Name)) : QString());
    standardLine_->setVisible(standard_ != nullptr);
}

void SizingDialog::SetRunning(bool running) {
    running_ = running;
    // 閉じる is locked too; Escape and the window's close still reach reject and closeEvent, which
    // cancel instead.
    for (QWidget* w : std::initializer_list<QWidget*>{boxChoice_, from_, to_, step_, runButton_, closeButton_})
        w->setEnabled(!running);
    cancelButton_->setEnabled(running);
    // Apply is turned off here but not back on; after a scan, ShowResult re-enables it through
    // SelectionChanged.
    if (running) applyButton_->setEnabled(false);
}

void SizingDialog::Run() {
    // processEvents in the progress callback can deliver events while a scan runs; this keeps a
    // second scan from starting inside the first.
    if (running_) return;
    const int index = boxChoice_->currentIndex();
    if (index < 0) return;
    const SizingBox box = boxes_[static_cast<std::size_t>(index)];
    const SizingRange range{from_->value(), to_->value(), step_->value()};
    // The windows as they stand at the start; nothing changes them while the scan runs.
    const DesignConditionsForm conditions = conditions_;
    const AllowableStressForm stresses = stresses_;
    // The standard's inputs as 計算開始 takes them, refused as it refuses them.
    std::optional<SizingStandard> standard;
    if (standard_) {
        try {
            standard = SizingStandardOf(*standard_, conditions);
        } catch (const std::exception& e) {
            message_->setText(ToQString(e.what()));
            return;
        }
    }
    result_.reset();
    table_->setRowCount(0);
    cancelRequested_ = false;
    SetRunning(true);
    progress_->setValue(0);
    message_->setText(QStringLiteral("計算中…"));
    SizingOptions options;
    options.Progress = [this](std::size_t done, std::size_t total) {
        // The total is known only from the callback, so the maximum is set on every call.
        progress_->setMaximum(static_cast<int>(total));
        progress_->setValue(static_cast<int>(done));
        // The cancel button is clicked between two candidates.
        QCoreApplication::processEvents();
        // false once 中止 has been clicked, which stops the scan before the next candidate.
        return !cancelRequested_;
    };
    // Points into the local optional, which outlives RunSizing.
    options.Standard = standard ? &*standard : nullptr;
    try {
        result_ = RunSizing(conditions, stresses, box.Name, range, options);
    } catch (const std::exception& e) {
        SetRunning(false);
        message_->setText(ToQString(e.what()));
        return;
    }
    SetRunning(false);
    ShowResult();
}

void SizingDialog::Cancel() {
    if (running_) cancelRequested_ = true;
}

void SizingDialog::ShowResult() {
    // Called only after a scan returned, so result_ holds a value.
    const SizingResult& r = *result_;
    table_->setRowCount(static_cast<int>(r.Candidates.size()));
    QFont bold = table_->font();
    bold.setBold(true);
    for (std::size_t i = 0; i < r.Candidates.size(); ++i) {
        const SizingCandidate& c = r.Candidates[i];
        const int row = static_cast<int>(i);
        const CandidateCells shown = CandidateTableCells(c);
        const std::string& verdict = shown.Verdict;
        const std::string& governing = shown.Governing;
        const std::string& ratio = shown.Ratio;
        // A candidate that ran lists the boxes it sets; any other lists its reason on one line.
        const std::string last = c.Status == CandidateStatus::Ran ? BoxesSet(c) : OneLine(c.Reason);
        const std::string cells[] = {MillimetreText(c.Value), verdict, governing, ratio, last};
        for (int col = 0; col < 5; ++col) {
            auto* item = new QTableWidgetItem(ToQString(cells[col]));
            // The value and ratio columns are right-aligned and the text columns left-aligned.
            item->setTextAlignment(Qt::AlignVCenter | (col == 0 || col == 3 ? Qt::AlignRight : Qt::AlignLeft));
            if (col == 1)
                item->setForeground(ToQColor(c.AllOk ? report_colours::clBlue : report_colours::clRed));
            // Smallest is an optional index; when it is empty it matches no row.
            if (r.Smallest == i) {
                item->setBackground(kSmallestBackground);
                item->setFont(bold);
            }
            table_->setItem(row, col, item);
        }
    }
    QString text;
    if (r.Smallest) {
        const SizingCandidate& s = r.Candidates[*r.Smallest];
        // Reads as "<caption> <value> mm で全照査OK（<boxes set>）".
        text = ToQString(std::string(r.Box.Caption) + " " + MillimetreText(s.Value) + " mm で全照査OK（" + BoxesSet(s) +
                         "）");
        // Selecting the row fires itemSelectionChanged, so 適用 is enabled at once for the passing
        // candidate.
        table_->selectRow(static_cast<int>(*r.Smallest));
        table_->scrollToItem(table_->item(static_cast<int>(*r.Smallest), 0));
    } else {
        text = QStringLiteral("範囲内に全照査OKとなる寸法はありません。");
    }
    // The count is of candidates done, so 12 done gives "中止しました（12件まで計算）。" before the line on the
    // smallest.
    if (r.Cancelled) text = QStringLiteral("中止しました（%1件まで計算）。").arg(r.Candidates.size()) + text;
    message_->setText(text);
    // Needed when no row was selected above, so that 適用 follows whatever selection remains.
    SelectionChanged();
}

void SizingDialog::SelectionChanged() {
    const QList<QTableWidgetItem*> selected = table_->selectedItems();
    bool ran = false;
    if (result_ && !selected.isEmpty() && !running_) {
        // Rows select whole and one at a time, so the first selected item's row is the candidate.
        const auto row = static_cast<std::size_t>(selected.front()->row());
        ran = row < result_->Candidates.size() && result_->Candidates[row].Status == CandidateStatus::Ran;
    }
    applyButton_->setEnabled(ran);
}

void SizingDialog::ApplySelected() {
    const QList<QTableWidgetItem*> selected = table_->selectedItems();
    // The same checks as SelectionChanged are repeated, because this is public and may be called
    // without the button.
    if (!result_ || selected.isEmpty() || running_) return;
    const auto row = static_cast<std::size_t>(selected.front()->row());
    if (row >= result_->Candidates.size() || result_->Candidates[row].Status != CandidateStatus::Ran) return;
    apply_(result_->Candidates[row].Apply);
    // The dialog closes only after the values are written.
    accept();
}

void SizingDialog::closeEvent(QCloseEvent* event) {
    // Closing while a scan runs would pull the dialog away under it: the scan stops first.
    if (running_) {
        Cancel();
        // The dialog stays open; closing it again once the scan has stopped is accepted.
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void SizingDialog::reject() {
    // Escape during a scan asks it to stop instead of closing the dialog.
    if (running_) {
        Cancel();
        return;
    }
    QDialog::reject();
}

}  // namespace stelvar::ui
