// The circular slip's pages of the printed report: printed after the load diagram only
// when the run checked it, with the pages of chapter Ⅳ moved on as the contents say, laid
// out within the frame for real walls, and gone again after a run without the check.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "documents/printed_report.h"
#include "documents/text_export.h"
#include "forms/design_conditions.h"
#include "report/report_run.h"
#include "report/results_setup.h"
#include "report/write_slip.h"
#include "run/calculation.h"
#include "run/case_summary.h"
#include "run/result_json.h"
#include "text/cp932.h"

namespace stelvar {
namespace {

DesignConditionsForm WithSlip(DesignConditionsForm form) {
    form.SetChecked("CheckSlip", true);
    return form;
}

DesignConditionsForm Leaning() {
    DesignConditionsForm form;
    form.SetIndex("PageControl2", 1);
    return form;
}

DesignConditionsForm SeismicKeyWater() {
    DesignConditionsForm form;
    form.SetIndex("RadioGroup5", 1);
    form.SetText("Edit61", "0.2");
    form.SetChecked("CheckBox3", true);
    form.SetText("Edit62", "1.0");
    form.SetText("ComboBox8", "9.8");
    form.SetIndex("RadioGroup2", 1);
    form.SetText("Edit35", "1000");
    form.SetText("Edit40", "400");
    form.SetText("Edit41", "300");
    return form;
}

struct Printed {
    ResultsStore Store;
    SlabMenu Menu = SlabMenuDefaults();
    std::vector<int> Pages;
};

Printed Print(const DesignConditionsForm& form, ResultsStore store = {}) {
    Printed p;
    p.Store = std::move(store);
    SetUpResultsWindow(p.Store);
    RunWithReport(form.Controls(), p.Store);
    SetSlabMenu(p.Menu, ReadSlabMenuConditions(form.Controls()));
    p.Pages = PrintAllPages(ReadSlabMenuConditions(form.Controls()));
    return p;
}

// Every page after the contents carries the next number, and each contents entry names
// the page its section starts on.
TEST(SlipPages, FollowTheLoadDiagramAndMoveChapterFourOn) {
    for (const DesignConditionsForm& wall : {DesignConditionsForm{}, Leaning(), SeismicKeyWater()}) {
        const Printed p = Print(WithSlip(wall));
        std::vector<int> expected = {1, 2, 3, 4, 5, 6, 7, 8, kSlipFirstPage, kSlipFirstPage + 1, 9, 10};
        ASSERT_GE(p.Pages.size(), expected.size());
        EXPECT_EQ(std::vector<int>(p.Pages.begin(), p.Pages.begin() + static_cast<long>(expected.size())), expected);

        std::vector<std::string> labels;
        for (std::size_t i = 1; i < p.Pages.size(); ++i) {
            const PrintedPage page = FilledReportPage(p.Pages[i], p.Store, p.Menu);
            labels.push_back(page.PageLabel.starts_with("P") ? page.PageLabel.substr(1) : page.PageLabel);
            EXPECT_EQ(labels.back(), std::to_string(i)) << page.Title;
            EXPECT_TRUE(FindLayoutFaults(page).empty()) << page.Title << ": " << FindLayoutFaults(page).front().What;
            if (p.Pages[i] == kSlipFirstPage) {
                EXPECT_EQ(page.Title, "Ⅲ-3．円弧すべりの照査");
                ASSERT_EQ(page.Figures.size(), 1u);
                EXPECT_FALSE(page.Figures[0].Figure.Series.empty());
            }
        }
        std::vector<std::string> contents;
        for (const std::string& line : p.Store.List("ListBox20").Lines) {
            const std::size_t at = line.rfind("・・・・P");
            if (at != std::string::npos) contents.push_back(line.substr(at + std::string("・・・・P").size()));
        }
        // P1 … P7, the slip section on P8 (its second page P9 has no entry), then Ⅳ.
        ASSERT_GE(contents.size(), 9u);
        EXPECT_EQ(contents[7], "8");
        EXPECT_EQ(contents[8], "10");
        for (std::size_t k = 8; k < contents.size(); ++k)
            EXPECT_EQ(contents[k], std::to_string(k + 2));
    }
}

// A run without the check after one with it leaves nothing of the section behind: no
// pages, no text, the labels of chapter Ⅳ as before.
TEST(SlipPages, ARunWithoutTheCheckLeavesNoneBehind) {
    Printed on = Print(WithSlip(DesignConditionsForm{}));
    ASSERT_FALSE(on.Store.List("ListBoxSlip").Lines.empty());
    const Printed off = Print(DesignConditionsForm{}, std::move(on.Store));
    EXPECT_TRUE(off.Store.List("ListBoxSlip").Lines.empty());
    EXPECT_TRUE(off.Store.List("ListBoxSlipSlices").Lines.empty());
    EXPECT_TRUE(off.Store.GetChart("ChartSlip").Series.empty());
    EXPECT_EQ(FilledReportPage(9, off.Store, off.Menu).PageLabel, "8");
    EXPECT_EQ(std::find(off.Pages.begin(), off.Pages.end(), kSlipFirstPage), off.Pages.end());
    const std::string text = Cp932ToUtf8(TextExportBytes(off.Store, ReadTextExportConditions(DesignConditionsForm{}.Controls())));
    EXPECT_EQ(text.find("円弧すべり"), std::string::npos);
}

// The figure: the critical arc lies on the circle and runs through the ground from one
// end of the slices to the other; the contours stand at round levels above the least
// factor of the grid, each point of a contour inside the centres searched.
TEST(SlipPages, FigureDrawsTheCriticalCircleAndTheContours) {
    DesignConditionsForm form = WithSlip(DesignConditionsForm{});
    ResultsStore store;
    SetUpResultsWindow(store);
    const RunOutcome o = RunWithReport(form.Controls(), store);
    ASSERT_TRUE(o.Slip && o.Slip->Found());
    const slope::Circle& c = o.Slip->Search.Critical.Sliced.Arc;
    const Chart& chart = store.GetChart("ChartSlip");
    const ChartSeries& arc = chart.Get("SlipArc");
    ASSERT_GT(arc.Points.size(), 100u);
    for (const SeriesPoint& p : arc.Points)
        if (!p.Null) {
            EXPECT_NEAR(std::hypot(p.X - c.Xc, p.Y - c.Yc), c.R, 1e-9 * c.R);
        }
    EXPECT_NEAR(arc.Points.front().X, o.Slip->Search.Critical.Sliced.Slices.front().XLeft, 1e-9);
    EXPECT_NEAR(arc.Points[arc.Points.size() - 2].X, o.Slip->Search.Critical.Sliced.Slices.back().XRight, 1e-9);

    const slope::SearchRegion& r = o.Slip->Search.Region;
    const ChartSeries& contours = chart.Get("SlipContour");
    ASSERT_FALSE(contours.Points.empty());
    int labels = 0;
    for (const SeriesPoint& p : contours.Points) {
        if (p.Null) continue;
        EXPECT_GE(p.X, r.XcFrom - 1e-9);
        EXPECT_LE(p.X, r.XcTo + 1e-9);
        EXPECT_GE(p.Y, r.YcFrom - 1e-9);
        EXPECT_LE(p.Y, r.YcTo + 1e-9);
        if (!p.Label.empty()) {
            ++labels;
            EXPECT_GT(std::stod(p.Label), o.Slip->Fs());
        }
    }
    EXPECT_GE(labels, 2);
    // The axes keep the printed figure's proportions, so that the circle is drawn round.
    EXPECT_NEAR((chart.Bottom.Max - chart.Bottom.Min) / (chart.Left.Max - chart.Left.Min), 1.75, 1e-9);

    EXPECT_EQ(ContourLevels(1.84, 3.1, 6), (std::vector<double>{2.0, 2.2, 2.5, 3.0}));
    EXPECT_EQ(ContourLevels(0.95, 100.0, 3), (std::vector<double>{1.0, 1.1, 1.2}));
    EXPECT_TRUE(ContourLevels(1.0, 1.05, 6).empty());
}

// A check without a critical circle (the ground could not be formed, or no circle of the
// region has a factor) is written as such: the reason, "不可", no figure that is not a
// number, a summary row without value or ratio that is NO, nulls in the JSON.
TEST(SlipPages, ACheckWithoutACircleSaysWhyAndFails) {
    DesignConditionsForm form = WithSlip(DesignConditionsForm{});
    RunOutcome o = RunCalculation(form.Controls());
    slope::WallSlipCheck none;
    none.Failure = "探索範囲に安全率の求まる円弧がありません";
    none.Required = 1.2;
    o.Slip = none;
    ResultsStore store;
    SetUpResultsWindow(store);
    WriteCircularSlipReport(o.Object, *o.Slip, store);
    std::string all;
    for (const char* list : {"ListBoxSlip", "ListBoxSlipSlices"})
        for (const std::string& line : store.List(list).Lines) all += line + "\n";
    EXPECT_NE(all.find(none.Failure), std::string::npos);
    EXPECT_NE(all.find("判定：不可"), std::string::npos);
    EXPECT_EQ(all.find("nan"), std::string::npos);
    for (const ChartSeries& series : store.GetChart("ChartSlip").Series)
        for (const SeriesPoint& p : series.Points) EXPECT_TRUE(std::isfinite(p.X) && std::isfinite(p.Y)) << series.Name;

    const std::vector<SummaryRow> rows = SummariseCase(o, DesignCase::Ordinary);
    const auto row = std::find_if(rows.begin(), rows.end(), [](const SummaryRow& r) { return r.Check == SummaryCheck::CircularSlip; });
    ASSERT_NE(row, rows.end());
    EXPECT_FALSE(row->Ok);
    EXPECT_FALSE(row->Value.has_value());
    EXPECT_FALSE(row->Ratio.has_value());
    const auto j = RunOutcomeToJson(o, "");
    EXPECT_TRUE(j["CircularSlip"]["Fs"].is_null());
    EXPECT_TRUE(j["CircularSlip"]["Circle"].is_null());
    EXPECT_FALSE(j["CircularSlip"]["Ok"].get<bool>());
    EXPECT_EQ(j["CircularSlip"]["Failure"], none.Failure);
}

}  // namespace
}  // namespace stelvar
