#pragma once
// What the desktop program remembers between sessions: "テンキー入力", "照査状況", the recently used
// design-conditions files and the output folder. Kept with QSettings under the
// organisation "Stelvar" and the application "stelvar" (on Linux
// ~/.config/Stelvar/stelvar.conf). Tests and tools point it at a file of their own
// (UseSettingsFile, or STELVAR_SETTINGS=path in the environment), so that they never
// read or change a person's settings.

#include <QSettings>

#include <filesystem>
#include <memory>

namespace stelvar::ui {

// Keys of the remembered values.
inline constexpr const char* kKeypadOnFocusKey = "keypad/onFocus";
inline constexpr const char* kRecentFilesKey = "files/recent";
inline constexpr const char* kOutputFolderKey = "files/outputFolder";
inline constexpr const char* kLiveStatusKey = "view/liveStatus";

// From now on the settings are those of this INI file (an empty path: the default
// again). Overrides STELVAR_SETTINGS.
void UseSettingsFile(const std::filesystem::path& iniFile);

// The settings as they stand; each call reads them afresh.
std::unique_ptr<QSettings> OpenSettings();

}  // namespace stelvar::ui
