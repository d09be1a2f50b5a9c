#include "forms/file_state.h"

#include <algorithm>
#include <system_error>

namespace stelvar {
namespace {

// Two names of one file compare equal: relative and absolute, "a/../b" and "b".
std::filesystem::path Canonical(const std::filesystem::path& file) {
    std::error_code ec;
    std::filesystem::path full = std::filesystem::absolute(file, ec);
    return (ec ? file : full).lexically_normal();
}

}  // namespace

std::string MainWindowCaption(std::string_view program, const std::optional<std::filesystem::path>& file,
                              bool changed) {
    std::string caption(program);
    if (file) caption += " - " + file->filename().string();
    if (changed) caption += " *";
    return caption;
}

RecentFiles::RecentFiles(const std::vector<std::filesystem::path>& files) {
    for (auto it = files.rbegin(); it != files.rend(); ++it)
        if (!it->empty()) Use(*it);
}

void RecentFiles::Use(const std::filesystem::path& file) {
    const std::filesystem::path canonical = Canonical(file);
    Forget(canonical);
    files_.insert(files_.begin(), canonical);
    if (files_.size() > kMax) files_.resize(kMax);
}

void RecentFiles::Forget(const std::filesystem::path& file) {
    const std::filesystem::path canonical = Canonical(file);
    files_.erase(std::remove(files_.begin(), files_.end(), canonical), files_.end());
}

std::string MissingRecentFileMessage(const std::filesystem::path& file) {
    return "ファイルが見つかりません。\r　" + file.string() + "\r最近使ったファイルの一覧から外します。";
}

std::string OverwriteQuestion(const std::vector<std::string>& existingNames) {
    if (existingNames.size() == 1) return existingNames.front() + " は既に存在します。上書きしますか。";
    std::string names;
    for (std::size_t i = 0; i < existingNames.size(); ++i) names += (i ? "\r　" : "　") + existingNames[i];
    return names + "\rは既に存在します。上書きしますか。";
}

bool OverwriteGuard::Confirm(std::string_view text) {
    if (asked_) return inner_.Confirm(text);
    asked_ = true;
    if (!inner_.Confirm(text)) return false;
    std::vector<std::string> existing;
    for (const std::filesystem::path& file : files_) {
        std::error_code ec;
        if (std::filesystem::exists(file, ec)) existing.push_back(file.filename().string());
    }
    return existing.empty() || inner_.Confirm(OverwriteQuestion(existing));
}

}  // namespace stelvar
