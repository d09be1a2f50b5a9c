#pragma once
// "延長方向の設計": the wall along its length. The station table (editable, or read from a
// CSV), the template section (the design conditions as they were when the window opened,
// or a .dat read in), the box sized and the height classes; "計算" designs the line and
// shows the classes, every station's verdict under its class section, a longitudinal
// figure of the heights with the classes and the governing ratio, and the quantities.
// The line is saved and opened as one file; the spreadsheet and the delivery PDF are
// written from the last design. Faults are shown in the window's message line, never in
// a box that stops the work. A design standard the template's conditions keep (the
// design conditions' ６．設計基準) is followed by every design, as `stelvar-cli line
// --standard stored` follows it, and named in a line under the settings.

#include <QWidget>

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "forms/dialogs.h"
#include "line/wall_line.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;

namespace stelvar::ui {

class LineFigure;

// The frame the wall-line window opens in: its top-left corner at `topLeft` (kept inside
// the area), as large as `wanted` where the area leaves room below that corner, never
// lower than `least` (then raised as far as needed, up to the area's top).
QRect LineWindowFrame(QPoint topLeft, QSize wanted, int least, const QRect& area);

class LineWindow final : public QWidget {
    Q_OBJECT

public:
    // Asks for a file name: the dialog's title, its filter, and whether it saves.
    using FileChooser = std::function<std::optional<std::filesystem::path>(const QString& title,
                                                                           const QString& filter, bool save)>;

    // The template is a copy of the given windows; they are not changed by this window.
    LineWindow(const DesignConditionsForm& conditions, const AllowableStressForm& stresses,
               const std::string& templateTitle, QWidget* parent = nullptr);
    ~LineWindow() override;

    void SetFileChooser(FileChooser chooser) { chooser_ = std::move(chooser); }
    // The questions of the window (changes not saved) go to these dialogs; without them
    // the window asks with message boxes of its own.
    void SetDialogs(Dialogs* dialogs) { dialogs_ = dialogs; }

    // Shows the window. The first time it is placed with its frame's top-left corner at
    // `topLeft` (below the main window's menu and tool bars) and made no larger than the
    // screen's available area leaves below that; afterwards it stays where the user put it.
    void Open(QPoint topLeft);

    // Stations or settings changed since the line was last opened or saved.
    bool HasUnsavedChanges() const { return modified_; }

    // The commands behind the buttons, with the file given. Each returns false and shows
    // the fault in the message line when it cannot be done.
    bool ImportStationsFrom(const std::filesystem::path& csv);
    bool ImportTemplateFrom(const std::filesystem::path& dat);
    bool OpenLine(const std::filesystem::path& file);
    bool SaveLine(const std::filesystem::path& file);
    // Designs the line on its own thread while the window stays responsive: the progress
    // bar follows the stations and "中止" stops the design (nothing is kept then). Returns
    // once the design has ended.
    bool Calculate();
    bool ExportXlsx(const std::filesystem::path& file);
    bool ExportPdf(const std::filesystem::path& file);
    // Whether there is a result to export (and, for the delivery PDF, one it can be made
    // of); says why not in the window's message. Asked before the file name is.
    bool ReadyToExport(bool deliveryPdf);

    // The line as the window holds it (the table read back).
    line::LineInput Input() const;
    const std::optional<line::LineResult>& Result() const { return result_; }
    QString Message() const;

protected:
    // While a design runs the window does not close: the close stops the design instead.
    // Over stations not saved it asks first (はい saves, いいえ closes, キャンセル stays);
    // closed, the window is hidden and keeps its table for the next time it is opened.
    void closeEvent(QCloseEvent* event) override;
    // The main window closing (the program ending) asks the same over this window's
    // stations, and waits for a running design to stop.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Build();
    void SetModified(bool modified) { modified_ = modified; }
    // Asks over stations not saved; false when the window is to stay (キャンセル, or a
    // save that did not happen).
    bool MayClose();
    void FillStations(const std::vector<line::Station>& stations);
    void FillBoxChoice();
    void ShowResult();
    void ClearResult();
    void ShowMessage(const QString& text, bool error);
    std::vector<line::Station> ReadStations() const;
    void Ask(const QString& title, const QString& filter, bool save,
             const std::function<bool(const std::filesystem::path&)>& command);

    line::LineInput template_;
    std::optional<line::LineResult> result_;
    FileChooser chooser_;
    QTableWidget* stations_ = nullptr;
    QTableWidget* classes_ = nullptr;
    QComboBox* box_ = nullptr;
    QDoubleSpinBox* step_ = nullptr;
    QLineEdit* named_ = nullptr;  // named classes, "A=3.0,B=4.5"; empty: by the step
    QCheckBox* keepTemplate_ = nullptr;
    Dialogs* dialogs_ = nullptr;
    std::unique_ptr<Dialogs> ownDialogs_;
    bool modified_ = false;
    bool placed_ = false;
    QLabel* templateLabel_ = nullptr;
    QLabel* standardLine_ = nullptr;
    QLabel* totals_ = nullptr;
    QLabel* message_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QPushButton* cancel_ = nullptr;
    std::vector<QWidget*> inputs_;  // locked while a design runs
    std::atomic<bool>* running_ = nullptr;  // the running design's cancel flag
    LineFigure* figure_ = nullptr;
};

}  // namespace stelvar::ui
