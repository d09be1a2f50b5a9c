// "延長方向の設計" through the real widgets: opened from the run menu with the design
// conditions as the template, stations typed into the table, 計算, the class table, the
// figure, and the file and export buttons.

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QToolBar>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../documents/temp_dir.h"
#include "line/line_command.h"
#include "line/line_output.h"
#include "standard_picking.h"
#include "ui/design_conditions_window.h"
#include "ui/line_window.h"
#include "ui/main_window.h"
#include "ui/qt_dialogs.h"
#include "ui/qt_text.h"
#include "ui/window_placement.h"

namespace stelvar::ui {
namespace {

class LineWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        dialogs_ = std::make_unique<ScriptedDialogs>(std::deque<bool>{}, true);
        window_ = std::make_unique<MainWindow>(*dialogs_, files_);
        window_->SetWorkingDirectory(dir_.Path());
        window_->show();
    }
    LineWindow* Open() {
        window_->findChild<QAction*>(QStringLiteral("N39"))->trigger();
        return window_->findChild<LineWindow*>(QStringLiteral("LineWindow"));
    }
    template <class W>
    static W* Child(QWidget* w, const char* name) {
        return w->findChild<W*>(QString::fromLatin1(name));
    }
    static void Click(QWidget* w, const char* button) {
        QTest::mouseClick(Child<QPushButton>(w, button), Qt::LeftButton);
    }
    // Types a row as a user does: 行追加, then each cell.
    static void TypeRow(LineWindow* w, const std::vector<const char*>& cells) {
        Click(w, "AddRowButton");
        auto* table = Child<QTableWidget>(w, "StationTable");
        const int row = table->rowCount() - 1;
        for (int c = 0; c < static_cast<int>(cells.size()); ++c)
            table->setItem(row, c, new QTableWidgetItem(QString::fromUtf8(cells[static_cast<std::size_t>(c)])));
    }
    static std::string Cell(QWidget* w, const char* table, int row, int col) {
        const QTableWidgetItem* item = Child<QTableWidget>(w, table)->item(row, col);
        return item ? FromQString(item->text()) : std::string();
    }
    static void Shot(QWidget* w, const char* name) {
        if (const char* dir = std::getenv("STELVAR_LINE_SHOTS"))
            w->grab().save(QString::fromUtf8(dir) + "/" + QString::fromLatin1(name) + ".png");
    }

    testing::TempDir dir_;
    ScriptedFileNames files_;
    std::unique_ptr<ScriptedDialogs> dialogs_;
    std::unique_ptr<MainWindow> window_;
};

TEST_F(LineWindowTest, DesignsTheStationsTypedInAndShowsClassesFigureAndQuantities) {
    auto* item = window_->findChild<QAction*>(QStringLiteral("N39"));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(FromQString(item->text()), "4.延長方向の設計...");
    LineWindow* w = Open();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(FromQString(w->windowTitle()), "延長方向の設計");
    // The gravity wall's boxes without the stem height; the crest width chosen.
    auto* box = Child<QComboBox>(w, "BoxChoice");
    std::vector<std::string> captions;
    for (int i = 0; i < box->count(); ++i) captions.push_back(FromQString(box->itemText(i)));
    EXPECT_EQ(captions, (std::vector<std::string>{"前面勾配幅", "天端幅", "背面勾配幅", "底板厚", "つま先版幅",
                                                  "かかと版幅"}));
    EXPECT_EQ(FromQString(box->currentText()), "天端幅");
    // 従来の照査: no standard is named and the line runs as it always has.
    EXPECT_TRUE(Child<QLabel>(w, "StandardLine")->isHidden());
    // Searched from the template's crest 400, so that the 2.0 m station's area is the
    // hand-worked one.
    auto* keep = Child<QCheckBox>(w, "KeepTemplate");
    ASSERT_NE(keep, nullptr);
    EXPECT_FALSE(keep->isChecked());
    keep->setChecked(true);

    TypeRow(w, {"No.0", "0", "2.0"});
    TypeRow(w, {"No.1", "20", "2.4"});
    TypeRow(w, {"No.1+10", "30", "2.8", "", "", "曲線"});
    TypeRow(w, {"No.2", "40", "3.2"});
    Child<QDoubleSpinBox>(w, "ClassStep")->setValue(1.0);
    Click(w, "CalculateButton");
    ASSERT_TRUE(w->Result().has_value()) << FromQString(w->Message());
    EXPECT_EQ(FromQString(w->Message()), "全測点が各標準断面で全照査OKです。");
    auto* classes = Child<QTableWidget>(w, "ClassTable");
    ASSERT_EQ(classes->rowCount(), 3);
    EXPECT_EQ(Cell(w, "ClassTable", 1, 0), "H≦2.8m");
    EXPECT_EQ(Cell(w, "ClassTable", 1, 2), "2");
    EXPECT_EQ(Cell(w, "ClassTable", 1, 3), "No.1+10");
    EXPECT_EQ(Cell(w, "ClassTable", 2, 4), "天端幅 450");
    // Each station's row shows its class, verdict and figures under the class section.
    EXPECT_EQ(Cell(w, "StationTable", 1, 6), "H≦2.8m");
    EXPECT_EQ(Cell(w, "StationTable", 1, 7), "OK");
    EXPECT_EQ(Cell(w, "StationTable", 0, 10), "1.9360");  // A of the 2.0 m station, as by hand
    EXPECT_NE(FromQString(Child<QLabel>(w, "TotalsLabel")->text()).find("コンクリート"), std::string::npos);
    Shot(w, "line_window");

    // Editing a station drops the design until 計算 again.
    Child<QTableWidget>(w, "StationTable")->item(3, 2)->setText(QStringLiteral("3.9"));
    EXPECT_FALSE(w->Result().has_value());
    EXPECT_EQ(Child<QTableWidget>(w, "ClassTable")->rowCount(), 0);
    Click(w, "CalculateButton");
    ASSERT_TRUE(w->Result().has_value());
    EXPECT_NE(FromQString(w->Message()).find("測点 No.2 (H=3.9m): [天端幅] 400 〜 3400 mm の範囲に全照査OKとなる値なし"),
              std::string::npos);
    EXPECT_EQ(Cell(w, "StationTable", 3, 7), "NO");
    Shot(w, "line_window_failing");

    // Named classes instead of the step: the step box is set aside.
    Child<QTableWidget>(w, "StationTable")->item(3, 2)->setText(QStringLiteral("3.2"));
    auto* named = Child<QLineEdit>(w, "NamedClasses");
    named->setText(QStringLiteral("低=2.5,高=3.5"));
    EXPECT_FALSE(Child<QDoubleSpinBox>(w, "ClassStep")->isEnabled());
    Click(w, "CalculateButton");
    ASSERT_TRUE(w->Result().has_value()) << FromQString(w->Message());
    ASSERT_EQ(Child<QTableWidget>(w, "ClassTable")->rowCount(), 2);
    EXPECT_EQ(Cell(w, "ClassTable", 0, 0), "低");
    EXPECT_EQ(Cell(w, "ClassTable", 1, 3), "No.2");
    EXPECT_FALSE(Child<QDoubleSpinBox>(w, "ClassStep")->isEnabled());
    named->setText(QStringLiteral("低=2.5,高"));
    Click(w, "CalculateButton");
    EXPECT_FALSE(w->Result().has_value());
    EXPECT_EQ(FromQString(w->Message()),
              "高さ区分は 名前=上限H(m) をコンマで区切って指定して下さい(例 A=3.0,B=4.5)。'高' は読めません。");
    named->clear();
    EXPECT_TRUE(Child<QDoubleSpinBox>(w, "ClassStep")->isEnabled());

    // A cell that is no number is named; nothing is designed.
    Child<QTableWidget>(w, "StationTable")->item(2, 1)->setText(QStringLiteral("x"));
    Click(w, "CalculateButton");
    EXPECT_FALSE(w->Result().has_value());
    EXPECT_EQ(FromQString(w->Message()), "3行目: [追加距離]の値 'x' が数値ではありません。");
}

TEST_F(LineWindowTest, SavesOpensAndExports) {
    LineWindow* w = Open();
    ASSERT_NE(w, nullptr);
    std::filesystem::path next;
    int asked = 0;  // file names asked for
    w->SetFileChooser([&](const QString&, const QString&, bool) {
        ++asked;
        return std::optional<std::filesystem::path>(next);
    });
    {
        std::ofstream csv(dir_ / "st.csv", std::ios::binary);
        csv << "Station,Chainage,H\nA,0,2.0\nB,10,2.5\nC,25,2.3\n";
    }
    next = dir_ / "st.csv";
    Click(w, "ImportStationsButton");
    EXPECT_EQ(Child<QTableWidget>(w, "StationTable")->rowCount(), 3);
    Child<QCheckBox>(w, "KeepTemplate")->setChecked(true);  // the hand-worked crest 400
    // Exports need a design first, said before a file name is asked for.
    next = dir_ / "a.xlsx";
    const int before = asked;
    Click(w, "XlsxButton");
    EXPECT_EQ(FromQString(w->Message()), "先に[計算]を行って下さい。");
    Click(w, "PdfButton");
    EXPECT_EQ(FromQString(w->Message()), "先に[計算]を行って下さい。");
    EXPECT_EQ(asked, before);
    Click(w, "CalculateButton");
    ASSERT_TRUE(w->Result().has_value());
    const double concrete = w->Result()->Concrete;
    EXPECT_NEAR(concrete, 61.8805625, 1e-9);  // the three-station wall by hand (tests/line)
    Click(w, "XlsxButton");
    EXPECT_TRUE(std::filesystem::file_size(dir_ / "a.xlsx") > 0) << FromQString(w->Message());
    next = dir_ / "a.pdf";
    Click(w, "PdfButton");
    EXPECT_EQ(FromQString(w->Message()), "電子納品用PDFを作成しました: a.pdf");
    next = dir_ / "a.line.json";
    Click(w, "SaveButton");
    EXPECT_EQ(FromQString(w->Message()), "保存しました: a.line.json");

    // Opened in a second window: the same stations and, once calculated, the same design.
    LineWindow other(window_->Conditions(), window_->AllowableStress(), "x");
    other.SetFileChooser([&](const QString&, const QString&, bool) { return std::optional<std::filesystem::path>(next); });
    Click(&other, "OpenButton");
    EXPECT_EQ(Child<QTableWidget>(&other, "StationTable")->rowCount(), 3);
    Click(&other, "CalculateButton");
    ASSERT_TRUE(other.Result().has_value());
    EXPECT_EQ(other.Result()->Concrete, concrete);
    // A file that is not a line is named and changes nothing.
    next = dir_ / "st.csv";
    Click(&other, "OpenButton");
    EXPECT_NE(FromQString(other.Message()).find("延長方向の設計ファイルがJSONとして読めません"), std::string::npos);
    EXPECT_EQ(Child<QTableWidget>(&other, "StationTable")->rowCount(), 3);
}

// With a design standard chosen in the design conditions the window's line follows it:
// the same stations, classes and verdicts as `stelvar-cli line … --standard stored` with
// the same template, and the window names the standard in one line.
TEST_F(LineWindowTest, FollowsTheStandardChosenInTheDesignConditions) {
    DesignConditionsWindow& design = window_->ConditionsWindow();
    PickStandard(design, "road-h24");
    Pick(design.GroundClassBox(), 2);  // II種
    Pick(design.SeismicZoneBox(), 2);  // B

    LineWindow* w = Open();
    ASSERT_NE(w, nullptr);
    auto* line = Child<QLabel>(w, "StandardLine");
    ASSERT_NE(line, nullptr);
    EXPECT_FALSE(line->isHidden());
    EXPECT_EQ(FromQString(line->text()), "設計基準: 道路土工 擁壁工指針(平成24年度版) の全荷重ケースで照査");
    // The template's own design case (常時) is not what runs under the standard: not said.
    const std::string templateText = FromQString(Child<QLabel>(w, "TemplateLabel")->text());
    EXPECT_EQ(templateText.find("常時"), std::string::npos) << templateText;
    EXPECT_NE(templateText.find("(重力式)"), std::string::npos) << templateText;
    std::filesystem::path next;
    w->SetFileChooser([&](const QString&, const QString&, bool) { return std::optional<std::filesystem::path>(next); });
    {
        std::ofstream csv(dir_ / "st.csv", std::ios::binary);
        csv << "Station,Chainage,H\nA,0,2.0\nB,10,2.5\nC,25,3.0\n";
    }
    next = dir_ / "st.csv";
    Click(w, "ImportStationsButton");
    Click(w, "CalculateButton");
    ASSERT_TRUE(w->Result().has_value()) << FromQString(w->Message());
    ASSERT_TRUE(w->Result()->Standard.has_value());
    EXPECT_EQ(w->Result()->StandardCases, (std::vector<std::string>{"常時", "レベル1地震時"}));
    next = dir_ / "road.line.json";
    Click(w, "SaveButton");

    // The headless program on the saved line, the standard its template keeps.
    line::LineCommandOptions o;
    o.Input = (dir_ / "road.line.json").string();
    o.Standard = "stored";
    o.Json = true;
    o.Jobs = 1;
    std::ostringstream out;
    std::ostringstream err;
    line::RunLineCommand(o, out, err);
    std::string shown;
    for (const auto& j : line::LineJson(*w->Result()))
        shown += j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
    EXPECT_EQ(shown, out.str());
    EXPECT_NE(shown.find("レベル1地震時"), std::string::npos);
    // Each station's verdict in the table is the headless one.
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(Cell(w, "StationTable", r, 7),
                  CandidateTableCells(w->Result()->Stations[static_cast<std::size_t>(r)].Run.Result).Verdict);

    // The delivery PDF is not made under a standard (nor by the headless program), and
    // no file name is asked for one.
    next = dir_ / "road.pdf";
    int asked = 0;
    w->SetFileChooser([&](const QString&, const QString&, bool) {
        ++asked;
        return std::optional<std::filesystem::path>(next);
    });
    Click(w, "PdfButton");
    EXPECT_EQ(asked, 0);
    EXPECT_FALSE(std::filesystem::exists(dir_ / "road.pdf"));
    EXPECT_NE(FromQString(w->Message()).find("電子納品用PDFはまだ作成できません"), std::string::npos);
}

// Six stations typed and designed, then the window closed with its close button: it asks
// about the stations not saved (キャンセル keeps it open, いいえ closes it), and opened
// again from the menu it is the same window with the same table. はい saves the line
// first; a save that does not happen keeps the window open.
TEST_F(LineWindowTest, KeepsItsTableAndAsksBeforeClosingOverUnsavedStations) {
    LineWindow* w = Open();
    ASSERT_NE(w, nullptr);
    const char* rows[][3] = {{"No.0", "0", "1.5"},  {"No.1", "20", "1.8"}, {"No.2", "40", "2.1"},
                             {"No.3", "60", "2.4"}, {"No.4", "80", "2.2"}, {"No.5", "100", "1.9"}};
    for (const auto& r : rows) TypeRow(w, {r[0], r[1], r[2]});
    Click(w, "CalculateButton");
    ASSERT_TRUE(w->Result().has_value()) << FromQString(w->Message());
    EXPECT_TRUE(w->HasUnsavedChanges());

    dialogs_->AnswerChoices({Dialogs::Choice::Cancel, Dialogs::Choice::No});
    EXPECT_FALSE(w->close());
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->close());
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(dialogs_->Texts(ScriptedDialogs::Entry::Kind::Choose),
              (std::vector<std::string>{"変更が保存されていません。保存しますか。", "変更が保存されていません。保存しますか。"}));

    LineWindow* again = Open();
    EXPECT_EQ(again, w);
    EXPECT_TRUE(again->isVisible());
    ASSERT_EQ(Child<QTableWidget>(again, "StationTable")->rowCount(), 6);
    EXPECT_EQ(Cell(again, "StationTable", 3, 0), "No.3");
    EXPECT_EQ(Cell(again, "StationTable", 3, 2), "2.4");
    EXPECT_TRUE(again->Result().has_value());

    // はい with the file dialog cancelled: nothing saved, the window stays.
    std::optional<std::filesystem::path> next;
    w->SetFileChooser([&](const QString&, const QString&, bool) { return next; });
    dialogs_->AnswerChoices({Dialogs::Choice::Yes});
    EXPECT_FALSE(w->close());
    EXPECT_TRUE(w->isVisible());
    // はい with a file: saved, then closed; closed again without a question.
    next = dir_ / "six.line.json";
    dialogs_->AnswerChoices({Dialogs::Choice::Yes});
    EXPECT_TRUE(w->close());
    EXPECT_TRUE(std::filesystem::exists(dir_ / "six.line.json"));
    EXPECT_FALSE(w->HasUnsavedChanges());
    const std::size_t asked = dialogs_->Texts(ScriptedDialogs::Entry::Kind::Choose).size();
    Open();
    EXPECT_TRUE(w->close());
    EXPECT_EQ(dialogs_->Texts(ScriptedDialogs::Entry::Kind::Choose).size(), asked);

    // The program ending over a station typed since: the same question, and キャンセル
    // keeps the program open.
    Open();
    TypeRow(w, {"No.6", "120", "1.7"});
    dialogs_->AnswerChoices({Dialogs::Choice::Cancel});
    EXPECT_FALSE(window_->close());
    EXPECT_TRUE(window_->isVisible());
    EXPECT_EQ(dialogs_->Texts(ScriptedDialogs::Entry::Kind::Choose).size(), asked + 1);
}

// The window opens below the main window's menu and tool bars, whole inside the screen's
// available area; on a 1366 × 768 screen (a panel of 28 px) it is cut to the room left
// below the bars and its layout still fits there.
TEST_F(LineWindowTest, OpensBelowTheBarsAndFitsTheScreen) {
    LineWindow* w = Open();
    ASSERT_NE(w, nullptr);
    int bars = window_->mapToGlobal(QPoint(0, 0)).y();
    for (const QToolBar* bar : window_->findChildren<QToolBar*>())
        if (bar->isVisible()) bars = std::max(bars, bar->mapToGlobal(QPoint(0, bar->height())).y());
    const QRect area = AvailableArea(*w);
    EXPECT_GE(w->frameGeometry().top(), bars);
    // The test screen (800 px wide) is narrower than the window's row of buttons: its
    // height is what must fit here, its width on the laptop below.
    EXPECT_GE(w->frameGeometry().top(), area.top());
    EXPECT_LE(w->frameGeometry().bottom(), area.bottom())
        << w->frameGeometry().y() << " + " << w->frameGeometry().height() << " in " << area.height();

    const QRect laptop(0, 0, 1366, 740);
    const QSize frame = FrameSize(*w) - w->size();
    const int least = w->minimumSizeHint().height() + frame.height();
    const QPoint belowBars(0, 88);  // caption, menu bar and tool bar of the maximised main window
    const QRect at = LineWindowFrame(belowBars, QSize(1100, 760) + frame, least, laptop);
    EXPECT_EQ(at.topLeft(), belowBars);
    EXPECT_TRUE(laptop.contains(at));
    EXPECT_LE(least, at.height());
    EXPECT_LE(w->minimumSizeHint().width() + frame.width(), laptop.width());
    // A frame that cannot fit below the corner is raised; one wider than the area is cut.
    EXPECT_EQ(LineWindowFrame({1300, 700}, {1100, 600}, 500, laptop), QRect(266, 240, 1100, 500));
    EXPECT_EQ(LineWindowFrame({0, 0}, {2000, 900}, 500, laptop), QRect(0, 0, 1366, 740));
}

// 中止 while the design runs: nothing is kept, the window answers again, and a close
// during the run stops it instead of closing the window under it.
TEST_F(LineWindowTest, CancelStopsTheDesign) {
    DesignConditionsForm conditions;
    AllowableStressForm stresses;
    conditions.SetIndex("RadioGroup5", 1);
    stresses.SetIndex(allowable_stress::kDesignCase, 1);
    stresses.TransferToDesignConditions(conditions);
    conditions.SetValue("Edit61", "0.2");
    LineWindow w(conditions, stresses, "S");
    w.show();
    // Tall stations that no crest passes: each costs its whole range and the guidance.
    TypeRow(&w, {"No.0", "0", "3.9"});
    TypeRow(&w, {"No.1", "20", "4.2"});
    TypeRow(&w, {"No.2", "40", "4.5"});
    TypeRow(&w, {"No.3", "60", "4.8"});
    QTimer::singleShot(0, [&] {
        EXPECT_FALSE(Child<QPushButton>(&w, "CalculateButton")->isEnabled());
        EXPECT_TRUE(Child<QPushButton>(&w, "CancelButton")->isVisible());
        w.close();  // refused while running: it stops the design
        EXPECT_TRUE(w.isVisible());
    });
    Click(&w, "CalculateButton");
    EXPECT_FALSE(w.Result().has_value());
    EXPECT_EQ(FromQString(w.Message()), "中止しました。");
    EXPECT_TRUE(Child<QPushButton>(&w, "CalculateButton")->isEnabled());
    EXPECT_FALSE(Child<QPushButton>(&w, "CancelButton")->isVisible());
    // A second 計算 runs to its end.
    Click(&w, "CalculateButton");
    EXPECT_TRUE(w.Result().has_value()) << FromQString(w.Message());
}

}  // namespace
}  // namespace stelvar::ui
