// The design standard chosen in the design-conditions window ("６．設計基準"), through the
// real widgets: the boxes a profile asks for, 計算開始 running every case of it as
// stelvar-cli --standard does (refused, naming the box, when an input is missing), the
// results window's summary of all cases and the text export, the choice saved with the
// file and chosen again when it is opened, and 従来の照査 leaving everything as it was.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QScreen>
#include <QTableWidget>
#include <QTest>

#include <QFontMetrics>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "documents/file_io.h"
#include "standard_picking.h"
#include "engine/user_values.h"
#include "documents/pair_export.h"
#include "documents/text_export.h"
#include "main_window_fixture.h"
#include "report/results_setup.h"
#include "report/standard_report.h"
#include "run/standard_run.h"
#include "ui/design_conditions_window.h"
#include "ui/live_status_window.h"
#include "ui/qt_text.h"
#include "ui/results_window.h"

namespace stelvar::ui {
namespace {

namespace fs = std::filesystem;

std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class StandardChoiceWindowTest : public MainWindowFixture {
protected:
    DesignConditionsWindow& Design() { return window_->ConditionsWindow(); }
    std::vector<std::string> SummaryCaseColumn() {
        std::vector<std::string> cases;
        QTableWidget* table = window_->ResultsView().SummaryTable();
        for (int row = 1; row < table->rowCount(); ++row) cases.push_back(FromQString(table->item(row, 0)->text()));
        return cases;
    }
    // The run as stelvar-cli --standard makes it for the same conditions and inputs.
    std::vector<StandardCaseRun> HeadlessRun(const standards::EngineerInputs& inputs,
                                             std::vector<ResultsStore>* stores = nullptr,
                                             std::vector<StandardCaseInputs>* cases = nullptr) {
        std::vector<StandardCaseInputs> own =
            StandardCasesOf(Design().Standard().Profile(), inputs, window_->Conditions(), window_->AllowableStress());
        std::vector<ResultsStore> ownStores(own.size(), window_->Results());
        std::vector<StandardCaseRun> runs = RunStandardWithReport(own, ownStores, window_->DocumentTitle());
        if (stores != nullptr) *stores = std::move(ownStores);
        if (cases != nullptr) *cases = std::move(own);
        return runs;
    }
};

TEST_F(StandardChoiceWindowTest, ClassicIsTheDefaultAndRunsAsAlways) {
    QComboBox* box = Design().StandardBox();
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->count(), 4);  // the three shipped, then "ファイルから読み込む..."
    EXPECT_EQ(box->itemText(3), QStringLiteral("ファイルから読み込む..."));
    EXPECT_EQ(box->currentText(), QStringLiteral("従来の照査(常時・地震時)"));
    EXPECT_EQ(box->itemText(1), QStringLiteral("道路土工 擁壁工指針(平成24年度版)"));
    EXPECT_EQ(box->itemText(2), QStringLiteral("盛土等防災マニュアル(令和5年)・宅地防災マニュアル(令和4年)"));
    EXPECT_FALSE(Design().RegionalFactorBox()->isEnabled());
    EXPECT_FALSE(Design().GroundClassBox()->isEnabled());
    EXPECT_FALSE(Design().SeismicZoneBox()->isEnabled());

    // The single run as before, and a file without a standard.
    Answer({true});
    EXPECT_EQ(window_->RunWithQuestion(), RunStatus::Completed);
    EXPECT_EQ(window_->StandardRun(), nullptr);
    EXPECT_FALSE(window_->SingleSummary().empty());
    EXPECT_FALSE(window_->ResultsView().ShowsCases());
    const fs::path file = dir_.Path() / "classic.dat";
    files_.Push(file);
    ASSERT_TRUE(window_->SaveDesignConditions());
    EXPECT_EQ(Bytes(file).find("Standard"), std::string::npos);

    // Chosen and chosen back: nothing kept, the file as before.
    PickStandard(Design(), "road-h24");
    PickStandard(Design(), "classic");
    const fs::path again = dir_.Path() / "again.dat";
    files_.Push(again);
    ASSERT_TRUE(window_->SaveDesignConditions());
    EXPECT_EQ(Bytes(again), Bytes(file));
}

TEST_F(StandardChoiceWindowTest, RoadRunsEveryCaseAfterItsInputsAndRefusesWithoutThem) {
    PickStandard(Design(), "road-h24");
    EXPECT_FALSE(Design().RegionalFactorBox()->isEnabled());
    EXPECT_TRUE(Design().GroundClassBox()->isEnabled());
    EXPECT_TRUE(Design().SeismicZoneBox()->isEnabled());

    // Without 地盤種別 the run is refused naming the box, and nothing runs.
    Answer({true});
    EXPECT_EQ(window_->RunWithQuestion(), RunStatus::Refused);
    ASSERT_FALSE(Texts(Kind::Message).empty());
    EXPECT_EQ(Texts(Kind::Message).back(),
              "レベル1地震時: [地盤種別]を入力してください(1(I種)、2(II種)、3(III種)のいずれか)。");
    EXPECT_EQ(window_->StandardRun(), nullptr);
    EXPECT_FALSE(window_->ResultsView().isVisible());
    EXPECT_TRUE(window_->SingleSummary().empty());

    Pick(Design().GroundClassBox(), 2);  // II種
    Answer({true});
    EXPECT_EQ(window_->RunWithQuestion(), RunStatus::Refused);
    EXPECT_EQ(Texts(Kind::Message).back(), "レベル1地震時: [地域区分]を入力してください(A、B、Cのいずれか)。");

    Pick(Design().SeismicZoneBox(), 2);  // B
    // The headless program's run for the same conditions and inputs, from the same document.
    standards::EngineerInputs inputs;
    inputs.GroundClass = 2;
    inputs.SeismicZone = "B";
    std::vector<ResultsStore> stores;
    std::vector<StandardCaseInputs> cases;
    const std::vector<StandardCaseRun> headless = HeadlessRun(inputs, &stores, &cases);
    const std::vector<SummaryRow> summary = StandardSummary(headless);

    Answer({true});
    ASSERT_EQ(window_->RunWithQuestion(), RunStatus::Completed);
    // The question names the standard in place of the design case.
    EXPECT_NE(Texts(Kind::Confirm).back().find("3.[道路土工 擁壁工指針(平成24年度版) の各荷重ケース]"), std::string::npos);
    const StandardRunDocuments* run = window_->StandardRun();
    ASSERT_NE(run, nullptr);
    ASSERT_EQ(run->Names(), (std::vector<std::string>{"常時", "レベル1地震時"}));
    EXPECT_DOUBLE_EQ(run->Runs[1].Kh, 0.85 * 0.15);

    // The results: a block per case, the selector listing the cases, the wall's governing check.
    ResultsWindow& results = window_->ResultsView();
    EXPECT_TRUE(results.isVisible());
    EXPECT_TRUE(results.ShowsCases());
    ASSERT_EQ(results.CaseSelector()->count(), 2);
    EXPECT_EQ(results.CaseSelector()->itemText(1), QStringLiteral("レベル1地震時"));
    const std::vector<std::string> column = SummaryCaseColumn();
    EXPECT_NE(std::find(column.begin(), column.end(), "常時"), column.end());
    EXPECT_NE(std::find(column.begin(), column.end(), "レベル1地震時"), column.end());
    // The case's name is whole in its column, not cut to "レベル1…".
    {
        QTableWidget* table = results.SummaryTable();
        QFont bold = table->font();
        bold.setBold(true);
        const QFontMetrics metrics(bold);
        for (int row = 0; row < table->rowCount(); ++row) {
            const QTableWidgetItem* item = table->item(row, 0);
            ASSERT_NE(item, nullptr) << row;
            EXPECT_LE(metrics.horizontalAdvance(item->text()), table->columnWidth(0)) << row;
        }
    }
    QListWidget* notes = results.StandardNotes();
    ASSERT_NE(notes, nullptr);
    EXPECT_TRUE(notes->isVisible());
    bool governing = false;
    for (int i = 0; i < notes->count(); ++i)
        governing |= notes->item(i)->text().startsWith(QStringLiteral("擁壁全体の支配照査: "));
    EXPECT_TRUE(governing);

    // The same runs and summary as the headless program's.
    ASSERT_EQ(run->Summary.size(), summary.size());
    for (std::size_t i = 0; i < summary.size(); ++i) {
        EXPECT_EQ(run->Summary[i].CaseName, summary[i].CaseName) << i;
        EXPECT_EQ(run->Summary[i].Ratio, summary[i].Ratio) << i;
        EXPECT_EQ(run->Summary[i].Ok, summary[i].Ok) << i;
    }

    // Choosing a case shows its document.
    Pick(results.CaseSelector(), 1);
    EXPECT_TRUE(window_->Results().List("ListBox20").Lines == run->Stores[1].List("ListBox20").Lines);

    // The text export: the summary with the standard's lines, then each case's document,
    // as --standard --txt writes them.
    Answer({true});
    window_->ExportTextCommand();
    std::vector<NamedCaseDocument> documents;
    for (std::size_t i = 0; i < headless.size(); ++i)
        documents.push_back({headless[i].Name, {stores[i], ReadTextExportConditions(cases[i].Conditions.Controls())}});
    const std::string expected =
        CasesTextExportBytes(StandardSummaryTextLines(run->Profile, headless, summary), documents);
    EXPECT_EQ(Bytes(dir_.Path() / fs::path(std::u8string_view(u8"擁壁.txt"))), expected);

    // A single run afterwards (the default chosen again) is the single run as always.
    PickStandard(Design(), "classic");
    Answer({true});
    EXPECT_EQ(window_->RunWithQuestion(), RunStatus::Completed);
    EXPECT_EQ(window_->StandardRun(), nullptr);
    EXPECT_FALSE(results.ShowsCases());
    EXPECT_FALSE(results.StandardNotes()->isVisible());
}

// 一括計算 with a standard chosen runs the standard's cases, not the plain 常時・地震時 pair.
TEST_F(StandardChoiceWindowTest, BothCasesCommandRunsTheStandardsCases) {
    PickStandard(Design(), "development-r5");
    Answer({true});
    ASSERT_EQ(window_->RunPairWithQuestion(), RunStatus::Completed);
    const StandardRunDocuments* run = window_->StandardRun();
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->Names(), (std::vector<std::string>{"常時", "中地震時", "大地震時"}));
    EXPECT_EQ(window_->Pair(), nullptr);
    EXPECT_TRUE(window_->ResultsView().ShowsCases());
}

TEST_F(StandardChoiceWindowTest, TheChoiceIsSavedWithTheFileAndChosenAgainWhenOpened) {
    PickStandard(Design(), "road-h24");
    Pick(Design().GroundClassBox(), 3);
    Pick(Design().SeismicZoneBox(), 1);
    EXPECT_TRUE(window_->HasUnsavedChanges());
    const fs::path file = dir_.Path() / "road.dat";
    files_.Push(file);
    ASSERT_TRUE(window_->SaveDesignConditions());
    const std::string bytes = Bytes(file);
    EXPECT_NE(bytes.find("StandardProfile={\"id\":\"road-h24\""), std::string::npos);
    EXPECT_NE(bytes.find("StandardInputs=GroundClass=3,SeismicZone=A"), std::string::npos);

    // Another choice, then the file opened again: its standard and inputs come back.
    PickStandard(Design(), "development-r5");
    Design().RegionalFactorBox()->setText(QString());
    QTest::keyClicks(Design().RegionalFactorBox(), QStringLiteral("0.8"));
    EXPECT_EQ(Design().Standard().RegionalFactorText(), "0.8");
    EXPECT_TRUE(Design().RegionalFactorBox()->isEnabled());
    EXPECT_FALSE(Design().GroundClassBox()->isEnabled());
    files_.Push(file);
    window_->LoadDesignConditions();
    EXPECT_EQ(Design().Standard().Profile().Id, "road-h24");
    EXPECT_EQ(Design().StandardBox()->currentText(), QStringLiteral("道路土工 擁壁工指針(平成24年度版)"));
    EXPECT_EQ(Design().GroundClassBox()->currentText(), QStringLiteral("III種"));
    EXPECT_EQ(Design().SeismicZoneBox()->currentText(), QStringLiteral("A"));
    EXPECT_FALSE(window_->HasUnsavedChanges());

    // Undo of a choice puts the former one back.
    PickStandard(Design(), "development-r5");
    window_->Undo();
    EXPECT_EQ(Design().Standard().Profile().Id, "road-h24");
    EXPECT_EQ(Design().StandardBox()->currentIndex(), 1);

    // A profile of one's own kept in a file is listed by its name.
    standards::Profile own = *standards::ShippedProfile("development-r5");
    own.Id = "city";
    own.Name = "○○市 宅地擁壁基準";
    own.Cases[0].Sliding->Fs = 1.6;
    Design().ChooseProfile(own);
    const fs::path city = dir_.Path() / "city.dat";
    files_.Push(city);
    ASSERT_TRUE(window_->SaveDesignConditions());
    PickStandard(Design(), "classic");
    files_.Push(city);
    window_->LoadDesignConditions();
    EXPECT_EQ(Design().StandardBox()->currentText(), QStringLiteral("○○市 宅地擁壁基準"));
    EXPECT_EQ(Design().Standard().Profile().Cases[0].Sliding->Fs, 1.6);
}

// "ファイルから読み込む...": a profile file read and chosen as an entry of its own; a refused
// one named with its file, line and key, the choice kept; a cancelled dialog changes nothing.
TEST_F(StandardChoiceWindowTest, AProfileFileIsReadIntoTheChoice) {
    PickStandard(Design(), "road-h24");
    QComboBox* box = Design().StandardBox();
    const int fileItem = box->count() - 1;

    std::string text = standards::ProfileText(*standards::ShippedProfile("road-h24"));
    const std::string fs15 = "\"fs\": 1.5";
    ASSERT_NE(text.find(fs15), std::string::npos);
    text.replace(text.find(fs15), fs15.size(), "\"fs\": 150");
    const fs::path bad = dir_.Path() / "bad.json";
    { std::ofstream(bad, std::ios::binary) << text; }
    files_.Push(bad);
    Pick(box, fileItem);
    ASSERT_FALSE(Texts(Kind::Message).empty());
    const std::string refusal = Texts(Kind::Message).back();
    EXPECT_NE(refusal.find("bad.json "), std::string::npos) << refusal;
    EXPECT_NE(refusal.find("行目: cases[0].sliding.fs: 値が範囲外です"), std::string::npos) << refusal;
    EXPECT_EQ(Design().Standard().Profile().Id, "road-h24");
    EXPECT_EQ(box->currentIndex(), 1);
    EXPECT_EQ(box->count(), 4);

    Pick(box, fileItem);  // cancelled
    EXPECT_EQ(box->currentIndex(), 1);

    standards::Profile own = *standards::ShippedProfile("road-h24");
    own.Id = "city-road";
    own.Name = "○○市 道路擁壁設計基準(令和6年)";
    const fs::path good = dir_.Path() / "city-road.json";
    { std::ofstream(good, std::ios::binary) << standards::ProfileText(own); }
    files_.Push(good);
    Pick(box, fileItem);
    ASSERT_EQ(box->count(), 5);
    EXPECT_EQ(box->currentText(), QStringLiteral("○○市 道路擁壁設計基準(令和6年)"));
    EXPECT_EQ(box->itemText(4), QStringLiteral("ファイルから読み込む..."));
    EXPECT_EQ(Design().Standard().Profile().Id, "city-road");
    EXPECT_TRUE(Design().GroundClassBox()->isEnabled());
    EXPECT_NE(window_->Conditions().Controls().Text(kStandardProfile).find("city-road"), std::string::npos);
}

// 照査状況 with a standard chosen: a block of rows per case of it under the standard's
// name, or --standard's refusal naming the box.
TEST_F(StandardChoiceWindowTest, TheLivePanelShowsEveryCaseOfTheStandard) {
    LiveStatusWindow& panel = window_->LivePanel();
    const auto headings = [&] {
        std::vector<std::string> out;
        for (int row = 0; row < panel.Rows().rowCount(); ++row)
            if (panel.Rows().columnSpan(row, 0) > 1) out.push_back(FromQString(panel.Rows().item(row, 0)->text()));
        return out;
    };
    window_->UpdateLiveStatus();
    EXPECT_EQ(headings(), std::vector<std::string>{"常時"});

    PickStandard(Design(), "development-r5");
    window_->UpdateLiveStatus();
    auto* caption = panel.findChild<QLabel*>(QStringLiteral("LiveCaption"));
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->text(), QStringLiteral("盛土等防災マニュアル(令和5年)・宅地防災マニュアル(令和4年)（計算開始と同じ照査）"));
    EXPECT_EQ(headings(), (std::vector<std::string>{"常時", "中地震時", "大地震時"}));

    PickStandard(Design(), "road-h24");
    window_->UpdateLiveStatus();
    EXPECT_TRUE(panel.Rows().isHidden());
    EXPECT_NE(panel.Messages().text().indexOf(QStringLiteral("レベル1地震時: [地盤種別]を入力してください")), -1);
}

// The PDF of a standard's run is the summary page and each case's document; the figures,
// not made for a standard yet, say so and write nothing; the drawing is the sheet
// `stelvar-cli FILE --standard stored --dxf` draws from the same saved file, byte for byte.
TEST_F(StandardChoiceWindowTest, ExportsOfAStandardsRun) {
    PickStandard(Design(), "development-r5");
    const fs::path saved = dir_.Path() / "dev.dat";
    files_.Push(saved);
    ASSERT_TRUE(window_->SaveDesignConditions());
    Answer({true});
    ASSERT_EQ(window_->RunWithQuestion(), RunStatus::Completed);
    Answer({true, false});
    window_->ExportPdfCommand();
    const std::string pdf = Bytes(dir_.Path() / fs::path(std::u8string_view(u8"擁壁計算結果.pdf")));
    EXPECT_EQ(pdf.rfind("%PDF", 0), 0u);
    EXPECT_EQ(Texts(Kind::Info).back(), "擁壁計算結果.pdfを作成しました");

    const std::size_t shown = Texts(Kind::Message).size();
    window_->ExportFiguresCommand();
    ASSERT_EQ(Texts(Kind::Message).size(), shown + 1);
    EXPECT_NE(Texts(Kind::Message).back().find("設計基準による計算の結果は、この形式ではまだ出力できません"), std::string::npos);
    for (const auto& entry : fs::directory_iterator(dir_.Path()))
        EXPECT_TRUE(entry.path().extension() == ".pdf" || entry.path() == saved) << entry.path();

    Answer({true});
    window_->ExportDrawingCommand();
    ASSERT_TRUE(Texts(Kind::Message).empty()) << Texts(Kind::Message).front();
    EXPECT_EQ(Texts(Kind::Info), std::vector<std::string>{"擁壁構造図.dxfを作成しました"});
    const std::string sheet = Bytes(dir_.Path() / fs::path(std::u8string_view(u8"擁壁構造図.dxf")));
    for (const char* name : {"常時", "中地震時", "大地震時", "設計基準"})
        EXPECT_NE(sheet.find(name), std::string::npos) << name;
    const fs::path cli = dir_.Path() / "cli.dxf";
    const std::string command = std::string("\"") + STELVAR_CLI_PATH + "\" \"" + saved.string() +
                                "\" --standard stored --dxf \"" + cli.string() + "\" > /dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    EXPECT_EQ(sheet, Bytes(cli));
}

// Pictures for a person to look at (STELVAR_STANDARD_SHOTS=FOLDER): the choice, and the
// three cases of development-r5 on the default gravity wall in the results window.
TEST_F(StandardChoiceWindowTest, Screenshots) {
    const char* folder = std::getenv("STELVAR_STANDARD_SHOTS");
    if (folder == nullptr) GTEST_SKIP() << "STELVAR_STANDARD_SHOTS not set";
    window_->showMaximized();
    window_->ShowDesignConditions();
    PickStandard(Design(), "development-r5");
    QTest::qWait(300);
    const QString dir = QString::fromUtf8(folder);
    QScreen* screen = QGuiApplication::primaryScreen();
    screen->grabWindow(0).save(dir + QStringLiteral("/standard_choice_1366x768.png"));
    Design().grab().save(dir + QStringLiteral("/standard_choice_window.png"));
    Answer({true});
    ASSERT_EQ(window_->RunWithQuestion(), RunStatus::Completed);
    QTest::qWait(300);
    screen->grabWindow(0).save(dir + QStringLiteral("/standard_development_r5_summary_1366x768.png"));
    window_->ResultsView().grab().save(dir + QStringLiteral("/standard_development_r5_results.png"));
}

}  // namespace
}  // namespace stelvar::ui
