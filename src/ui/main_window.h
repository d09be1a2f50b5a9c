#pragma once
// The main window: the menu and the two tool bars from which every window and command
// is reached, and the status bar. It owns the design conditions, the allowable
// stresses and the calculation document (the results store) together with the windows
// that show them; those windows exist from the start and are only shown and hidden.

#include <QMainWindow>
#include <QPoint>

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "drawing/wall_sheet.h"
#include "forms/allowable_stress.h"
#include "forms/design_conditions.h"
#include "forms/dialogs.h"
#include "forms/file_state.h"
#include "forms/keypad.h"
#include "forms/results_currency.h"
#include "forms/slab_menu.h"
#include "forms/soil_tables.h"
#include "forms/undo_history.h"
#include "delivery/delivery_pdf.h"
#include "report/pair_report.h"
#include "report/results_store.h"
#include "report/standard_report.h"
#include "run/run_driver.h"
#include "run/standard_run.h"

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPrinter;
class QToolBar;
class QTimer;
class QToolButton;

namespace stelvar::ui {

class AllowableStressWindow;
class CoefficientWindow;
class DesignConditionsWindow;
class FileNameSource;
class GroundDiagramWindow;
class InfoWindow;
class KeypadWindow;
class LiveStatusWindow;
class QtDialogs;
class ReportPrinter;
class ResultsWindow;
class SizingDialog;
class SoilTablesWindow;

// The documents of a design standard's run as the desktop keeps them until the next run:
// every case's inputs, its store and run, and the summary of all cases.
struct StandardRunDocuments {
    standards::Profile Profile;
    DesignConditionsForm Conditions;  // as they stood at the run
    std::vector<StandardCaseInputs> Cases;
    std::vector<ResultsStore> Stores;
    std::vector<StandardCaseRun> Runs;
    std::vector<SummaryRow> Summary;

    std::vector<std::string> Names() const;
    std::vector<const ResultsStore*> StorePointers() const;
    // The summary's lines with the standard's lines under it, as --standard --txt writes them.
    std::vector<std::string> SummaryLines() const;
};

class MainWindow final : public QMainWindow {
    Q_OBJECT

public:
    // The desktop program: message boxes, file dialogs, the desktop's PDF viewer and the
    // process's current directory.
    explicit MainWindow(QWidget* parent = nullptr);
    // Questions and file names answered by the given sources (they must outlive the
    // window); files are written to and looked for in the current directory until
    // SetWorkingDirectory says otherwise, and no viewer opens until SetDocumentOpener.
    MainWindow(Dialogs& dialogs, FileNameSource& fileNames, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The folder the exports write into and the file dialogs start in.
    void SetWorkingDirectory(std::filesystem::path folder) { workingDirectory_ = std::move(folder); }
    const std::filesystem::path& WorkingDirectory() const { return workingDirectory_; }

    // Opens a written document with the desktop's viewer; false when no viewer could be
    // started (the window then says so and where the file is).
    using DocumentOpener = std::function<bool(const std::filesystem::path&)>;
    void SetDocumentOpener(DocumentOpener opener) { openDocument_ = std::move(opener); }

    DesignConditionsForm& Conditions() { return conditions_; }
    AllowableStressForm& AllowableStress() { return allowableStress_; }
    ResultsStore& Results() { return results_; }
    DesignConditionsWindow& ConditionsWindow() { return *conditionsWindow_; }
    ResultsWindow& ResultsView() { return *resultsWindow_; }
    InfoWindow& Information() { return *infoWindow_; }
    KeypadForm& KeypadModel() { return keypad_; }
    SoilTablesForm& SoilTables() { return soilTables_; }
    KeypadWindow& Keypad() { return *keypadWindow_; }
    AllowableStressWindow& AllowableStressView() { return *allowableStressWindow_; }
    SoilTablesWindow& SoilTablesView() { return *soilTablesWindow_; }
    GroundDiagramWindow& GroundDiagram() { return *groundDiagramWindow_; }
    CoefficientWindow& CoefficientTool() { return *coefficientWindow_; }
    ReportPrinter& Report() { return *report_; }
    QPrinter& Printer() { return *printer_; }

    // The base name of the design-conditions file last loaded or saved; empty at start.
    const std::string& ProjectTitle() const { return projectTitle_; }
    // The title the documents print: the 件名 of the conditions, else ProjectTitle.
    std::string DocumentTitle() const;
    // The box "件名" on the tool bar.
    QLineEdit* TitleBox() const { return titleBox_; }
    // The slab previews, printed slab page headings and slab tabs as last set.
    const SlabMenu& Slabs() const { return slabMenu_; }
    // Widths of the three status-bar panels.
    const std::array<int, 3>& StatusPanelWidths() const { return statusPanelWidths_; }

    // ---- Commands of the menu and tool bars ------------------------------------------
    // "1.設計条件読込..." (Ctrl+O): after the question about unsaved changes, a file
    // chosen in the file dialog.
    void LoadDesignConditions();
    // "2.設計条件保存..." and "名前を付けて保存...": a name from the file dialog; false when
    // cancelled or not written.
    bool SaveDesignConditions();
    // "上書き保存" (Ctrl+S): into the file of the conditions, or as SaveDesignConditions
    // when they have none yet.
    bool SaveToCurrentFile();
    // A file of "最近使ったファイル": one no longer there is taken off the list with a
    // message; else as 開く.
    void OpenRecentFile(const std::filesystem::path& file);
    const RecentFiles& Recent() const { return recent_; }
    // The file the conditions belong to, and whether they have changed since they were
    // loaded, saved or started from.
    const std::optional<std::filesystem::path>& CurrentFile() const { return fileState_.File(); }
    bool HasUnsavedChanges() const;
    // "終了しますか。": Yes closes the window and so ends the program (after the question
    // about unsaved changes, when there are any).
    void ConfirmExit();
    // "元に戻す" (Ctrl+Z) and "やり直し" (Ctrl+Y) of the design conditions.
    void Undo();
    void Redo();
    const UndoHistory& History() const { return undo_; }
    // "出力先フォルダ...": the folder the exports write into, chosen in a folder dialog
    // and remembered; the working folder until one is chosen.
    void ChooseOutputFolder();
    std::filesystem::path OutputFolder() const;
    // "テンキー入力": the keypad opens at every click on a box (remembered).
    void SetKeypadOnFocus(bool on);
    // The load-combination question, then a run ("計算開始").
    RunStatus RunWithQuestion();
    // A run at once ("1.計算開始").
    RunStatus RunAtOnce();
    // "2.常時・地震時一括計算" and "一括計算": the question, then both design cases from
    // the seismic conditions (the windows stay as they are); the results window shows
    // the ordinary case first, its case selector and the page "照査結果一覧".
    RunStatus RunPairWithQuestion();
    // "3.寸法自動設定...": the sizing dialog over the windows as they stand; its 適用 writes
    // the chosen candidate into the design conditions. Deleted when closed.
    // "4.延長方向の設計...": the wall along its length, from the design conditions as they stand.
    void ShowLineWindow();
    SizingDialog* ShowSizingDialog();
    // The documents of the last run when it was a pair run, else null.
    const PairDocuments* Pair() const { return pair_.get(); }
    // "ファイルから読み込む..." of "６．設計基準": a profile file chosen in the file dialog is
    // read and chosen as an entry of its own; one refused says so naming its file, line
    // and key, and the choice stays as it was.
    void LoadStandardProfile();
    // The documents of the last run when it ran the cases of a design standard (a
    // standard other than 従来の照査 chosen in "６．設計基準"), else null.
    const StandardRunDocuments* StandardRun() const { return standardRun_.get(); }
    // The summary rows of the last single run (empty after a pair run or before any).
    const std::vector<SummaryRow>& SingleSummary() const { return singleSummary_; }
    void ExportTextCommand();
    void ExportFiguresCommand();
    void ExportPdfCommand();
    // "4.電子納品用PDF出力...": the printed report as 擁壁計算書.pdf for electronic delivery.
    void ExportDeliveryPdfCommand();
    void ExportDocxCommand();
    // "6.CAD図面出力(DXF)...": the structure drawing of the last run (擁壁構造図.dxf).
    void ExportDrawingCommand();
    // "7.CAD図面の設定...": scale, gravel, drains and joints of the drawing (this session).
    void DrawingSettingsCommand();
    // 表示 → 4.指定値: the design-conditions window on its page "(5)指定値".
    void ShowUserValues();
    void ShowDesignConditions();
    void ShowResults();
    void ShowInformation();
    // "3.検証報告書": runs the verification, writes "検証報告書.pdf" into the working
    // folder and opens it; says so when a case is outside its tolerance.
    void WriteVerificationReportCommand();
    void PrinterSetup();

    // The soil-constant tables and the allowable-stress window, shown with their
    // top-left corner (frame) at a screen position.
    void ShowSoilConstants(QPoint topLeft);
    void ShowAllowableStress(QPoint topLeft);
    // The numeric keypad for a box of the design-conditions window (window number 5)
    // or of the allowable-stress window (9), placed beside that window.
    void ShowKeypad(const QString& box, int windowNumber = keypad::kDesignConditionsWindow);
    // The ground-constant diagram, placed beside the design-conditions window.
    void ShowGroundDiagram();

    // "1.計算書印刷": the whole report after a confirmation, on the printer of the
    // printer setup.
    void PrintReport();
    // A page of "2.計算書ﾌﾟﾚﾋﾞｭｰ" by its menu item (Contents1, N4, … N31), in a modal
    // preview.
    void PreviewReportPage(std::string_view menuItem);
    // "照査結果一覧" of "2.計算書ﾌﾟﾚﾋﾞｭｰ": the summary of the last run as a printed page.
    void PreviewSummaryPage();
    // The coefficient tool: as it was (menu), with its earth-pressure page only, or with
    // its three bearing-factor pages only (tool buttons).
    enum class CoefficientMode { Unchanged, EarthPressure, BearingFactor };
    void ShowCoefficientTool(CoefficientMode mode);

    // Whether the results shown are those of the conditions as they stand; the results
    // window is marked when they are not.
    const ResultsCurrency& Currency() const { return currency_; }
    // The drawing's choices as 7.CAD図面の設定... left them.
    const drawing::DrawingOptions& DrawingOptions() const { return drawingOptions_; }
    void UpdateCurrency();
    // Current results name the project as the conditions now do.
    void RetitleResults();

    // Sets the slab menu for the wall as the design-conditions window shows it. A box
    // that holds no number leaves the menu as it was.
    void UpdateSlabMenu();

    // ---- 照査状況 -------------------------------------------------------------------
    // The panel beside the design-conditions window; "照査状況" in 表示 shows or hides it.
    LiveStatusWindow& LivePanel() { return *liveWindow_; }
    // Recalculates the panel now (the edits start it a moment after the last keystroke).
    void UpdateLiveStatus();
    // A note in the status bar's first panel; red for a fault.
    void ShowStatusNote(const QString& text, bool fault);
    QString StatusNote() const;

protected:
    void showEvent(QShowEvent* event) override;
    // Closing the window with changes not saved asks first.
    void closeEvent(QCloseEvent* event) override;
    // Every click or change of focus ends a typing step of the undo history; Ctrl+Z and
    // Ctrl+Y in a box of the design conditions or 件名 undo the conditions, not the box
    // alone.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Build();
    void BuildMenu();
    void BuildToolBars();
    void BuildStatusBar();
    QAction* AddItem(QMenu* menu, const char* name, const char* caption,
                     std::function<void()> command);
    QMenu* AddSubmenu(QMenu* menu, const char* name, const char* caption);
    QToolButton* AddButton(QToolBar* bar, const char* name, const char* caption, const char* hint,
                           std::function<void()> command);
    void ApplySlabMenu();
    // Runs a command; an error it raises is shown with its message, as the program's
    // general error handler does.
    void Guarded(const std::function<void()>& command);
    RunStatus Start(bool ask);
    // 計算開始 with a design standard chosen: every case of it that applies, each as the
    // single run with its settings (StandardCasesOf, RunStandardWithReport: what
    // stelvar-cli --standard runs), the results window showing the summary of all cases.
    RunStatus RunStandard(bool ask);
    // Exports a design standard's run cannot make yet (figures, the drawing) say so.
    bool RefusedForStandard();
    // The printed report of the standard's run: the summary page, then each case's
    // print-all pages, as --standard --report-pdf makes it.
    DeliveryDocument StandardDeliveryDocument() const;
    // "Ⅲ-3．円弧すべりの照査" of the preview menu: its first or second page.
    void PreviewSlipPage(int page);
    // After a refusal for the gravity wall's widths: the sum the base should have, and
    // the offer to set 底版幅 to it.
    void OfferWidthSum();
    // 照査状況 comes forward with the design conditions (never over a dialog).
    void RaiseLivePanel();
    void PlaceLiveStatus();
    // The panel moves, shows and hides with the design-conditions window (from eventFilter).
    void FollowConditionsWindow(const QObject* watched, const QEvent* event);
    void BuildLiveStatus();  // main_window_live.cpp
    // Before a print or export: refused with a message before any run; after a question
    // when the results are out of date. True when the output may go ahead.
    bool MayOutput();
    void RunStep();
    void StartUp();
    std::filesystem::path InWorkingDirectory(std::string_view utf8Name) const;
    std::filesystem::path InOutputFolder(std::string_view utf8Name) const;
    // ---- The file, undo and the title ----
    // Loads a file (after any question); false when it could not be read at all.
    bool LoadFrom(const std::filesystem::path& file);
    bool SaveTo(const std::filesystem::path& file);
    // The question about unsaved changes: true when the command may go on.
    bool MayDiscardChanges();
    // The conditions as they now stand are those of `file` (none: not saved).
    void Settle(std::optional<std::filesystem::path> file);
    // After the conditions changed by an action of the user: an undo step, the caption.
    void ConditionsChanged();
    void Restore(const ControlStore& conditions);
    // `bytes`: what a save would write of the conditions as they stand.
    void UpdateFileCaption(const std::string& bytes);
    void RebuildRecentMenu();
    void RememberRecentFiles() const;
    // A screen position moved down below the tool bars, which a window opened there
    // would otherwise cover.
    QPoint BelowToolBars(QPoint screenPosition) const;

    std::unique_ptr<QtDialogs> ownDialogs_;
    std::unique_ptr<FileNameSource> ownFileNames_;
    Dialogs* dialogs_ = nullptr;
    FileNameSource* fileNames_ = nullptr;
    DocumentOpener openDocument_;
    std::filesystem::path workingDirectory_;

    DesignConditionsForm conditions_;
    AllowableStressForm allowableStress_;
    SoilTablesForm soilTables_;
    KeypadForm keypad_;
    ResultsStore results_;
    ResultsCurrency currency_;
    std::unique_ptr<RunDriver> driver_;
    std::unique_ptr<PairDocuments> pair_;
    std::unique_ptr<StandardRunDocuments> standardRun_;
    std::vector<SummaryRow> singleSummary_;  // the summary of the last single run
    // The last single run as the drawing draws it, with its 設計水平震度 as it ran.
    std::optional<RunOutcome> singleOutcome_;
    std::string singleKh_;
    drawing::DrawingOptions drawingOptions_;
    std::string projectTitle_;
    SlabMenu slabMenu_ = SlabMenuDefaults();
    std::array<int, 3> statusPanelWidths_{400, 100, 180};
    std::array<QLabel*, 3> statusPanels_{};
    std::unique_ptr<QPrinter> printer_;
    bool startedUp_ = false;
    bool conditionsPlaced_ = false;  // the design-conditions window was centred once

    ConditionsFileState fileState_;
    RecentFiles recent_;
    UndoHistory undo_;
    ControlStore settled_;      // the conditions after the user's last action
    std::string settledBytes_;  // and the bytes a save would write of them
    bool restoring_ = false;   // a load, undo or redo is putting the conditions back
    bool exitConfirmed_ = false;
    std::filesystem::path outputFolder_;  // empty: the working folder
    QLineEdit* titleBox_ = nullptr;
    QMenu* recentMenu_ = nullptr;
    QAction* undoItem_ = nullptr;
    QAction* redoItem_ = nullptr;
    QAction* keypadItem_ = nullptr;

    DesignConditionsWindow* conditionsWindow_ = nullptr;
    ResultsWindow* resultsWindow_ = nullptr;
    InfoWindow* infoWindow_ = nullptr;
    SoilTablesWindow* soilTablesWindow_ = nullptr;
    AllowableStressWindow* allowableStressWindow_ = nullptr;
    KeypadWindow* keypadWindow_ = nullptr;
    GroundDiagramWindow* groundDiagramWindow_ = nullptr;
    CoefficientWindow* coefficientWindow_ = nullptr;
    std::unique_ptr<ReportPrinter> report_;
    LiveStatusWindow* liveWindow_ = nullptr;
    QTimer* liveTimer_ = nullptr;
    QAction* liveAction_ = nullptr;
};

}  // namespace stelvar::ui
