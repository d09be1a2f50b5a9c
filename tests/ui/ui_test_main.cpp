// The windows need one QApplication for the whole test program.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

#include "ui/qt_text.h"
#include "ui/settings.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                     : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    // What the windows remember goes to a file of the test program's own, never to the
    // settings of the person running it.
    const QTemporaryDir settings;
    stelvar::ui::UseSettingsFile(stelvar::ui::FromQString(settings.filePath(QStringLiteral("stelvar.ini"))));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
