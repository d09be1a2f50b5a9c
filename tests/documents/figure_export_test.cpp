// The figure export: which files a wall gets, the command's question and message, each
// file read back by an independent metafile reader (wmf2svg), and failures that leave
// complete files only.

#include "documents/figure_export.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "documents/file_io.h"
#include "forms/design_conditions.h"
#include "report/report_run.h"
#include "report/results_setup.h"
#include "temp_dir.h"
#include "text/cp932.h"
#include "text/number.h"

namespace stelvar {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using stelvar::testing::ReadBytes;
using stelvar::testing::TempDir;
using stelvar::testing::WriteBytes;

// Keeps the order FiguresToWrite returns, so a whole selection compares with one EXPECT_EQ against
// Figures(...).
std::vector<std::string> Names(const std::vector<FigureFile>& files) {
    std::vector<std::string> out;
    for (const FigureFile& f : files) out.emplace_back(f.FileName);
    return out;
}

// Figure numbers are one-based: Figures({1, 9}) picks kFigureFiles[0] and kFigureFiles[8], in the
// order given.
std::vector<std::string> Figures(std::initializer_list<int> numbers) {
    std::vector<std::string> out;
    for (int n : numbers) out.emplace_back(kFigureFiles[static_cast<std::size_t>(n - 1)].FileName);
    return out;
}

TEST(FigureExport, WhichFiguresAWallGets) {
    struct Case {
        const char* What;
        FigureExportConditions Conditions;
        std::vector<std::string> Expected;
    };
    // Read from the cases, figures 1 to 7 come every time. 8 comes only with a base slab and a toe
    // width (second and third fields). 9 comes only for a gravity wall with a base slab and a heel
    // width (fourth field). 10 comes with a key, and 11 with the sixth field set. The "no base
    // slab" case loses 8 and 9 although both its widths are 200.
    const Case cases[] = {
        {"gravity wall with toe and heel, no key", {0, 200, 200, 200, false},
         Figures({1, 2, 3, 4, 5, 6, 7, 8, 9})},
        {"leaning wall with a toe and a key", {1, 900, 835, 0, true},
         Figures({1, 2, 3, 4, 5, 6, 7, 8, 10})},
        {"gravity wall without a toe", {0, 200, 0, 200, false}, Figures({1, 2, 3, 4, 5, 6, 7, 9})},
        {"no base slab", {0, 0, 200, 200, true}, Figures({1, 2, 3, 4, 5, 6, 7, 10})},
        {"leaning wall: a heel width does not count", {1, 900, 0, 500, false},
         Figures({1, 2, 3, 4, 5, 6, 7})},
        {"circular slip checked", {0, 200, 200, 200, false, true}, Figures({1, 2, 3, 4, 5, 6, 7, 8, 9, 11})},
    };
    for (const Case& c : cases) EXPECT_EQ(Names(FiguresToWrite(c.Conditions)), c.Expected) << c.What;
}

TEST(FigureExport, FileNamesAndChartsInTheirOrder) {
    std::vector<std::string> names;
    std::vector<std::string> charts;
    for (const FigureFile& f : kFigureFiles) {
        names.emplace_back(f.FileName);
        charts.emplace_back(f.ChartName);
    }
    // Figures 2 and 3 share the same name after their number prefix, so only the prefix keeps the
    // two files apart.
    EXPECT_THAT(names, ElementsAre("図1：擁壁外形図.wmf", "図2：点番号図.wmf", "図3：点番号図.wmf",
                                   "図4：すべり角～土圧.wmf", "図5：地盤版力図.wmf", "図6：荷重図.wmf",
                                   "図7：たて壁(応力度).wmf", "図8：つま先版地盤版力図.wmf",
                                   "図9：かかと版地盤版力図.wmf", "図10：突起.wmf", "図11：円弧すべり.wmf"));
    // The chart names do not follow the figure numbers: figure 1 is drawn from Chart2 and figure 6
    // from Chart1, so a figure's chart must be looked up through this table.
    EXPECT_THAT(charts, ElementsAre("Chart2", "Chart4", "Chart12", "Chart5", "Chart11", "Chart1",
                                    "Chart3", "Chart6", "Chart7", "Chart8", "ChartSlip"));
}

// Asks the POSIX shell whether the reader is on the PATH; the tests that need it skip rather than
// fail when it is not.
bool HaveWmf2Svg() { return std::system("command -v wmf2svg >/dev/null 2>&1") == 0; }

// The file as wmf2svg reads it; fails the test when the reader reports anything.
std::string ToSvg(const std::filesystem::path& wmf, const TempDir& scratch) {
    // Fixed names in the scratch folder: each call overwrites the previous SVG and error file, and
    // nothing lands in the export folder whose entries are counted.
    const std::filesystem::path svg = scratch / "figure.svg";
    const std::filesystem::path err = scratch / "errors.txt";
    const std::string command = "wmf2svg -o '" + svg.string() + "' '" + wmf.string() + "' 2>'" +
                                err.string() + "'";
    // A nonzero exit status fails the test, and so does any text on standard error, even when the
    // reader still succeeds.
    EXPECT_EQ(std::system(command.c_str()), 0) << wmf << ": " << ReadBytes(err);
    EXPECT_EQ(ReadBytes(err), "") << wmf;
    return ReadBytes(svg);
}

// The first label of a series that is not blank.
std::string FirstLabel(const ChartSeries& s) {
    // An empty label counts as blank too, since find_first_not_of returns npos for it; a series
    // without a non-blank label yields an empty string.
    for (const SeriesPoint& p : s.Points)
        if (p.Label.find_first_not_of(' ') != std::string::npos) return p.Label;
    return {};
}

// Each test gets its own store and two temporary folders: the figures go to dir, ToSvg's work
// files to scratch.
class ExportedWall : public ::testing::Test {
protected:
    // A default ScriptedDialogs must let the export go ahead; Run then requires exactly one
    // question and exactly one closing message, in these exact texts.
    void Run(const DesignConditionsForm& form) {
        SetUpResultsWindow(store);
        RunWithReport(form.Controls(), store);
        ScriptedDialogs dialogs;
        ASSERT_TRUE(ExportFigures(store, form.Controls(), dialogs, dir.Path()));
        EXPECT_THAT(dialogs.Texts(ScriptedDialogs::Entry::Kind::Confirm),
                    ElementsAre("計算結果図をメタファイル出力しますか。"));
        EXPECT_THAT(dialogs.Texts(ScriptedDialogs::Entry::Kind::Info),
                    ElementsAre("メタファイル出力終わりました。"));
    }

    // Walks kFigureFiles in figure order, so the result does not depend on the order in which the
    // folder lists its entries.
    std::vector<std::string> Written() const {
        std::vector<std::string> names;
        for (const FigureFile& f : kFigureFiles)
            if (std::filesystem::exists(dir / std::string(f.FileName))) names.emplace_back(f.FileName);
        return names;
    }

    ResultsStore store;
    TempDir dir;
    TempDir scratch;
};

TEST_F(ExportedWall, DefaultGravityWallEveryFileReadsBackWithItsLinesAndLabels) {
    Run(DesignConditionsForm{});
    EXPECT_EQ(Written(), Figures({1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(dir.Entries().size(), 9u);  // no temporary file left behind

    if (!HaveWmf2Svg()) GTEST_SKIP() << "wmf2svg is not installed";
    // These conditions are the default form's, which the check of Written() above shows gives
    // figures 1 to 9.
    for (const FigureFile& f : FiguresToWrite({0, 200, 200, 200, false})) {
        SCOPED_TRACE(std::string(f.FileName));
        const Chart& chart = store.GetChart(f.ChartName);
        const std::string svg = ToSvg(dir / std::string(f.FileName), scratch);
        // wmf2svg writes the texts' bytes as they are: code page 932.
        EXPECT_THAT(svg, HasSubstr(">" + Utf8ToCp932(chart.Title) + "</text>"));
        EXPECT_THAT(svg, HasSubstr("<polyline"));
        std::string label;
        // Series are searched in the chart's order and the first non-blank label found is kept.
        for (const ChartSeries& s : chart.Series)
            if (label.empty()) label = FirstLabel(s);
        ASSERT_FALSE(label.empty());
        EXPECT_THAT(svg, HasSubstr(">" + Utf8ToCp932(label) + "</text>"));
    }

    // The ground reaction in its purple, with both edge values.
    const std::string svg = ToSvg(dir / "図5：地盤版力図.wmf", scratch);
    EXPECT_THAT(svg, HasSubstr("stroke:purple"));
    // Chart11 is the chart behind figure 5 in kFigureFiles; only its labels with the unit are the
    // edge values looked for.
    for (const SeriesPoint& p : store.GetChart("Chart11").Get("Series47").Points)
        if (p.Label.find("kN/m2") != std::string::npos) {
            EXPECT_THAT(svg, HasSubstr(p.Label));
        }
}

TEST_F(ExportedWall, LeaningWallWithAKey) {
    DesignConditionsForm form;
    // With PageControl2 and RadioGroup2 both at index 1, the export writes figure 10 and not 9, as
    // the leaning wall with a key does in the case table.
    form.SetIndex("PageControl2", 1);
    form.SetIndex("RadioGroup2", 1);
    Run(form);
    EXPECT_EQ(Written(), Figures({1, 2, 3, 4, 5, 6, 7, 8, 10}));
    if (!HaveWmf2Svg()) GTEST_SKIP() << "wmf2svg is not installed";
    EXPECT_THAT(ToSvg(dir / "図10：突起.wmf", scratch), HasSubstr(Utf8ToCp932("図：底版地盤反力")));
}

TEST_F(ExportedWall, BeforeAnyCalculationTheChartsAreWrittenAsTheyStand) {
    // No RunWithReport here: WriteFigures takes the charts as SetUpResultsWindow left them and
    // asks no question. ToSvg's returned text is dropped; its own expectations check each file.
    SetUpResultsWindow(store);
    const DesignConditionsForm form;
    const std::vector<std::filesystem::path> files = WriteFigures(store, form.Controls(), dir.Path());
    EXPECT_EQ(files.size(), 9u);
    if (!HaveWmf2Svg()) GTEST_SKIP() << "wmf2svg is not installed";
    for (const std::filesystem::path& f : files) ToSvg(f, scratch);
}

TEST(FigureExport, EachFileHasTheSizeOfItsChartInTheWindow) {
    ResultsStore store;
    SetUpResultsWindow(store);
    // Chart1 at the 540 by 440 pixels it is drawn at in the results window.
    const std::string bytes = ChartMetafileBytes(store.GetChart("Chart1"), 540, 440);
    // At least 22 bytes, so the four bytes read at offset 10 lie inside the data.
    ASSERT_GE(bytes.size(), 22u);
    // Two 16-bit little-endian values start at offset 10; 540 and 440 pixels at 15 twips each give
    // 8100 and 6600.
    EXPECT_EQ(bytes.substr(10, 4), std::string("\xA4\x1F\xC8\x19", 4));  // 8100 × 6600 twips
}

TEST(FigureExport, AnsweringNoWritesNothing) {
    ResultsStore store;
    SetUpResultsWindow(store);
    TempDir dir;
    // The one scripted answer is no to the confirm question.
    ScriptedDialogs dialogs({false});
    EXPECT_FALSE(ExportFigures(store, DesignConditionsForm{}.Controls(), dialogs, dir.Path()));
    EXPECT_TRUE(dir.Entries().empty());
    EXPECT_TRUE(dialogs.Texts(ScriptedDialogs::Entry::Kind::Info).empty());
}

TEST(FigureExport, ANonNumericWidthStopsAfterTheQuestionBeforeAnyFile) {
    ResultsStore store;
    SetUpResultsWindow(store);
    TempDir dir;
    DesignConditionsForm form;
    // Letters O, not zeros, so reading the width fails. The question has been asked by then, but
    // no file has been written and no closing message shown.
    form.SetText("Edit34", "2OO");
    ScriptedDialogs dialogs;
    EXPECT_THROW(ExportFigures(store, form.Controls(), dialogs, dir.Path()), ConversionError);
    EXPECT_EQ(dialogs.Texts(ScriptedDialogs::Entry::Kind::Confirm).size(), 1u);
    EXPECT_TRUE(dialogs.Texts(ScriptedDialogs::Entry::Kind::Info).empty());
    EXPECT_TRUE(dir.Entries().empty());
}

TEST(FigureExport, AFolderThatCannotBeWrittenIsAClearError) {
    ResultsStore store;
    SetUpResultsWindow(store);
    TempDir dir;
    // A file where the folder should be: no permission setting can make that writable.
    WriteBytes(dir / "not-a-folder", "x");
    ScriptedDialogs dialogs;
    try {
        ExportFigures(store, DesignConditionsForm{}.Controls(), dialogs, dir / "not-a-folder");
        FAIL() << "no error";
    } catch (const FileError& e) {
        EXPECT_THAT(e.what(), HasSubstr("図1：擁壁外形図.wmf"));
        EXPECT_THAT(e.what(), HasSubstr("Not a directory"));
    }
    EXPECT_TRUE(dialogs.Texts(ScriptedDialogs::Entry::Kind::Info).empty());
    // Only the file set up above remains.
    EXPECT_THAT(dir.Entries(), ElementsAre("not-a-folder"));
}

TEST(FigureExport, AFailureLeavesTheFilesBeforeItWholeAndReplacesNothingHalfWay) {
    ResultsStore store;
    SetUpResultsWindow(store);
    TempDir dir;
    // A figure from an earlier export, which this export must replace.
    WriteBytes(dir / "図1：擁壁外形図.wmf", "an older figure");
    // The fifth figure's name is taken by a folder, which a file cannot replace.
    std::filesystem::create_directory(dir / "図5：地盤版力図.wmf");
    // WriteFigures goes in figure order, so figures 1 to 4 are written before the folder at figure
    // 5's name stops it.
    EXPECT_THROW(WriteFigures(store, FigureExportConditions{0, 200, 200, 200, false}, dir.Path()),
                 FileError);
    // Exactly these names: figures 1 to 4, the folder left as it was, nothing after figure 5 and
    // no temporary file.
    EXPECT_THAT(dir.Entries(), ElementsAreArray(std::vector<std::string>{
                                   "図1：擁壁外形図.wmf", "図2：点番号図.wmf", "図3：点番号図.wmf",
                                   "図4：すべり角～土圧.wmf", "図5：地盤版力図.wmf"}));
    EXPECT_TRUE(std::filesystem::is_directory(dir / "図5：地盤版力図.wmf"));
    // The older file was replaced whole by the new figure.
    const std::string replaced = ReadBytes(dir / "図1：擁壁外形図.wmf");
    // The file now begins with the same leading bytes as a written metafile, not with the older
    // text.
    EXPECT_EQ(replaced.substr(0, 4), std::string("\xD7\xCD\xC6\x9A", 4));
    // Figure 1 is Chart2 at 440 by 420 pixels, so the file holds exactly what ChartMetafileBytes
    // produces for that chart.
    EXPECT_EQ(replaced, ChartMetafileBytes(store.GetChart("Chart2"), 440, 420));
}

}  // namespace
}  // namespace stelvar
