#pragma once
// Messages, questions and file names asked of the person at the screen. The commands
// talk to the two interfaces; the desktop program answers them with QMessageBox and
// QFileDialog, tests answer them by script.

#include <QPoint>

#include <deque>
#include <filesystem>
#include <optional>
#include <string_view>

#include "forms/dialogs.h"

class QWidget;

namespace stelvar::ui {

// The program's windows are stacked as a desktop program's are: the design-conditions,
// results and helper windows belong to the main window (the window manager keeps them
// above it), and a dialog belongs to the window that asked, modal, so that the window
// manager keeps it above that window and gives it the focus. A dialog made without an
// owner would be placed anywhere among the windows and could open hidden behind them.
//
// The window that asks is the one the person works in: the active window; between two
// dialogs, when the one just answered has gone and the window manager has not yet
// given the focus back, the window that had it last and still shows; `fallback`'s
// window when there is none.
QWidget* DialogOwner(QWidget* fallback);

// Starts following which window has the focus (for DialogOwner) and keeps an open
// modal dialog in front: a click on another of the program's windows, which the
// dialog blocks anyway, brings the dialog back above it with the focus instead of
// burying it. Once per application; later calls do nothing.
void WatchDialogOwners();

// Message boxes titled "Stelvar", over the active window (`parent` when none is). A CR
// inside a text is a line break.
class QtDialogs final : public Dialogs {
public:
    explicit QtDialogs(QWidget* parent = nullptr) : parent_(parent) { WatchDialogOwners(); }

    void Message(std::string_view text) override;
    bool Confirm(std::string_view text) override;
    void Info(std::string_view text) override;
    Choice Choose(std::string_view text) override;

    // The next box appears with its top-left corner at this screen position instead of
    // centred over the window.
    void PlaceNextAt(QPoint screenPosition) { nextPosition_ = screenPosition; }

private:
    QWidget* parent_;
    std::optional<QPoint> nextPosition_;
};

// The name of a design-conditions file to load or to save; nothing when the person
// cancels. `folder` is where the choice starts.
class FileNameSource {
public:
    virtual ~FileNameSource() = default;
    virtual std::optional<std::filesystem::path> OpenFileName(const std::filesystem::path& folder) = 0;
    // A design standard's profile file (JSON) to read; a source without a dialog of its
    // own answers as for a design-conditions file.
    virtual std::optional<std::filesystem::path> OpenProfileName(const std::filesystem::path& folder) {
        return OpenFileName(folder);
    }
    virtual std::optional<std::filesystem::path> SaveFileName(const std::filesystem::path& folder) = 0;
    // A folder for the exports, starting at `folder`.
    virtual std::optional<std::filesystem::path> FolderName(const std::filesystem::path& folder) = 0;
};

// The file dialogs: filter "dat|*.dat", default extension "dat"; the save dialog asks
// before it replaces an existing file. Over the active window, as the message boxes.
class QtFileNames final : public FileNameSource {
public:
    explicit QtFileNames(QWidget* parent = nullptr) : parent_(parent) {}
    std::optional<std::filesystem::path> OpenFileName(const std::filesystem::path& folder) override;
    // Filter "設計基準 (*.json)".
    std::optional<std::filesystem::path> OpenProfileName(const std::filesystem::path& folder) override;
    std::optional<std::filesystem::path> SaveFileName(const std::filesystem::path& folder) override;
    std::optional<std::filesystem::path> FolderName(const std::filesystem::path& folder) override;

private:
    QWidget* parent_;
};

// Names given in advance (an empty entry stands for a cancelled dialog); once they run
// out every dialog counts as cancelled. Records the folders the dialogs started in.
class ScriptedFileNames final : public FileNameSource {
public:
    using Answer = std::optional<std::filesystem::path>;
    explicit ScriptedFileNames(std::deque<Answer> answers = {}) : answers_(std::move(answers)) {}

    void Push(Answer answer) { answers_.push_back(std::move(answer)); }
    Answer OpenFileName(const std::filesystem::path& folder) override { return Next(folder); }
    Answer SaveFileName(const std::filesystem::path& folder) override { return Next(folder); }
    Answer FolderName(const std::filesystem::path& folder) override { return Next(folder); }
    const std::deque<std::filesystem::path>& Folders() const { return folders_; }

private:
    Answer Next(const std::filesystem::path& folder) {
        folders_.push_back(folder);
        if (answers_.empty()) return std::nullopt;
        Answer a = std::move(answers_.front());
        answers_.pop_front();
        return a;
    }

    std::deque<Answer> answers_;
    std::deque<std::filesystem::path> folders_;
};

}  // namespace stelvar::ui
