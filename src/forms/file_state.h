#pragma once
// The design-conditions file as the main window keeps it: the file the conditions were
// last loaded from or saved to, whether they have changed since, the recently used
// files and the question before an export replaces a file.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "forms/dialogs.h"

namespace stelvar {

// Asked before 開く, a recent file or 終了 throws away changes not saved.
inline constexpr std::string_view kUnsavedChangesQuestion = "変更が保存されていません。保存しますか。";

// The conditions' file and whether they have changed since they were loaded, saved or
// started from. "Changed" compares the bytes a save would write now with those of
// that moment, so a change undone, or one a file does not keep (the page shown), is
// no change.
class ConditionsFileState {
public:
    // The conditions as they now stand belong to `file` (none: not yet saved) and are
    // saved as `bytes`.
    void Settle(std::optional<std::filesystem::path> file, std::string bytes) {
        file_ = std::move(file);
        bytes_ = std::move(bytes);
    }
    const std::optional<std::filesystem::path>& File() const { return file_; }
    bool Changed(const std::string& bytesNow) const { return bytesNow != bytes_; }

private:
    std::optional<std::filesystem::path> file_;
    std::string bytes_;
};

// The main window's caption: the program, the file's name when there is one, and "*"
// while there are changes not saved.
std::string MainWindowCaption(std::string_view program, const std::optional<std::filesystem::path>& file,
                              bool changed);

// The recently used design-conditions files, the latest first, each once, at most eight.
class RecentFiles {
public:
    static constexpr std::size_t kMax = 8;

    explicit RecentFiles(const std::vector<std::filesystem::path>& files = {});
    // A file loaded or saved goes to the top.
    void Use(const std::filesystem::path& file);
    void Forget(const std::filesystem::path& file);
    const std::vector<std::filesystem::path>& Files() const { return files_; }

private:
    std::vector<std::filesystem::path> files_;
};

// A recent file that is no longer there.
std::string MissingRecentFileMessage(const std::filesystem::path& file);

// The question before an export replaces files that exist: their names (UTF-8).
std::string OverwriteQuestion(const std::vector<std::string>& existingNames);

// The dialogs an export is given when it writes into a folder that may hold its files
// already: the export's own first question is asked as it is; after a Yes, when any of
// the export's files exists, "… は既に存在します。上書きしますか。" follows, and its No
// answers the export's question No, so that nothing is written. Everything else goes
// to the dialogs wrapped.
class OverwriteGuard final : public Dialogs {
public:
    OverwriteGuard(Dialogs& inner, std::vector<std::filesystem::path> files)
        : inner_(inner), files_(std::move(files)) {}

    void Message(std::string_view text) override { inner_.Message(text); }
    bool Confirm(std::string_view text) override;
    void Info(std::string_view text) override { inner_.Info(text); }
    Choice Choose(std::string_view text) override { return inner_.Choose(text); }

private:
    Dialogs& inner_;
    std::vector<std::filesystem::path> files_;
    bool asked_ = false;
};

}  // namespace stelvar
