#pragma once
// Test fixture: the real main window with scripted dialogs and file names, working in a
// folder of its own, shown; the export and command suites build on it.

#include <gtest/gtest.h>

#include <QAction>

#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../documents/temp_dir.h"
#include "ui/main_window.h"
#include "ui/qt_dialogs.h"
#include "ui/settings.h"

namespace stelvar::ui {

class MainWindowFixture : public ::testing::Test {
protected:
    using Kind = ScriptedDialogs::Entry::Kind;

    void SetUp() override {
        OpenSettings()->clear();  // the test program's own settings file (ui_test_main)
        dialogs_ = std::make_unique<ScriptedDialogs>(std::deque<bool>{}, true);
        window_ = std::make_unique<MainWindow>(*dialogs_, files_);
        window_->SetWorkingDirectory(dir_.Path());
        window_->show();
    }
    // The answers the next questions get, in order.
    void Answer(std::deque<bool> answers) { *dialogs_ = ScriptedDialogs(std::move(answers), true); }
    std::vector<std::string> Texts(Kind kind) const { return dialogs_->Texts(kind); }
    QAction* Item(const char* name) { return window_->findChild<QAction*>(QString::fromUtf8(name)); }

    stelvar::testing::TempDir dir_;
    ScriptedFileNames files_;
    std::unique_ptr<ScriptedDialogs> dialogs_;
    std::unique_ptr<MainWindow> window_;
};

}  // namespace stelvar::ui
