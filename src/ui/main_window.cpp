#include "ui/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QWindow>
#include <QGuiApplication>
#include <QTimer>

#include <algorithm>
#include <exception>
#include <initializer_list>
#include <memory>

#include "documents/design_file.h"
#include "documents/figure_export.h"
#include "documents/file_io.h"
#include "delivery/delivery_pdf.h"
#include "office/docx_document.h"
#include "documents/pair_export.h"
#include "documents/text_export.h"
#include "pdf/pdf_export.h"
#include "report/report_run.h"
#include "report/write_slip.h"
#include "ui/allowable_stress_window.h"
#include "ui/coefficient_window.h"
#include "ui/design_conditions_window.h"
#include "ui/ground_diagram_window.h"
#include "ui/info_window.h"
#include "ui/keypad_window.h"
#include "ui/live_status_window.h"
#include "ui/qt_dialogs.h"
#include "live/live_status.h"
#include "ui/qt_text.h"
#include "ui/report_printer.h"
#include "ui/settings.h"
#include "ui/results_window.h"
#include "ui/line_window.h"
#include "ui/drawing_settings_dialog.h"
#include "ui/sizing_dialog.h"
#include "ui/soil_tables_window.h"
#include "ui/window_placement.h"
#include "verify/verification_report.h"

namespace stelvar::ui {
namespace {

// The first line of the contents page: "件　名：" and the project's title.
constexpr std::string_view kTitleLineLead = "件　名：";

// A page of a tabbed window found by its name, with the tab widget that holds it.
struct TabPage {
    QTabWidget* Tabs = nullptr;
    QWidget* Page = nullptr;
};

TabPage FindTabPage(const QWidget& window, const char* name) {
    TabPage t;
    t.Page = window.findChild<QWidget*>(QString::fromLatin1(name));
    // A page's parent is the tab widget's page stack, whose parent is the tab widget.
    for (QWidget* w = t.Page ? t.Page->parentWidget() : nullptr; w && !t.Tabs; w = w->parentWidget())
        t.Tabs = qobject_cast<QTabWidget*>(w);
    return t;
}

void SetTabVisible(const QWidget& window, const char* name, bool visible) {
    const TabPage t = FindTabPage(window, name);
    if (t.Tabs && t.Tabs->indexOf(t.Page) >= 0) t.Tabs->setTabVisible(t.Tabs->indexOf(t.Page), visible);
}

void SelectTab(const QWidget& window, const char* name) {
    const TabPage t = FindTabPage(window, name);
    if (t.Tabs && t.Tabs->indexOf(t.Page) >= 0) t.Tabs->setCurrentWidget(t.Page);
}

bool OpenWithDesktopViewer(const std::filesystem::path& file) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(ToQString(file.string())));
}

// Without a viewer the question's Yes would otherwise do nothing visible.
std::string NoViewerMessage(const std::filesystem::path& file) {
    std::error_code ec;
    const std::filesystem::path full = std::filesystem::absolute(file, ec);
    std::string text = "PDFを表示するソフトを起動できませんでした。\r\rファイルは\r　";
    text += (ec ? file : full).string();
    text += "\rにあります。";
    return text;
}

// The bytes a save would write; a text no file can hold counts as a change of its own.
std::string FileBytesOf(const ControlStore& conditions) {
    try {
        return DesignConditionsFileBytes(conditions);
    } catch (const std::exception& e) {
        return std::string("\x01") + e.what();
    }
}

// Sets a flag for the time of a scope.
class FlagScope {
public:
    explicit FlagScope(bool& flag) : flag_(flag), before_(flag) { flag_ = true; }
    ~FlagScope() { flag_ = before_; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& flag_;
    bool before_;
};

}  // namespace

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
    ownDialogs_ = std::make_unique<QtDialogs>(this);
    ownFileNames_ = std::make_unique<QtFileNames>(this);
    dialogs_ = ownDialogs_.get();
    fileNames_ = ownFileNames_.get();
    openDocument_ = OpenWithDesktopViewer;
    Build();
}

MainWindow::MainWindow(Dialogs& dialogs, FileNameSource& fileNames, QWidget* parent)
    : QMainWindow(parent), dialogs_(&dialogs), fileNames_(&fileNames) {
    Build();
}

MainWindow::~MainWindow() {
    // The windows show the forms and the store held here: they go first, the helper
    // windows before the design-conditions window they write into.
    delete keypadWindow_;
    delete groundDiagramWindow_;
    delete allowableStressWindow_;
    delete soilTablesWindow_;
    delete resultsWindow_;
    delete conditionsWindow_;
    delete infoWindow_;
}

void MainWindow::Build() {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QString::fromUtf8(kProgramTitle));
    std::error_code ec;
    workingDirectory_ = std::filesystem::current_path(ec);

    // Dialogs belong to the window that asks them (qt_dialogs.h).
    WatchDialogOwners();
    driver_ = std::make_unique<RunDriver>(conditions_.Controls(), allowableStress_.Controls(), *dialogs_,
                                          [this] { RunStep(); });

    // A frame for documents; the other windows float above it.
    auto* frame = new QMdiArea(this);
    frame->setObjectName(QStringLiteral("MdiArea"));
    setCentralWidget(frame);

    // The windows exist from the start, in their order, and are only shown and hidden.
    resultsWindow_ = new ResultsWindow(results_, this);
    resultsWindow_->hide();
    conditionsWindow_ = new DesignConditionsWindow(conditions_, this);
    conditionsWindow_->hide();
    conditionsWindow_->SetDerivedValues([this] { return DeriveUserValues(conditions_, allowableStress_); });
    infoWindow_ = new InfoWindow(this);
    infoWindow_->hide();
    // The helper windows float above the design-conditions window, which stays on top.
    // The desktop program asks the soil tables' questions over that window, which
    // would otherwise hide them; given dialogs answer them as they answer the rest.
    soilTablesWindow_ =
        new SoilTablesWindow(soilTables_, *conditionsWindow_, ownDialogs_ ? nullptr : dialogs_, this);
    soilTablesWindow_->hide();
    allowableStressWindow_ = new AllowableStressWindow(allowableStress_, *conditionsWindow_, this);
    allowableStressWindow_->hide();
    keypadWindow_ = new KeypadWindow(keypad_, this);
    keypadWindow_->hide();
    keypadWindow_->RegisterWindow(keypad::kDesignConditionsWindow, conditions_, *conditionsWindow_,
                                  [this] { conditionsWindow_->SyncFromModel(); });
    keypadWindow_->RegisterWindow(keypad::kAllowableStressWindow, allowableStress_, *allowableStressWindow_,
                                  [this] { allowableStressWindow_->SyncFromModel(); });
    groundDiagramWindow_ = new GroundDiagramWindow(conditions_, this);
    groundDiagramWindow_->hide();
    coefficientWindow_ = new CoefficientWindow(conditions_, this);
    coefficientWindow_->hide();
    // Every window of the program belongs to the main window: above it, never in the
    // window manager's always-above layer, so that dialogs are never hidden.
    for (QWidget* w : std::initializer_list<QWidget*>{resultsWindow_, conditionsWindow_, infoWindow_, soilTablesWindow_,
                                                      allowableStressWindow_, keypadWindow_, groundDiagramWindow_,
                                                      coefficientWindow_})
        BelongTo(*w, *this);
    BuildLiveStatus();
    // The results open over the design conditions, clear of 照査状況 beside them.
    resultsWindow_->KeepClearOf([this]() -> std::optional<QRect> {
        if (liveWindow_ == nullptr || !liveWindow_->isVisible()) return std::nullopt;
        return liveWindow_->frameGeometry();
    });

    // One printer for every printed page; the printer setup changes it.
    printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    report_ = std::make_unique<ReportPrinter>(results_, slabMenu_, *printer_, this);
    report_->SetWindows(resultsWindow_, conditionsWindow_, groundDiagramWindow_);

    connect(conditionsWindow_, &DesignConditionsWindow::Synced, this, [this] { UpdateCurrency(); });
    connect(allowableStressWindow_, &AllowableStressWindow::Synced, this, [this] { UpdateCurrency(); });
    connect(conditionsWindow_, &DesignConditionsWindow::StartCalculationRequested, this,
            [this] { Guarded([this] { RunWithQuestion(); }); });
    connect(conditionsWindow_, &DesignConditionsWindow::PreviewMenuChanged, this,
            [this] { UpdateSlabMenu(); });
    connect(conditionsWindow_, &DesignConditionsWindow::ConversionFailed, this,
            [this](const QString& message) { dialogs_->Message(FromQString(message)); });
    connect(conditionsWindow_, &DesignConditionsWindow::SoilConstantsRequested, this,
            [this](QPoint topLeft) { ShowSoilConstants(topLeft); });
    connect(conditionsWindow_, &DesignConditionsWindow::AllowableStressRequested, this,
            [this](QPoint topLeft) { ShowAllowableStress(topLeft); });
    connect(conditionsWindow_, &DesignConditionsWindow::KeypadRequested, this, [this](const QString& box, bool asked) {
        keypadWindow_->Call(keypad::kDesignConditionsWindow, box, asked ? KeypadCall::Request : KeypadCall::Focus);
    });
    connect(conditionsWindow_, &DesignConditionsWindow::GroundDiagramRequested, this,
            [this](const QString&) { ShowGroundDiagram(); });
    connect(conditionsWindow_, &DesignConditionsWindow::FiguresChanged, this,
            [this] { groundDiagramWindow_->UpdateFigure(); });
    connect(allowableStressWindow_, &AllowableStressWindow::KeypadRequested, this, [this](const QString& box, bool asked) {
        keypadWindow_->Call(keypad::kAllowableStressWindow, box, asked ? KeypadCall::Request : KeypadCall::Focus);
    });
    // Each action of the user ends with the design-conditions window showing the form:
    // an edit, 適用 of a helper window, 転記 of the keypad.
    connect(conditionsWindow_, &DesignConditionsWindow::Synced, this, [this] { ConditionsChanged(); });
    connect(conditionsWindow_, &DesignConditionsWindow::StandardFileRequested, this,
            [this] { Guarded([this] { LoadStandardProfile(); }); });
    const auto report = [this](const QString& message) { dialogs_->Message(FromQString(message)); };
    connect(keypadWindow_, &KeypadWindow::ConversionFailed, this, report);
    connect(allowableStressWindow_, &AllowableStressWindow::ConversionFailed, this, report);
    connect(soilTablesWindow_, &SoilTablesWindow::ConversionFailed, this, report);
    connect(coefficientWindow_, &CoefficientWindow::ConversionFailed, this, report);
    connect(coefficientWindow_, &CoefficientWindow::DesignConditionsChanged, this,
            [this] { conditionsWindow_->SyncFromModel(); });

    // What is remembered between sessions.
    {
        const std::unique_ptr<QSettings> settings = OpenSettings();
        keypad_.SetOpensOnFocus(settings->value(QString::fromLatin1(kKeypadOnFocusKey), false).toBool());
        std::vector<std::filesystem::path> recent;
        for (const QString& f : settings->value(QString::fromLatin1(kRecentFilesKey)).toStringList())
            recent.emplace_back(FromQString(f));
        recent_ = RecentFiles(recent);
        outputFolder_ = FromQString(settings->value(QString::fromLatin1(kOutputFolderKey)).toString());
    }

    BuildMenu();
    BuildToolBars();
    BuildStatusBar();
    RebuildRecentMenu();
    Settle(std::nullopt);
    QCoreApplication::instance()->installEventFilter(this);
}

QAction* MainWindow::AddItem(QMenu* menu, const char* name, const char* caption,
                             std::function<void()> command) {
    QAction* item = menu->addAction(QString::fromUtf8(caption));
    item->setObjectName(QString::fromLatin1(name));
    connect(item, &QAction::triggered, this, [this, command = std::move(command)] { Guarded(command); });
    return item;
}

QMenu* MainWindow::AddSubmenu(QMenu* menu, const char* name, const char* caption) {
    QMenu* sub = menu->addMenu(QString::fromUtf8(caption));
    sub->setObjectName(QString::fromLatin1(name));
    sub->menuAction()->setObjectName(QString::fromLatin1(name));
    return sub;
}

void MainWindow::BuildMenu() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    const auto top = [&](const char* name, const char* caption) {
        QMenu* m = bar->addMenu(QString::fromUtf8(caption));
        m->setObjectName(QString::fromLatin1(name));
        m->menuAction()->setObjectName(QString::fromLatin1(name));
        return m;
    };

    // The shortcuts act in every window of the program (the design conditions are a
    // window of their own), never past an open dialog.
    const auto shortcut = [](QAction* item, std::initializer_list<QKeySequence> keys) {
        item->setShortcuts(QList<QKeySequence>(keys));
        item->setShortcutContext(Qt::ApplicationShortcut);
        return item;
    };
    QMenu* file = top("File1", "ファイル(&F)");
    shortcut(AddItem(file, "N11", "1.設計条件読込...", [this] { LoadDesignConditions(); }),
             {QKeySequence(Qt::CTRL | Qt::Key_O)});
    AddItem(file, "N21", "2.設計条件保存...", [this] { SaveDesignConditions(); });
    file->addSeparator();
    shortcut(AddItem(file, "NSave", "上書き保存", [this] { SaveToCurrentFile(); }), {QKeySequence(Qt::CTRL | Qt::Key_S)});
    AddItem(file, "NSaveAs", "名前を付けて保存...", [this] { SaveDesignConditions(); });
    recentMenu_ = AddSubmenu(file, "NRecent", "最近使ったファイル");
    file->addSeparator();
    AddItem(file, "NOutputFolder", "出力先フォルダ...", [this] { ChooseOutputFolder(); });
    file->addSeparator()->setObjectName(QStringLiteral("N1"));
    AddItem(file, "N61", "3.終了...", [this] { ConfirmExit(); });

    QMenu* print = top("Print1", "印刷(&P)");
    AddItem(print, "N17", "1.計算書印刷", [this] { PrintReport(); });
    QMenu* preview = AddSubmenu(print, "N23", "2.計算書ﾌﾟﾚﾋﾞｭｰ");
    const auto page = [this](QMenu* m, const char* name, const char* caption) {
        AddItem(m, name, caption, [this, name] { PreviewReportPage(name); });
    };
    // The summary of the last run, single or pair, as a page of its own.
    AddItem(preview, "NSummary", "照査結果一覧", [this] { PreviewSummaryPage(); });
    preview->addSeparator();
    page(preview, "Contents1", "目次");
    page(preview, "N4", "Ⅰ．設計条件");
    page(preview, "N6", "Ⅱ-1．荷重計算(自重：安定計算用)");
    page(preview, "N16", "Ⅱ-2．荷重計算(自重：構造計算用)");
    page(preview, "N25", "Ⅱ-3．荷重計算(土圧)");
    QMenu* stability = AddSubmenu(preview, "N7", "Ⅲ-1．安定計算");
    page(stability, "N110", "1．滑動、転倒、支持力");
    page(stability, "N210", "2．極限支持力");
    page(preview, "N26", "Ⅲ-2．荷重図");
    // The circular slip's two pages, when the last run checked it.
    QMenu* slip = AddSubmenu(preview, "NSlip", "Ⅲ-3．円弧すべりの照査");
    AddItem(slip, "NSlip1", "1．照査、図", [this] { PreviewSlipPage(0); });
    AddItem(slip, "NSlip2", "2．分割片一覧", [this] { PreviewSlipPage(1); });
    QMenu* stem = AddSubmenu(preview, "N8", "Ⅳ-1．構造計算(たて壁)");
    page(stem, "N18", "1．断面力...");
    page(stem, "N28", "2．応力度...");
    QMenu* slabs = AddSubmenu(preview, "N27", "Ⅳ-2．構造計算(底版)");
    page(slabs, "N19", "1．つま先版...");
    page(slabs, "N29", "2．かかと版...");
    page(slabs, "N31", "3．突起...");
    AddItem(print, "N33", "3.プリンタ設定...", [this] { PrinterSetup(); });
    // Off: "1.計算書印刷" prints the report as it always has; on, a single run's summary
    // comes first (a pair's report always starts with it).
    QAction* withSummary = print->addAction(QStringLiteral("照査結果一覧も印刷する"));
    withSummary->setObjectName(QStringLiteral("NSummaryPrint"));
    withSummary->setCheckable(true);

    QMenu* edit = top("Edit1", "編集(&E)");
    undoItem_ = shortcut(AddItem(edit, "NUndo", "元に戻す", [this] { Undo(); }), {QKeySequence(Qt::CTRL | Qt::Key_Z)});
    redoItem_ = shortcut(AddItem(edit, "NRedo", "やり直し", [this] { Redo(); }),
                         {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    edit->addSeparator();
    AddItem(edit, "N15", "1.テキスト出力...", [this] { ExportTextCommand(); });
    AddItem(edit, "N2Word1", "2.ﾒﾀﾌｧｲﾙ出力...", [this] { ExportFiguresCommand(); });
    AddItem(edit, "N34", "3.PDF出力...", [this] { ExportPdfCommand(); });
    AddItem(edit, "N38", "4.電子納品用PDF出力...", [this] { ExportDeliveryPdfCommand(); });
    AddItem(edit, "NWord", "5.Word形式出力...", [this] { ExportDocxCommand(); });
    AddItem(edit, "NDxf", "6.CAD図面出力(DXF)...", [this] { ExportDrawingCommand(); });
    AddItem(edit, "NDxfSettings", "7.CAD図面の設定...", [this] { DrawingSettingsCommand(); });

    QMenu* show = top("Show1", "表示(&V)");
    AddItem(show, "N12", "1.計算結果", [this] { ShowResults(); });
    AddItem(show, "N22", "2.土質定数表", [this] { ShowSoilConstants(QPoint(0, 83)); });
    AddItem(show, "N32", "3.土圧係数", [this] { ShowCoefficientTool(CoefficientMode::Unchanged); });
    // The page of the engineer's own values is the last of the load pages; in the seismic
    // case their tabs run past the strip's width, so the menu opens it directly.
    AddItem(show, "NUserValues", "4.指定値", [this] { ShowUserValues(); });
    show->addAction(liveAction_);
    show->addSeparator();
    // Off: the keypad opens on a double-click or F4 in a box; on: at every click as well.
    keypadItem_ = show->addAction(QStringLiteral("テンキー入力"));
    keypadItem_->setObjectName(QStringLiteral("NKeypad"));
    keypadItem_->setCheckable(true);
    keypadItem_->setChecked(keypad_.OpensOnFocus());
    connect(keypadItem_, &QAction::toggled, this, [this](bool on) { SetKeypadOnFocus(on); });

    QMenu* run = top("R1", "実行(&R)");
    AddItem(run, "N13", "1.計算開始", [this] { RunAtOnce(); });
    AddItem(run, "N14", "2.常時・地震時一括計算", [this] { RunPairWithQuestion(); });
    AddItem(run, "N37", "3.寸法自動設定...", [this] { ShowSizingDialog(); });
    AddItem(run, "N39", "4.延長方向の設計...", [this] { ShowLineWindow(); });

    QMenu* system = top("S1", "システム(&S)");
    AddItem(system, "N24", "2.このシステムは...", [this] { ShowInformation(); });
    AddItem(system, "N35", "3.検証報告書", [this] { WriteVerificationReportCommand(); });
}

QToolButton* MainWindow::AddButton(QToolBar* bar, const char* name, const char* caption,
                                   const char* hint, std::function<void()> command) {
    QAction* action = bar->addAction(QString::fromUtf8(caption));
    action->setObjectName(QString::fromLatin1(name));
    if (*hint) action->setToolTip(QString::fromUtf8(hint));
    connect(action, &QAction::triggered, this, [this, command = std::move(command)] { Guarded(command); });
    auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action));
    if (button) button->setObjectName(QString::fromLatin1(name));
    return button;
}

void MainWindow::BuildToolBars() {
    QToolBar* files = addToolBar(QStringLiteral("ToolBar1"));
    files->setObjectName(QStringLiteral("ToolBar1"));
    QToolBar* windows = addToolBar(QStringLiteral("ToolBar3"));
    windows->setObjectName(QStringLiteral("ToolBar3"));
    for (QToolBar* bar : {files, windows}) {
        bar->setMovable(false);
        bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    }
    AddButton(files, "ToolButton1", "終了", "終了", [this] { ConfirmExit(); });
    AddButton(files, "ToolButton3", "開く", "読込", [this] { LoadDesignConditions(); });
    AddButton(files, "ToolButton4", "保存", "保存", [this] { SaveDesignConditions(); });
    AddButton(files, "ToolButton5", "印刷", "印刷", [this] { PrintReport(); });
    AddButton(files, "ToolButton10", "ﾃｷｽﾄ", "ﾃｷｽﾄ出力", [this] { ExportTextCommand(); });
    AddButton(files, "ToolButton7", "WMF", "ﾒﾀﾌｧｲﾙ出力", [this] { ExportFiguresCommand(); });
    AddButton(files, "ToolButton6", "PDF", "PDF出力", [this] { ExportPdfCommand(); });
    AddButton(windows, "ToolButton16", "設計条件", "", [this] { ShowDesignConditions(); });
    AddButton(windows, "ToolButton11", "計算結果", "", [this] { ShowResults(); });
    AddButton(windows, "ToolButton13", "土質定数", "", [this] { ShowSoilConstants(QPoint(0, 70)); });
    AddButton(windows, "ToolButton14", "土圧係数", "",
              [this] { ShowCoefficientTool(CoefficientMode::EarthPressure); });
    AddButton(windows, "ToolButton8", "支持力係数", "",
              [this] { ShowCoefficientTool(CoefficientMode::BearingFactor); });
    AddButton(windows, "ToolButton17", "計算開始", "", [this] { RunWithQuestion(); });
    if (auto* start = findChild<QAction*>(QStringLiteral("ToolButton17"))) {
        start->setShortcut(QKeySequence(Qt::Key_F5));
        start->setShortcutContext(Qt::ApplicationShortcut);
    }
    AddButton(windows, "ToolButton18", "一括計算", "常時・地震時一括計算", [this] { RunPairWithQuestion(); });

    // 件名: the title the documents print, kept with the conditions.
    QToolBar* title = addToolBar(QStringLiteral("ToolBarTitle"));
    title->setObjectName(QStringLiteral("ToolBarTitle"));
    title->setMovable(false);
    auto* label = new QLabel(QStringLiteral(" 件名 "), title);
    titleBox_ = new QLineEdit(title);
    titleBox_->setObjectName(QStringLiteral("EditTitle"));
    titleBox_->setFixedWidth(260);
    titleBox_->setPlaceholderText(QStringLiteral("空欄のときはファイル名"));
    titleBox_->setToolTip(QStringLiteral("計算書の「件名」。設計条件ファイルに保存されます。"));
    label->setBuddy(titleBox_);
    title->addWidget(label);
    title->addWidget(titleBox_);
    connect(titleBox_, &QLineEdit::textEdited, this, [this](QString text) {
        // One line: the file keeps it on one line.
        text.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
        conditions_.SetText(design_conditions::kTitle, FromQString(text));
        ConditionsChanged();
        UpdateCurrency();
    });
}

void MainWindow::BuildStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar1"));
    for (int i = 0; i < 3; ++i) {
        auto* panel = new QLabel(bar);
        panel->setObjectName(QStringLiteral("Panel%1").arg(i));
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        const int panelWidth = statusPanelWidths_[static_cast<std::size_t>(i)];
        if (i == 0) {
            // The first panel takes what the others leave, so it never forces the
            // window wider than the screen.
            panel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        } else {
            panel->setFixedWidth(panelWidth);
        }
        bar->addWidget(panel, i == 0 ? 1 : 0);
        statusPanels_[static_cast<std::size_t>(i)] = panel;
    }
}

// ---- Start-up ------------------------------------------------------------------------

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!startedUp_) {
        startedUp_ = true;
        // A window manager takes a window as belonging to the main window only once it
        // manages the main window itself; shown before that, the design-conditions
        // window and the diagram would count as unrelated and the main window could be
        // stacked over them. On an X desktop the start-up therefore waits (briefly) until
        // the main window is on the screen.
        QWindow* handle = windowHandle();
        if (handle == nullptr || handle->isExposed() || QGuiApplication::platformName() != QLatin1String("xcb")) {
            StartUp();
            return;
        }
        auto* wait = new QTimer(this);
        auto tries = std::make_shared<int>(0);
        connect(wait, &QTimer::timeout, this, [this, wait, tries, handle] {
            if (!handle->isExposed() && ++*tries < 100) return;
            wait->deleteLater();
            StartUp();
        });
        wait->start(10);
    }
}

void MainWindow::StartUp() {
    projectTitle_.clear();
    const FlagScope starting(restoring_);
    statusPanelWidths_[0] = std::max(0, statusBar()->width() - 160);
    ShowDesignConditions();
    resultsWindow_->SetUp(conditions_.Controls().Index("PageControl2") == 1 ? 1 : 0, conditionsWindow_);
    conditionsWindow_->SyncFromModel();
    ShowGroundDiagram();
    UpdateSlabMenu();
    Settle(std::nullopt);
}

// ---- Slab menu -----------------------------------------------------------------------

void MainWindow::UpdateSlabMenu() {
    SlabMenuConditions wall;
    try {
        wall = ReadSlabMenuConditions(conditions_.Controls());
    } catch (const std::exception&) {
        // A box being edited holds no number yet; a run reports it with its message.
        return;
    }
    SetSlabMenu(slabMenu_, wall);
    ApplySlabMenu();
}

void MainWindow::ApplySlabMenu() {
    const auto item = [this](const char* name, const SlabMenuItem& state) {
        if (auto* action = findChild<QAction*>(QString::fromLatin1(name))) {
            action->setVisible(state.Visible);
            action->setText(ToQString(state.Caption));
        }
    };
    item("N27", slabMenu_.N27);
    item("N19", slabMenu_.N19);
    item("N29", slabMenu_.N29);
    item("N31", slabMenu_.N31);
    SetTabVisible(*resultsWindow_, "TabSheet13", slabMenu_.ToeTab);
    SetTabVisible(*resultsWindow_, "TabSheet14", slabMenu_.HeelTab);
    SetTabVisible(*resultsWindow_, "TabSheet15", slabMenu_.KeyTab);
}

// ---- Commands ------------------------------------------------------------------------

void MainWindow::Guarded(const std::function<void()>& command) {
    try {
        command();
    } catch (const std::exception& e) {
        dialogs_->Message(e.what());
    }
}

std::filesystem::path MainWindow::InWorkingDirectory(std::string_view utf8Name) const {
    return workingDirectory_ / std::filesystem::path(std::string(utf8Name));
}

std::filesystem::path MainWindow::InOutputFolder(std::string_view utf8Name) const {
    return OutputFolder() / std::filesystem::path(std::string(utf8Name));
}

std::filesystem::path MainWindow::OutputFolder() const {
    return outputFolder_.empty() ? workingDirectory_ : outputFolder_;
}

void MainWindow::ChooseOutputFolder() {
    const auto folder = fileNames_->FolderName(OutputFolder());
    if (!folder) return;
    outputFolder_ = *folder;
    OpenSettings()->setValue(QString::fromLatin1(kOutputFolderKey), ToQString(outputFolder_.string()));
    statusPanels_[0]->setText(QStringLiteral("出力先フォルダ: ") + ToQString(outputFolder_.string()));
}

void MainWindow::SetKeypadOnFocus(bool on) {
    keypad_.SetOpensOnFocus(on);
    if (keypadItem_ && keypadItem_->isChecked() != on) keypadItem_->setChecked(on);
    OpenSettings()->setValue(QString::fromLatin1(kKeypadOnFocusKey), on);
}

std::string MainWindow::DocumentTitle() const { return stelvar::DocumentTitle(conditions_.Controls(), projectTitle_); }

// ---- The file of the conditions --------------------------------------------------------

bool MainWindow::HasUnsavedChanges() const { return fileState_.Changed(FileBytesOf(conditions_.Controls())); }

void MainWindow::Settle(std::optional<std::filesystem::path> file) {
    settled_ = conditions_.Controls();
    settledBytes_ = FileBytesOf(settled_);
    fileState_.Settle(std::move(file), settledBytes_);
    undo_.Clear();
    UpdateFileCaption(settledBytes_);
}

void MainWindow::ConditionsChanged() {
    if (restoring_) return;
    // A step only for what the file keeps: showing another page is no change.
    std::string bytes = FileBytesOf(conditions_.Controls());
    if (bytes != settledBytes_) undo_.Record(settled_, conditions_.Controls());
    settled_ = conditions_.Controls();
    settledBytes_ = std::move(bytes);
    UpdateFileCaption(settledBytes_);
}

void MainWindow::UpdateFileCaption(const std::string& bytes) {
    const QString caption = ToQString(MainWindowCaption(kProgramTitle, fileState_.File(), fileState_.Changed(bytes)));
    if (windowTitle() != caption) setWindowTitle(caption);
    if (titleBox_) {
        const QString title = ToQString(conditions_.Controls().Text(design_conditions::kTitle));
        if (titleBox_->text() != title) titleBox_->setText(title);
    }
    if (undoItem_) undoItem_->setEnabled(undo_.CanUndo());
    if (redoItem_) redoItem_->setEnabled(undo_.CanRedo());
}

void MainWindow::Undo() {
    if (undo_.CanUndo()) Restore(undo_.Undo());
}

void MainWindow::Redo() {
    if (undo_.CanRedo()) Restore(undo_.Redo());
}

void MainWindow::Restore(const ControlStore& conditions) {
    {
        // The window is put back as it stood, without running its reactions again.
        const FlagScope restoring(restoring_);
        conditions_.RestoreControls(conditions);
        conditions_.RedrawFigures();
        conditionsWindow_->SyncFromModel();
    }
    settled_ = conditions_.Controls();
    settledBytes_ = FileBytesOf(settled_);
    UpdateSlabMenu();
    UpdateFileCaption(settledBytes_);
}

bool MainWindow::MayDiscardChanges() {
    if (!HasUnsavedChanges()) return true;
    switch (dialogs_->Choose(kUnsavedChangesQuestion)) {
    case Dialogs::Choice::Yes: return SaveToCurrentFile();
    case Dialogs::Choice::No: return true;
    case Dialogs::Choice::Cancel: return false;
    }
    return false;
}

void MainWindow::LoadDesignConditions() {
    if (!MayDiscardChanges()) return;
    const auto file = fileNames_->OpenFileName(workingDirectory_);
    if (!file) return;
    LoadFrom(*file);
}

void MainWindow::OpenRecentFile(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        dialogs_->Message(MissingRecentFileMessage(file));
        recent_.Forget(file);
        RememberRecentFiles();
        RebuildRecentMenu();
        return;
    }
    if (!MayDiscardChanges()) return;
    LoadFrom(file);
}

bool MainWindow::LoadFrom(const std::filesystem::path& file) {
    ShowDesignConditions();
    const ControlStore before = conditions_.Controls();
    const std::string captionBefore = conditions_.Caption();
    std::string readError;
    {
        const FlagScope restoring(restoring_);
        try {
            LoadDesignConditionsFile(file, conditions_, allowableStress_);
        } catch (const std::exception& e) {
            readError = e.what();
        }
        // A file that could not be read at all changes nothing, not even the caption.
        if (!readError.empty() && conditions_.Controls() == before && conditions_.Caption() == captionBefore) {
            dialogs_->Message(readError);
            return false;
        }
        // Else the lines before a bad one are applied: the window shows them.
        projectTitle_ = stelvar::ProjectTitle(file);
        conditionsWindow_->SyncFromModel();
        allowableStressWindow_->SyncFromModel();
    }
    UpdateSlabMenu();
    recent_.Use(file);
    RememberRecentFiles();
    RebuildRecentMenu();
    Settle(file);
    if (!readError.empty()) {
        dialogs_->Message(readError);
        return true;
    }
    dialogs_->Message("設計条件を読込みました。");
    return true;
}

bool MainWindow::SaveDesignConditions() {
    const auto file = fileNames_->SaveFileName(workingDirectory_);
    if (!file) return false;
    if (!SaveTo(*file)) return false;
    dialogs_->Message("設計条件を保存しました。");
    return true;
}

bool MainWindow::SaveToCurrentFile() {
    if (!fileState_.File()) return SaveDesignConditions();
    const std::filesystem::path file = *fileState_.File();
    if (!SaveTo(file)) return false;
    statusPanels_[0]->setText(QStringLiteral("設計条件を保存しました: ") + ToQString(file.string()));
    return true;
}

bool MainWindow::SaveTo(const std::filesystem::path& file) {
    ShowDesignConditions();
    try {
        SaveDesignConditionsFile(file, conditions_);
    } catch (const std::exception& e) {
        // Not written: the file there, if any, is as it was.
        dialogs_->Message(e.what());
        return false;
    }
    projectTitle_ = stelvar::ProjectTitle(file);
    conditionsWindow_->SyncFromModel();
    recent_.Use(file);
    RememberRecentFiles();
    RebuildRecentMenu();
    fileState_.Settle(file, FileBytesOf(conditions_.Controls()));
    UpdateFileCaption(FileBytesOf(conditions_.Controls()));
    // Without a 件名 the file's name titles the documents.
    UpdateCurrency();
    return true;
}

void MainWindow::RememberRecentFiles() const {
    QStringList files;
    for (const std::filesystem::path& f : recent_.Files()) files.append(ToQString(f.string()));
    OpenSettings()->setValue(QString::fromLatin1(kRecentFilesKey), files);
}

void MainWindow::RebuildRecentMenu() {
    if (!recentMenu_) return;
    recentMenu_->clear();
    int n = 0;
    for (const std::filesystem::path& f : recent_.Files()) {
        ++n;
        QAction* item = recentMenu_->addAction(QStringLiteral("&%1 %2  (%3)")
                                                   .arg(n)
                                                   .arg(ToQString(f.filename().string()))
                                                   .arg(ToQString(f.parent_path().string())));
        item->setObjectName(QStringLiteral("NRecent%1").arg(n));
        connect(item, &QAction::triggered, this, [this, f] { Guarded([this, f] { OpenRecentFile(f); }); });
    }
    recentMenu_->setEnabled(n > 0);
}

void MainWindow::ConfirmExit() {
    if (auto* boxes = dynamic_cast<QtDialogs*>(dialogs_)) boxes->PlaceNextAt(QPoint(0, 83));
    if (!dialogs_->Confirm("終了しますか。")) return;
    if (!MayDiscardChanges()) return;
    exitConfirmed_ = true;
    close();
    exitConfirmed_ = false;
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (!exitConfirmed_ && !MayDiscardChanges()) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    FollowConditionsWindow(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::FocusIn:
        undo_.Seal();
        break;
    case QEvent::ShortcutOverride: {
        // A box would take Ctrl+Z for its own text; in the design conditions and 件名
        // the undo of the conditions takes it (the allowable-stress boxes keep their own).
        auto* key = static_cast<QKeyEvent*>(event);
        const bool undoKey = key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo) ||
                             (key->key() == Qt::Key_Y && key->modifiers() == Qt::ControlModifier);
        auto* box = qobject_cast<QLineEdit*>(watched);
        if (undoKey && box != nullptr &&
            (box->window() == conditionsWindow_ || box == titleBox_))
            return true;
        break;
    }
    default: break;
    }
    return QMainWindow::eventFilter(watched, event);
}

std::vector<std::string> StandardRunDocuments::Names() const {
    std::vector<std::string> names;
    for (const StandardCaseRun& r : Runs) names.push_back(r.Name);
    return names;
}

std::vector<const ResultsStore*> StandardRunDocuments::StorePointers() const {
    std::vector<const ResultsStore*> stores;
    for (const ResultsStore& store : Stores) stores.push_back(&store);
    return stores;
}

std::vector<std::string> StandardRunDocuments::SummaryLines() const {
    return StandardSummaryTextLines(Profile, Runs, Summary);
}

RunStatus MainWindow::RunStandard(bool ask) {
    // As the run's own command: the results window hides for the question and shows
    // again only when the run has ended.
    resultsWindow_->hide();
    const StandardChoice& choice = conditionsWindow_->Standard();
    if (ask) {
        std::string question = LoadCombinationQuestion(conditions_.Controls());
        for (std::string_view line : {std::string_view("3.[地震時]\r"), std::string_view("3.[常   時]\r")}) {
            const auto at = question.find(line);
            if (at != std::string::npos) question.replace(at, line.size(), "3.[" + choice.Profile().Name + " の各荷重ケース]\r");
        }
        if (!dialogs_->Confirm(question)) return RunStatus::Declined;
    }
    // The inputs the standard asks for, refused as --standard refuses them, naming the box.
    if (const std::optional<std::string> refusal = choice.Refusal(conditions_)) {
        dialogs_->Message(*refusal);
        return RunStatus::Refused;
    }
    auto run = std::make_unique<StandardRunDocuments>();
    run->Profile = choice.Profile();
    run->Conditions = conditions_;
    std::vector<std::string> skipped;
    try {
        run->Cases = StandardCasesOf(run->Profile, choice.Inputs(conditions_), conditions_, allowableStress_, &skipped);
    } catch (const std::exception& e) {
        dialogs_->Message(e.what());
        return RunStatus::Refused;
    }
    // Nothing run is nothing judged.
    if (run->Cases.empty()) {
        dialogs_->Message(run->Profile.Name + ": この入力に当てはまる荷重ケースがありません(荷重ケースを選ぶ入力を確かめてください)");
        return RunStatus::Refused;
    }
    try {
        bool refused = false;
        for (const StandardCaseInputs& c : run->Cases)
            refused |= CheckInputs(c.Conditions.Controls(), c.Stresses.Controls(), [&](const InputFinding& f) {
                dialogs_->Message(c.Name + ": " + f.Message);
            });
        if (refused) {
            OfferWidthSum();
            return RunStatus::Refused;
        }
    } catch (const std::exception& e) {
        dialogs_->Message(e.what());
        return RunStatus::Refused;
    }
    UpdateSlabMenu();
    // Each case starts from the document as it stands, as a single run does.
    run->Stores.assign(run->Cases.size(), results_);
    try {
        run->Runs = RunStandardWithReport(run->Cases, run->Stores, DocumentTitle());
    } catch (const std::exception& e) {
        // Nothing of the failed run reaches the document shown.
        dialogs_->Message(e.what());
        return RunStatus::Failed;
    }
    run->Summary = StandardSummary(run->Runs);
    standardRun_ = std::move(run);
    pair_.reset();
    singleSummary_.clear();
    singleOutcome_.reset();
    currency_.Ran(conditions_.Controls(), allowableStress_.Controls());
    resultsWindow_->SetOutOfDate(false);
    SelectTab(*resultsWindow_, "TabSheet6");
    SelectTab(*resultsWindow_, "TabSheet21");
    std::vector<std::string> notes;
    for (const std::string& n : StandardNoteLines(standardRun_->Profile, standardRun_->Runs, standardRun_->Summary))
        notes.push_back(n.rfind("  ", 0) == 0 ? n.substr(2) : n);
    for (const std::string& name : skipped)
        notes.push_back(name + ": 設計条件が常時のため、設計水平震度を入力値とするこの荷重ケースは計算していません");
    resultsWindow_->ShowCases(standardRun_->Names(), standardRun_->StorePointers(), standardRun_->Summary, notes);
    // 全照査OKとなる寸法 scans the windows of this run through the standard's cases, with the
    // inputs the run took, as the sizing dialog runs them under the standard.
    resultsWindow_->SetGuidanceSource([conditions = standardRun_->Conditions, stresses = allowableStress_,
                                       standard = SizingStandard{standardRun_->Profile, choice.Inputs(conditions_)}] {
        return ComputeGuidance(conditions, stresses, {}, &standard);
    });
    ShowResults();
    return RunStatus::Completed;
}

DeliveryDocument MainWindow::StandardDeliveryDocument() const {
    const StandardRunDocuments& run = *standardRun_;
    const ControlSource& controls = run.Conditions.Controls();
    const std::vector<int> pages = PrintAllPages(ReadSlabMenuConditions(controls));
    std::vector<DeliveryCase> cases;
    for (std::size_t i = 0; i < run.Runs.size(); ++i) cases.push_back({run.Runs[i].Name, &run.Stores[i]});
    return CasesDeliveryDocument(CasesSummaryPage(run.SummaryLines(), run.Names()), cases, pages, slabMenu_,
                                 stelvar::DocumentTitle(controls, projectTitle_));
}

void MainWindow::LoadStandardProfile() {
    const std::optional<std::filesystem::path> file = fileNames_->OpenProfileName(workingDirectory_);
    if (!file) return;
    standards::Profile profile;
    try {
        profile = standards::LoadProfileFile(*file);
    } catch (const std::exception& e) {
        dialogs_->Message(std::string("設計基準を読み込めません。\r") + e.what());
        return;
    }
    conditionsWindow_->ChooseProfile(profile);
}

bool MainWindow::RefusedForStandard() {
    if (!standardRun_) return false;
    dialogs_->Message("設計基準による計算の結果は、この形式ではまだ出力できません。テキスト、PDF、電子納品用PDF、"
                      "Word、計算書印刷で出力して下さい。");
    return true;
}

RunStatus MainWindow::Start(bool ask) {
    if (!conditionsWindow_->Standard().IsDefault()) return RunStandard(ask);
    // The driver decides whether the results window is shown; it starts from what the
    // screen shows, since the window may have been opened or closed by hand.
    if (resultsWindow_->isVisible())
        driver_->ShowResults();
    else
        driver_->HideResults();
    const RunStatus status = ask ? driver_->ConfirmAndRun() : driver_->Run();
    if (status == RunStatus::Refused) OfferWidthSum();
    if (driver_->ResultsVisible()) {
        ShowResults();
    } else {
        resultsWindow_->hide();
    }
    return status;
}

RunStatus MainWindow::RunWithQuestion() { return Start(true); }
RunStatus MainWindow::RunAtOnce() { return Start(false); }

void MainWindow::RunStep() {
    SelectTab(*resultsWindow_, "TabSheet6");
    SelectTab(*resultsWindow_, "TabSheet21");
    UpdateSlabMenu();
    // A single run ends the showing of a pair.
    resultsWindow_->ShowSingleRun();
    pair_.reset();
    standardRun_.reset();
    singleOutcome_.reset();
    RunOutcome outcome;
    try {
        outcome = RunWithReport(conditions_.Controls(), results_, DocumentTitle());
    } catch (...) {
        // What was written before the failure stays and is shown, as out of date.
        currency_.Failed();
        resultsWindow_->SetOutOfDate(true);
        resultsWindow_->Refresh();
        throw;
    }
    currency_.Ran(conditions_.Controls(), allowableStress_.Controls());
    resultsWindow_->SetOutOfDate(false);
    resultsWindow_->Refresh();
    singleSummary_ = SummariseCase(
        outcome, conditions_.Controls().Index("RadioGroup5") == 1 ? DesignCase::Seismic : DesignCase::Ordinary);
    singleKh_ = conditions_.Controls().Index("RadioGroup5") == 1 ? conditions_.Controls().Text("Edit61") : std::string();
    singleOutcome_ = std::move(outcome);
    resultsWindow_->ShowSingleSummary(singleSummary_);
}

void MainWindow::UpdateCurrency() {
    if (currency_.Update(conditions_.Controls(), allowableStress_.Controls()))
        resultsWindow_->SetOutOfDate(currency_.OutOfDate());
    if (currency_.Now() == ResultsCurrency::State::Current) RetitleResults();
}

void MainWindow::RetitleResults() {
    // The 件名 changes no figure: current results take a new one in their contents page
    // as a run with it would have written it, so that what is shown, printed and exported
    // names the project as the tool bar does.
    const std::string title = DocumentTitle();
    const std::string line = std::string(kTitleLineLead) + title;
    bool changed = false;
    const auto retitle = [&](ResultsStore& store) {
        std::vector<std::string>& lines = store.List("ListBox20").Lines;
        if (lines.empty() || lines.front().rfind(kTitleLineLead, 0) != 0 || lines.front() == line) return;
        lines.front() = line;
        changed = true;
    };
    retitle(results_);
    if (pair_) {
        retitle(pair_->Ordinary);
        retitle(pair_->Seismic);
        // The pair's exports name the project from the conditions it ran.
        const std::string& own = conditions_.Controls().Text(design_conditions::kTitle);
        for (CaseInputs* inputs : {&pair_->Inputs.Ordinary, &pair_->Inputs.Seismic})
            if (inputs->Conditions.Controls().Text(design_conditions::kTitle) != own)
                inputs->Conditions.SetText(design_conditions::kTitle, own);
    }
    if (standardRun_) {
        for (ResultsStore& store : standardRun_->Stores) retitle(store);
        const std::string& own = conditions_.Controls().Text(design_conditions::kTitle);
        for (StandardCaseInputs& c : standardRun_->Cases)
            if (c.Conditions.Controls().Text(design_conditions::kTitle) != own)
                c.Conditions.SetText(design_conditions::kTitle, own);
    }
    if (!changed) return;
    // Only the line changed: the list shows it anew without the rest of the window.
    if (QListWidget* contents = resultsWindow_->ListBox("ListBox20"); contents != nullptr && contents->count() > 0)
        contents->item(0)->setText(ToQString(results_.List("ListBox20").Lines.front()));
}

bool MainWindow::MayOutput() {
    UpdateCurrency();
    if (!currency_.HasResults()) {
        dialogs_->Message(kNoResultsMessage);
        return false;
    }
    return !currency_.OutOfDate() || dialogs_->Confirm(kOutOfDateOutputQuestion);
}

RunStatus MainWindow::RunPairWithQuestion() {
    // With a design standard chosen, the standard says which cases there are: 一括計算
    // runs every one of them, as 計算開始 does, never the plain 常時・地震時 pair, whose
    // limits would not be the standard's.
    if (!conditionsWindow_->Standard().IsDefault()) return RunStandard(true);
    // As the run's own command: the results window hides for the question and shows
    // again only when the run has ended.
    resultsWindow_->hide();
    if (!dialogs_->Confirm(PairRunQuestion(conditions_.Controls()))) return RunStatus::Declined;
    // Both cases start from the document as it stands, as a single run does.
    auto pair = std::make_unique<PairDocuments>(
        PairDocuments{PairInputsOf(conditions_, allowableStress_), results_, results_, {}});
    try {
        const bool refused = CheckPairInputs(
            pair->Inputs, [this](const PairFinding& f) { dialogs_->Message(PairFindingMessage(f)); });
        if (refused) {
            OfferWidthSum();
            return RunStatus::Refused;
        }
    } catch (const std::exception& e) {
        dialogs_->Message(e.what());
        return RunStatus::Refused;
    }
    UpdateSlabMenu();
    try {
        pair->Summary = RunPairWithReport(pair->Inputs, pair->Ordinary, pair->Seismic, DocumentTitle()).Summary;
    } catch (const std::exception& e) {
        // Nothing of the failed pair reaches the document shown.
        dialogs_->Message(e.what());
        return RunStatus::Failed;
    }
    pair_ = std::move(pair);
    standardRun_.reset();
    currency_.Ran(conditions_.Controls(), allowableStress_.Controls());
    resultsWindow_->SetOutOfDate(false);
    SelectTab(*resultsWindow_, "TabSheet6");
    SelectTab(*resultsWindow_, "TabSheet21");
    singleSummary_.clear();
    resultsWindow_->ShowPair(pair_->Ordinary, pair_->Seismic, pair_->Summary);
    // 全照査OKとなる寸法 on the summary page scans the windows of this run, not later edits.
    resultsWindow_->SetGuidanceSource(
        [inputs = pair_->Inputs.Seismic] { return ComputeGuidance(inputs.Conditions, inputs.Stresses); });
    ShowResults();
    return RunStatus::Completed;
}

void MainWindow::ExportTextCommand() {
    if (!MayOutput()) return;
    const std::filesystem::path target = InOutputFolder(kTextExportFileName);
    OverwriteGuard dialogs(*dialogs_, {target});
    if (pair_) {
        ExportPairText(*pair_, dialogs, target);
        return;
    }
    if (standardRun_) {
        // The summary with the standard's lines, then each case's document, as
        // stelvar-cli --standard --txt writes them.
        const StandardRunDocuments& run = *standardRun_;
        std::vector<NamedCaseDocument> documents;
        for (std::size_t i = 0; i < run.Runs.size(); ++i)
            documents.push_back({run.Runs[i].Name, {run.Stores[i], ReadTextExportConditions(run.Cases[i].Conditions.Controls())}});
        if (!dialogs.Confirm("計算結果をテキスト出力しますか。\r\r出力ファイル名は\r　擁壁.txt\rです。")) return;
        WriteFileReplacing(target, CasesTextExportBytes(run.SummaryLines(), documents));
        dialogs.Info("テキスト出力終わりました。");
        return;
    }
    ExportText(results_, conditions_.Controls(), dialogs, target);
}

void MainWindow::ExportFiguresCommand() {
    if (!MayOutput() || RefusedForStandard()) return;
    // The figures this wall calls for; a box without a number is reported by the export.
    std::vector<std::filesystem::path> targets;
    try {
        for (const FigureFile& f : FiguresToWrite(ReadTextExportConditions(conditions_.Controls())))
            targets.push_back(InOutputFolder(f.FileName));
    } catch (const std::exception&) {
    }
    OverwriteGuard dialogs(*dialogs_, targets);
    ExportFigures(results_, conditions_.Controls(), dialogs, OutputFolder());
}

void MainWindow::ExportPdfCommand() {
    if (!MayOutput()) return;
    const std::filesystem::path target = InOutputFolder(kPdfExportFileName);
    OverwriteGuard dialogs(*dialogs_, {target});
    if (standardRun_) {
        // The summary page with the standard's lines, then each case's document, as
        // stelvar-cli --standard --pdf writes them.
        const StandardRunDocuments& run = *standardRun_;
        std::vector<PdfCaseDocument> documents;
        for (std::size_t i = 0; i < run.Runs.size(); ++i)
            documents.push_back({run.Runs[i].Name, run.Stores[i], ReadTextExportConditions(run.Cases[i].Conditions.Controls())});
        std::vector<std::string> notes;
        for (const std::string& n : StandardNoteLines(run.Profile, run.Runs, run.Summary)) notes.push_back(n.substr(2));
        if (!dialogs.Confirm("計算結果をPDF出力しますか。\r\r出力ファイル名は\r　擁壁計算結果.pdf\rです。")) return;
        WriteFileReplacing(target, CasesPdfExportBytes(run.Summary, notes, documents,
                                                       stelvar::DocumentTitle(run.Conditions.Controls(), projectTitle_)));
        dialogs.Info("擁壁計算結果.pdfを作成しました");
        if (dialogs.Confirm("[ 擁壁計算結果.pdf ]を表示しますか？\r\r(起動まで少し時間がかかります。)") && openDocument_ &&
            !openDocument_(target))
            dialogs_->Message(NoViewerMessage(target));
        return;
    }
    const std::string title = pair_ ? stelvar::DocumentTitle(pair_->Inputs.Seismic.Conditions.Controls(), projectTitle_)
                                    : DocumentTitle();
    const PdfExportOutcome outcome = pair_ ? ExportPairPdf(*pair_, title, dialogs, target)
                                           : ExportPdf(results_, conditions_.Controls(), title, dialogs, target);
    if (outcome == PdfExportOutcome::ShowRequested &&
        openDocument_ && !openDocument_(target))
        dialogs_->Message(NoViewerMessage(target));
}

void MainWindow::ExportDeliveryPdfCommand() {
    if (!MayOutput()) return;
    // The pages of print-all, as 1.計算書印刷 prints them; a box without a number stops the
    // command before it asks.
    const std::filesystem::path target = InOutputFolder(kDeliveryPdfFileName);
    OverwriteGuard dialogs(*dialogs_, {target});
    if (pair_) {
        const ControlSource& controls = pair_->Inputs.Seismic.Conditions.Controls();
        const std::vector<int> pages = PrintAllPages(ReadSlabMenuConditions(controls));
        ExportDeliveryPdf(PairDeliveryDocument(*pair_, pages, slabMenu_, stelvar::DocumentTitle(controls, projectTitle_)),
                          dialogs, target);
        return;
    }
    if (standardRun_) {
        ExportDeliveryPdf(StandardDeliveryDocument(), dialogs, target);
        return;
    }
    const std::vector<int> pages = PrintAllPages(ReadSlabMenuConditions(conditions_.Controls()));
    ExportDeliveryPdf(SingleDeliveryDocument(results_, pages, slabMenu_, DocumentTitle()), dialogs, target);
}

void MainWindow::ExportDocxCommand() {
    if (!MayOutput()) return;
    // The pages of print-all, as the delivery PDF takes them, as an editable Word file.
    const std::filesystem::path target = InOutputFolder(kDocxFileName);
    OverwriteGuard dialogs(*dialogs_, {target});
    if (pair_) {
        const ControlSource& controls = pair_->Inputs.Seismic.Conditions.Controls();
        const std::vector<int> pages = PrintAllPages(ReadSlabMenuConditions(controls));
        const DeliveryDocument document =
            PairDeliveryDocument(*pair_, pages, slabMenu_, stelvar::DocumentTitle(controls, projectTitle_));
        ExportDocx(document, PairDocxGroups(document), dialogs, target);
        return;
    }
    if (standardRun_) {
        const DeliveryDocument document = StandardDeliveryDocument();
        ExportDocx(document, CasesDocxGroups(document, standardRun_->Names()), dialogs, target);
        return;
    }
    const std::vector<int> pages = PrintAllPages(ReadSlabMenuConditions(conditions_.Controls()));
    ExportDocx(SingleDeliveryDocument(results_, pages, slabMenu_, DocumentTitle()), {}, dialogs, target);
}

void MainWindow::ExportDrawingCommand() {
    if (!MayOutput()) return;
    if (standardRun_) {
        // Every case of the standard on the one section, as `stelvar-cli --standard --dxf`
        // draws it from the same conditions.
        const StandardRunDocuments& run = *standardRun_;
        const std::filesystem::path target = InOutputFolder(drawing::kDrawingFileName);
        OverwriteGuard dialogs(*dialogs_, {target});
        drawing::ExportDrawing(drawing::StandardWallSheet(run.Profile, run.Cases, run.Runs,
                                                          stelvar::DocumentTitle(run.Conditions.Controls(), projectTitle_),
                                                          drawingOptions_),
                               dialogs, target);
        return;
    }
    // The section of the run the results show: a pair's two cases, or the single run.
    if (!pair_ && !singleOutcome_) {
        dialogs_->Message(kNoResultsMessage);
        return;
    }
    const std::filesystem::path target = InOutputFolder(drawing::kDrawingFileName);
    OverwriteGuard dialogs(*dialogs_, {target});
    drawing::WallSheetInput sheet;
    sheet.Options = drawingOptions_;
    RunOutcome ordinary, seismic;
    if (pair_) {
        const ControlSource& controls = pair_->Inputs.Seismic.Conditions.Controls();
        ordinary = RunCalculation(pair_->Inputs.Ordinary.Conditions.Controls());
        seismic = RunCalculation(controls);
        sheet.Title = stelvar::DocumentTitle(controls, projectTitle_);
        sheet.Cases = {{DesignCase::Ordinary, &ordinary}, {DesignCase::Seismic, &seismic}};
        sheet.Rows = pair_->Summary;
        sheet.KhText = controls.Text("Edit61");
    } else {
        sheet.Title = DocumentTitle();
        sheet.Cases = {{singleOutcome_->Object.LoadCase == 1 ? DesignCase::Seismic : DesignCase::Ordinary, &*singleOutcome_}};
        sheet.KhText = singleKh_;
    }
    drawing::ExportDrawing(sheet, dialogs, target);
}

void MainWindow::DrawingSettingsCommand() {
    // Modal without a nested event loop, as the sizing dialog.
    auto* dialog = new DrawingSettingsDialog(
        drawingOptions_, *dialogs_, [this](const drawing::DrawingOptions& o) { drawingOptions_ = o; }, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->show();
}

SizingDialog* MainWindow::ShowSizingDialog() {
    // Modal without a nested event loop: the windows stay as they are while it is open,
    // and 適用 writes the candidate into them through the form, as typing would.
    auto* dialog = new SizingDialog(
        conditions_, allowableStress_,
        [this](const std::vector<std::pair<std::string, std::string>>& apply) {
            for (const auto& [name, text] : apply) conditions_.SetValue(name, text);
            conditions_.RedrawFigures();
            conditionsWindow_->SyncFromModel();
        },
        this);
    dialog->SetStandard(&conditionsWindow_->Standard());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->show();
    return dialog;
}

void MainWindow::ShowLineWindow() {
    // One window for the session: closed, it is hidden with its stations, and opened
    // again as it was.
    auto* window = findChild<LineWindow*>(QStringLiteral("LineWindow"), Qt::FindDirectChildrenOnly);
    if (!window) {
        window = new LineWindow(conditions_, allowableStress_, DocumentTitle(), this);
        window->SetDialogs(dialogs_);
    }
    const int menu = menuBar()->isVisible() ? menuBar()->height() : 0;
    window->Open(BelowToolBars(mapToGlobal(QPoint(0, menu))));
}

void MainWindow::ShowUserValues() {
    ShowDesignConditions();
    if (auto* pages = conditionsWindow_->findChild<QTabWidget*>(QStringLiteral("PageControl3"))) {
        if (QWidget* page = conditionsWindow_->findChild<QWidget*>(QStringLiteral("TabSheetUser")))
            pages->setCurrentWidget(page);
    }
}

void MainWindow::ShowDesignConditions() {
    if (!conditionsPlaced_) {
        // The window opens centred on the screen; afterwards it stays where the user put it.
        conditionsPlaced_ = true;
        if (const QScreen* screen = this->screen()) {
            const QRect area = screen->availableGeometry();
            const QSize frame = FrameSize(*conditionsWindow_);
            PlaceInside(*conditionsWindow_, area.center() - QPoint(frame.width() / 2, frame.height() / 2));
        }
    }
    conditionsWindow_->show();
    conditionsWindow_->raise();
    conditionsWindow_->activateWindow();
    PlaceLiveStatus();
    RaiseLivePanel();
}

void MainWindow::ShowResults() {
    resultsWindow_->show();
    resultsWindow_->raise();
    resultsWindow_->activateWindow();
}

void MainWindow::ShowInformation() {
    infoWindow_->show();
    infoWindow_->raise();
    infoWindow_->activateWindow();
}

void MainWindow::WriteVerificationReportCommand() {
    // Regenerated each time from the engine as built, on this machine.
    const std::vector<VerificationCase> cases = RunVerification();
    const std::filesystem::path target = InOutputFolder(kVerificationReportFileName);
    WriteVerificationPdf(target, cases, CurrentReportInfo());
    if (openDocument_ && !openDocument_(target)) dialogs_->Message(NoViewerMessage(target));
    if (!AllCasesOk(cases)) dialogs_->Message("検証報告書に許容差を超えた項目があります。");
}

void MainWindow::PrinterSetup() {
    QPrintDialog dialog(printer_.get(), DialogOwner(this));
    dialog.setWindowTitle(QStringLiteral("プリンタの設定"));
    dialog.exec();
}

void MainWindow::PrintReport() {
    if (!MayOutput()) return;
    const auto* withSummary = findChild<QAction*>(QStringLiteral("NSummaryPrint"));
    report_->SetLeadingPage(withSummary && withSummary->isChecked() && !singleSummary_.empty()
                                ? std::optional<PrintedPage>(SummaryPage(singleSummary_))
                                : std::nullopt);
    if (pair_) {
        report_->PrintPair(*pair_, pair_->Inputs.Seismic.Conditions.Controls(), *dialogs_);
        return;
    }
    if (standardRun_) {
        report_->PrintCases(CasesSummaryPage(standardRun_->SummaryLines(), standardRun_->Names()),
                            standardRun_->StorePointers(), standardRun_->Conditions.Controls(), *dialogs_);
        return;
    }
    report_->PrintAll(conditions_.Controls(), *dialogs_);
}

void MainWindow::PreviewReportPage(std::string_view menuItem) { report_->PreviewMenuItem(menuItem); }

void MainWindow::PreviewSlipPage(int page) {
    const ResultsStore::Caption* slip = results_.FindCaption(kSlipPagesCaption);
    if (slip == nullptr || slip->Text.empty()) {
        dialogs_->Message(kNoSlipPagesMessage);
        return;
    }
    report_->PreviewPage(kSlipFirstPage + page);
}

void MainWindow::PreviewSummaryPage() {
    if (pair_) {
        report_->PreviewPage(PairSummaryPage(pair_->Summary));
    } else if (standardRun_) {
        report_->PreviewPage(CasesSummaryPage(standardRun_->SummaryLines(), standardRun_->Names()));
    } else if (!singleSummary_.empty()) {
        report_->PreviewPage(SummaryPage(singleSummary_));
    } else {
        dialogs_->Message(kNoResultsMessage);
    }
}

QPoint MainWindow::BelowToolBars(QPoint screenPosition) const {
    int bottom = screenPosition.y();
    for (const QToolBar* bar : findChildren<QToolBar*>())
        if (bar->isVisible()) bottom = std::max(bottom, bar->mapToGlobal(QPoint(0, bar->height())).y());
    return {screenPosition.x(), bottom};
}

void MainWindow::ShowCoefficientTool(CoefficientMode mode) {
    switch (mode) {
        case CoefficientMode::EarthPressure: coefficientWindow_->ShowEarthPressureMode(); break;
        case CoefficientMode::BearingFactor: coefficientWindow_->ShowBearingFactorMode(); break;
        case CoefficientMode::Unchanged: coefficientWindow_->ShowUnchanged(); break;
    }
    // The tool's described corner lies on the tool bars of the maximised main window.
    PlaceInside(*coefficientWindow_, BelowToolBars(coefficientWindow_->pos()));
    coefficientWindow_->activateWindow();
}

void MainWindow::ShowSoilConstants(QPoint topLeft) { soilTablesWindow_->Open(BelowToolBars(topLeft)); }

void MainWindow::ShowAllowableStress(QPoint topLeft) { allowableStressWindow_->Open(topLeft); }

void MainWindow::ShowKeypad(const QString& box, int windowNumber) {
    keypadWindow_->Call(windowNumber, box, KeypadCall::Request);
}

void MainWindow::ShowGroundDiagram() { groundDiagramWindow_->ShowBeside(conditionsWindow_->frameGeometry()); }

}  // namespace stelvar::ui
