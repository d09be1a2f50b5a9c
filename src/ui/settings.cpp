/*
 * Picks where the settings are kept: a path given to UseSettingsFile, held in a function-local
 * static, comes first, then STELVAR_SETTINGS, and with neither the per-user QSettings of
 * Stelvar/stelvar.
 */
#include "ui/settings.h"

#include <QByteArray>
#include <QString>

#include "ui/qt_text.h"

namespace stelvar::ui {
namespace {

std::filesystem::path& SettingsFile() {
    static std::filesystem::path file;
    return file;
}

}  // namespace

void UseSettingsFile(const std::filesystem::path& iniFile) { SettingsFile() = iniFile; }

std::unique_ptr<QSettings> OpenSettings() {
    QString file = ToQString(SettingsFile().string());
    // The environment is read only when no file was set, and afresh on every call.
    if (file.isEmpty()) file = QString::fromLocal8Bit(qgetenv("STELVAR_SETTINGS"));
    if (!file.isEmpty()) return std::make_unique<QSettings>(file, QSettings::IniFormat);
    return std::make_unique<QSettings>(QStringLiteral("Stelvar"), QStringLiteral("stelvar"));
}

}  // namespace stelvar::ui
