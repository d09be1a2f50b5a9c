// The desktop program's run from the answer "はい" to the painted results window: the
// real command of 計算開始 (the question answered at once by a scripted answer, the
// validation, the run into the results store with the report) and then everything the
// results window does until it is on the screen again (its lists, grids and charts
// filled, laid out and painted), on Qt's offscreen platform.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QTabWidget>
#include <QTemporaryDir>

#include <cstdlib>
#include <memory>

#include "forms/dialogs.h"
#include "run/run_driver.h"
#include "ui/main_window.h"
#include "ui/design_conditions_window.h"
#include "ui/qt_dialogs.h"
#include "ui/qt_text.h"
#include "ui/results_window.h"
#include "ui/live_status_window.h"
#include "ui/settings.h"

using namespace stelvar;
using namespace stelvar::ui;

namespace {

// The results window as the person sees it after a run: pending layouts done, then
// painted whole.
void PaintResults(MainWindow& window) {
    QCoreApplication::processEvents();
    window.ResultsView().repaint();
}

void RunPath(benchmark::State& state, const char* page) {
    ScriptedDialogs dialogs({}, true);
    ScriptedFileNames files;
    MainWindow window(dialogs, files);
    window.show();
    QCoreApplication::processEvents();
    if (window.RunWithQuestion() != RunStatus::Completed) state.SkipWithError("the run did not complete");
    // The page the results window shows while it is redrawn.
    if (page != nullptr) {
        auto* pages = window.ResultsView().findChild<QTabWidget*>(QStringLiteral("PageControl1"));
        if (QWidget* p = pages->findChild<QWidget*>(QString::fromLatin1(page))) pages->setCurrentWidget(p);
    }
    PaintResults(window);
    for (auto _ : state) {
        if (window.RunWithQuestion() != RunStatus::Completed) state.SkipWithError("the run did not complete");
        PaintResults(window);
    }
}

// A run opens the results on its first page (Ⅰ．設計条件, the contents).
void BM_RunToPaintedResults(benchmark::State& state) { RunPath(state, nullptr); }
BENCHMARK(BM_RunToPaintedResults)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The first run after the program has started: every page of the results window is
// filled and laid out for the first time.
void BM_FirstRunAfterStartUp(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        ScriptedDialogs dialogs({}, true);
        ScriptedFileNames files;
        auto window = std::make_unique<MainWindow>(dialogs, files);
        window->show();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        if (window->RunWithQuestion() != RunStatus::Completed) state.SkipWithError("the run did not complete");
        PaintResults(*window);
        state.PauseTiming();
        window.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstRunAfterStartUp)->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(3);

// Only the results window's part: the store shown again and painted.
void BM_ResultsRefreshAndPaint(benchmark::State& state) {
    ScriptedDialogs dialogs({}, true);
    ScriptedFileNames files;
    MainWindow window(dialogs, files);
    window.show();
    QCoreApplication::processEvents();
    if (window.RunAtOnce() != RunStatus::Completed) state.SkipWithError("the run did not complete");
    PaintResults(window);
    for (auto _ : state) {
        window.ResultsView().Refresh();
        PaintResults(window);
    }
}
BENCHMARK(BM_ResultsRefreshAndPaint)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// 照査状況 after the debounce: the conditions validated and run (both cases in the seismic
// case), the panel's rows and outline set and the panel painted.
void LivePanelPath(benchmark::State& state, bool seismic) {
    ScriptedDialogs dialogs({}, true);
    ScriptedFileNames files;
    MainWindow window(dialogs, files);
    window.show();
    if (seismic) {
        window.Conditions().SetIndex("RadioGroup5", 1);
        window.AllowableStress().SetIndex(allowable_stress::kDesignCase, 1);
    }
    window.ShowDesignConditions();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        window.UpdateLiveStatus();
        QCoreApplication::processEvents();
        window.LivePanel().repaint();
    }
}
void BM_LivePanelUpdateAndPaint(benchmark::State& state) { LivePanelPath(state, false); }
void BM_LivePanelUpdateAndPaintBothCases(benchmark::State& state) { LivePanelPath(state, true); }
BENCHMARK(BM_LivePanelUpdateAndPaint)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_LivePanelUpdateAndPaintBothCases)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// One keystroke in a box of the design conditions, as the box hands it on: the form with
// its reactions, the window brought in line, and what the main window does after every
// action (the undo step with its comparison of the file's bytes, the unsaved mark, the
// results' currency). Keystrokes in one box extend one undo step.
void BM_KeystrokeInABox(benchmark::State& state) {
    ScriptedDialogs dialogs({}, true);
    ScriptedFileNames files;
    MainWindow window(dialogs, files);
    window.show();
    QCoreApplication::processEvents();
    auto* box = qobject_cast<QLineEdit*>(window.ConditionsWindow().Control("Edit38"));
    if (box == nullptr) state.SkipWithError("no box Edit38");
    int n = 0;
    for (auto _ : state) {
        box->setText(QString::number(3000 + (n++ % 2)));
        emit box->textEdited(box->text());
    }
}
BENCHMARK(BM_KeystrokeInABox)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
    // No display needed: the windows are laid out and painted off the screen.
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    // Never the settings of the person running it.
    const QTemporaryDir settings;
    UseSettingsFile(FromQString(settings.filePath(QStringLiteral("stelvar.ini"))));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
