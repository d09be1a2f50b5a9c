// "編集(&E)" → "6.CAD図面出力(DXF)..." and "7.CAD図面の設定..." through the real main
// window: the question, the overwrite question and the closing message as the other
// exports of the menu ask them, nothing written on No, the choices of the settings dialog
// in the sheet, a value out of range named, and a pair's two cases on one sheet.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../documents/temp_dir.h"
#include "drawing/wall_sheet.h"
#include "forms/allowable_stress.h"
#include "main_window_fixture.h"
#include "ui/design_conditions_window.h"
#include "ui/drawing_settings_dialog.h"
#include "ui/main_window.h"
#include "ui/qt_text.h"

namespace stelvar::ui {
namespace {

namespace fs = std::filesystem;

class DrawingWindowTest : public MainWindowFixture {
protected:
    fs::path Target() const { return dir_.Path() / fs::path(std::string(drawing::kDrawingFileName)); }
    std::string Written() const {
        std::ifstream in(Target(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void RunOnce() {
        Answer({true});
        QTest::mouseClick(window_->findChild<QToolButton*>(QStringLiteral("ToolButton17")), Qt::LeftButton);
        ASSERT_TRUE(Texts(Kind::Message).empty()) << Texts(Kind::Message).front();
    }
    DrawingSettingsDialog* OpenSettings() {
        Item("NDxfSettings")->trigger();
        return window_->findChild<DrawingSettingsDialog*>(QStringLiteral("DrawingSettings"));
    }
};

TEST_F(DrawingWindowTest, AsksWritesAndSaysSoAsTheOtherExports) {
    QAction* item = Item("NDxf");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(FromQString(item->text()), "6.CAD図面出力(DXF)...");
    const QList<QAction*> menu = window_->findChild<QMenu*>(QStringLiteral("Edit1"))->actions();
    EXPECT_EQ(menu.indexOf(item), menu.indexOf(Item("NWord")) + 1);

    // Before any run: refused, nothing asked.
    Answer({true});
    item->trigger();
    EXPECT_EQ(Texts(Kind::Message), std::vector<std::string>{std::string(kNoResultsMessage)});
    EXPECT_TRUE(Texts(Kind::Confirm).empty());

    RunOnce();
    Answer({false});
    item->trigger();
    EXPECT_EQ(Texts(Kind::Confirm), std::vector<std::string>{std::string(drawing::kDrawingQuestion)});
    EXPECT_FALSE(fs::exists(Target()));

    Answer({true});
    item->trigger();
    EXPECT_EQ(Texts(Kind::Info), std::vector<std::string>{std::string(drawing::kDrawingWritten)});
    const std::string bytes = Written();
    EXPECT_EQ(bytes.rfind("  0\nSECTION\n", 0), 0u);
    EXPECT_NE(bytes.find("AC1024"), std::string::npos);
    EXPECT_NE(bytes.find("重力式擁壁"), std::string::npos);

    // The file is there: after Yes the overwrite question, whose No writes nothing.
    { std::ofstream(Target(), std::ios::binary) << "an earlier drawing"; }
    Answer({true, false});
    item->trigger();
    const std::vector<std::string> asked = Texts(Kind::Confirm);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0], std::string(drawing::kDrawingQuestion));
    EXPECT_NE(asked[1].find("上書きしますか"), std::string::npos) << asked[1];
    EXPECT_TRUE(Texts(Kind::Info).empty());
    EXPECT_EQ(Written(), "an earlier drawing");
}

TEST_F(DrawingWindowTest, TheSettingsDialogsChoicesReachTheSheet) {
    DrawingSettingsDialog* dialog = OpenSettings();
    ASSERT_NE(dialog, nullptr);
    auto* scale = dialog->findChild<QComboBox*>(QStringLiteral("DrawingScale"));
    auto* gravel = dialog->findChild<QLineEdit*>(QStringLiteral("DrawingGravel"));
    auto* ok = dialog->findChild<QPushButton*>(QStringLiteral("DrawingOk"));
    ASSERT_TRUE(scale && gravel && ok);
    EXPECT_EQ(FromQString(scale->currentText()), "1:50");
    EXPECT_EQ(FromQString(gravel->text()), "200");

    // A thickness that is no number: named, the dialog stays, nothing changes.
    gravel->setText(QStringLiteral("abc"));
    Answer({});
    QTest::mouseClick(ok, Qt::LeftButton);
    ASSERT_EQ(Texts(Kind::Message).size(), 1u);
    EXPECT_NE(Texts(Kind::Message).front().find("基礎材厚(mm)"), std::string::npos);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(window_->DrawingOptions().GravelThickness, 200);

    scale->setCurrentIndex(scale->findText(QStringLiteral("1:100")));
    gravel->setText(QStringLiteral("300"));
    QTest::mouseClick(ok, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(window_->DrawingOptions().Scale, 100);
    EXPECT_EQ(window_->DrawingOptions().GravelThickness, 300);

    RunOnce();
    Answer({true});
    Item("NDxf")->trigger();
    const std::string bytes = Written();
    EXPECT_NE(bytes.find("1:100 (A3)"), std::string::npos);
    EXPECT_NE(bytes.find("基礎材 t=300"), std::string::npos);
}

TEST_F(DrawingWindowTest, AfterAPairBothCasesOnOneSheet) {
    auto* seismic = window_->ConditionsWindow().Control("RadioGroup5")->findChildren<QRadioButton*>().at(1);
    seismic->click();
    window_->AllowableStress().SetIndex(allowable_stress::kDesignCase, 1);
    Answer({true});
    ASSERT_EQ(window_->RunPairWithQuestion(), RunStatus::Completed);
    Answer({true});
    Item("NDxf")->trigger();
    ASSERT_TRUE(Texts(Kind::Message).empty()) << Texts(Kind::Message).front();
    const std::string bytes = Written();
    EXPECT_NE(bytes.find("常時・地震時"), std::string::npos);
    EXPECT_NE(bytes.find("地震時 比率"), std::string::npos);
}

}  // namespace
}  // namespace stelvar::ui
