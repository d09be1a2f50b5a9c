// The desktop program under a real window manager: the test program starts its own
// Xvfb and openbox, then one QApplication on that display, set up as the desktop
// program sets itself up.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "ui/qt_text.h"
#include "ui/qt_translations.h"
#include "ui/settings.h"
#include "wm_session.h"
#include "x_session.h"

namespace stelvar::testing {

XSession* g_session = nullptr;
std::string g_noSession;
bool g_skip = false;
int g_screenWidth = 1366;
int g_screenHeight = 768;

}  // namespace stelvar::testing

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // The same tests run on the small laptop screen and on the common desktop one.
    for (int i = 1; i < argc; ++i) {
        int w = 0;
        int h = 0;
        if (std::sscanf(argv[i], "--screen=%dx%d", &w, &h) == 2 && w >= 640 && h >= 480) {
            stelvar::testing::g_screenWidth = w;
            stelvar::testing::g_screenHeight = h;
        }
    }
    // Listing the tests (as the build does) needs no display.
    if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();

    using stelvar::testing::XSession;
    XSession::Outcome outcome = XSession::Outcome::Failed;
    std::unique_ptr<XSession> session = XSession::Start(outcome, stelvar::testing::g_noSession, stelvar::testing::g_screenWidth,
                                                         stelvar::testing::g_screenHeight);
    if (!session) {
        stelvar::testing::g_skip = outcome == XSession::Outcome::NoXvfb;
        return RUN_ALL_TESTS();
    }
    stelvar::testing::g_session = session.get();
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    int result = 0;
    {
        QApplication app(argc, argv);
        QApplication::setApplicationName(QStringLiteral("Stelvar"));
        stelvar::ui::InstallQtJapanese(app);
        // Never the settings of the person running the tests.
        const QTemporaryDir settings;
        stelvar::ui::UseSettingsFile(stelvar::ui::FromQString(settings.filePath(QStringLiteral("stelvar.ini"))));
        result = RUN_ALL_TESTS();
    }
    stelvar::testing::g_session = nullptr;
    return result;
}
