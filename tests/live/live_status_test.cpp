// The verdicts as one types: the same refusals and rows as the run, the outline the run
// gathers, the base's width sum and the range check of a box as it is left.

#include <gtest/gtest.h>

#include <regex>

#include <string>

#include "forms/allowable_stress.h"
#include "forms/design_conditions.h"
#include "live/field_check.h"
#include "live/live_status.h"
#include "report/pair_report.h"
#include "run/calculation.h"
#include "run/pair_run.h"
#include "run/standard_choice.h"
#include "run/standard_run.h"

namespace stelvar {
namespace {

bool Contains(const std::vector<std::string>& messages, std::string_view part) {
    for (const std::string& m : messages)
        if (m.find(part) != std::string::npos) return true;
    return false;
}

TEST(GravityWidthSum, ComparesTheBaseWithItsWidthsAsTheRunDoes) {
    struct Case {
        const char* Base;
        const char* Crest;
        bool Known;
        bool Mismatch;
        const char* Text;
    };
    // The default widths: 600 + 400 + 1000 + 200 + 200 = 2400.
    for (const Case& c : {Case{"2400", "400", true, false, "底版幅 2400 mm ≠ 各幅の合計 2400 mm"},
                          Case{"3100", "400", true, true, "底版幅 3100 mm ≠ 各幅の合計 2400 mm"},
                          Case{"2400", "400.5", true, false, "底版幅 2400 mm ≠ 各幅の合計 2400.5 mm"},  // under 1 mm
                          Case{"2400", "1100", true, true, "底版幅 2400 mm ≠ 各幅の合計 3100 mm"},
                          Case{"2400", "abc", false, false, ""}}) {
        DesignConditionsForm f;
        f.SetText("Edit31", c.Base);
        f.SetText("Edit37", c.Crest);
        const auto w = GravityWidthSum(f.Controls());
        ASSERT_EQ(w.has_value(), c.Known) << c.Base << " " << c.Crest;
        if (!w) continue;
        EXPECT_EQ(w->Mismatch(), c.Mismatch) << c.Base << " " << c.Crest;
        EXPECT_EQ(WidthSumText(*w), c.Text);
    }
    DesignConditionsForm leaning;
    leaning.SetIndex("PageControl2", 1);
    EXPECT_FALSE(GravityWidthSum(leaning.Controls()).has_value());
}

TEST(GravityWidthSum, TheQuestionOffersTheSumAsTheBoxTakesIt) {
    const WidthSum w{2400, 3100.25};
    EXPECT_EQ(WidthSumBoxText(w), "3100.25");
    const std::string q = WidthSumQuestion(w);
    EXPECT_EQ(q.rfind("底版幅 2400 mm ≠ 各幅の合計 3100.25 mm\r", 0), 0u) << q;
    EXPECT_NE(q.find("底版幅を 3100.25 mm にしますか。"), std::string::npos) << q;
}

TEST(LiveStatus, OrdinaryConditionsGiveTheSingleRunsRows) {
    DesignConditionsForm f;
    AllowableStressForm s;
    const LiveStatus live = ComputeLiveStatus(f, s);
    ASSERT_FALSE(live.Refused);
    EXPECT_FALSE(live.Seismic);
    const auto rows = SummariseCase(RunCalculation(f.Controls()), DesignCase::Ordinary);
    EXPECT_EQ(SummaryTextLines(live.Rows), SummaryTextLines(rows));
}

TEST(LiveStatus, SeismicConditionsGiveThePairsRows) {
    DesignConditionsForm f;
    AllowableStressForm s;
    f.SetIndex("RadioGroup5", 1);
    f.SetText("Edit61", "0.25");
    s.SetIndex(allowable_stress::kDesignCase, 1);
    const LiveStatus live = ComputeLiveStatus(f, s);
    ASSERT_FALSE(live.Refused) << (live.Messages.empty() ? "" : live.Messages[0]);
    EXPECT_TRUE(live.Seismic);
    const PairInputs inputs = PairInputsOf(f, s);
    ASSERT_FALSE(CheckPairInputs(inputs, [](const PairFinding&) {}));
    EXPECT_EQ(SummaryTextLines(live.Rows), SummaryTextLines(RunPair(inputs).Summary));
    EXPECT_EQ(live.Rows.front().Case, DesignCase::Ordinary);
    EXPECT_EQ(live.Rows.back().Case, DesignCase::Seismic);
}

// With a design standard chosen, every case of it as 計算開始 runs them: the rows of the
// standard's summary, or --standard's refusal naming the box; 従来の照査 as before.
TEST(LiveStatus, AChosenStandardGivesEveryCasesRows) {
    DesignConditionsForm f;
    AllowableStressForm s;
    StandardChoice classic;
    EXPECT_EQ(SummaryTextLines(ComputeLiveStatus(f, s, classic).Rows), SummaryTextLines(ComputeLiveStatus(f, s).Rows));
    EXPECT_TRUE(ComputeLiveStatus(f, s, classic).StandardName.empty());

    StandardChoice road;
    road.Choose(1);
    ASSERT_EQ(road.Profile().Id, "road-h24");
    LiveStatus live = ComputeLiveStatus(f, s, road);
    EXPECT_TRUE(live.Refused);
    EXPECT_TRUE(live.Rows.empty());
    ASSERT_EQ(live.Messages.size(), 1u);
    EXPECT_EQ(live.Messages[0], "レベル1地震時: [地盤種別]を入力してください(1(I種)、2(II種)、3(III種)のいずれか)。");

    road.SetGroundClass(2);
    road.SetSeismicZone("B");
    live = ComputeLiveStatus(f, s, road);
    ASSERT_FALSE(live.Refused) << (live.Messages.empty() ? "" : live.Messages[0]);
    EXPECT_EQ(live.StandardName, "道路土工 擁壁工指針(平成24年度版)");
    std::vector<StandardCaseRun> runs;
    for (const StandardCaseInputs& c : StandardCasesOf(road.Profile(), road.Inputs(f), f, s))
        runs.push_back({c.Name, c.Kh, RunCalculation(c.Conditions.Controls()), c.Rules});
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(SummaryTextLines(live.Rows), SummaryTextLines(StandardSummary(runs)));
    EXPECT_EQ(live.Rows.front().CaseName, "常時");
    EXPECT_EQ(live.Rows.back().CaseName, "レベル1地震時");

    // A box that holds no number: the run's message naming it.
    f.SetText("Edit15", "x");
    live = ComputeLiveStatus(f, s, road);
    EXPECT_TRUE(live.Refused);
    ASSERT_FALSE(live.Messages.empty());
    EXPECT_NE(live.Messages[0].find("の値が数値ではありません。"), std::string::npos) << live.Messages[0];
}

TEST(LiveStatus, RefusalsCarryTheRunsMessagesAndNoRows) {
    struct Case {
        const char* Box;
        const char* Text;
        bool Seismic;
        const char* Message;
    };
    for (const Case& c : {Case{"Edit31", "3100", false, "擁壁形状(幅)を再確認して下さい。"},
                          Case{"Edit15", "200", false, "[裏込め土 γs(kN/m3)]の値が範囲外です。"},
                          // The run stops at the conversion's message; the panel gives the
                          // run's own words naming the box, not the conversion's.
                          Case{"Edit37", "abc", false, "[天端幅(mm)]の値が数値ではありません。"},
                          Case{"Edit37", "abc", true, "[天端幅(mm)]の値が数値ではありません。"},
                          Case{"Edit31", "3100", true, "[常時]\r擁壁形状(幅)を再確認して下さい。"},
                          Case{"Edit61", "0.9", true, "地震時合成角θがせん断抵抗角φ以上です。"}}) {
        DesignConditionsForm f;
        AllowableStressForm s;
        if (c.Seismic) {
            f.SetIndex("RadioGroup5", 1);
            f.SetText("Edit61", "0.2");
            s.SetIndex(allowable_stress::kDesignCase, 1);
        }
        f.SetText(c.Box, c.Text);
        const LiveStatus live = ComputeLiveStatus(f, s);
        EXPECT_TRUE(live.Refused) << c.Box << "=" << c.Text;
        EXPECT_TRUE(live.Rows.empty());
        EXPECT_TRUE(Contains(live.Messages, c.Message)) << c.Box << "=" << c.Text << ": "
                                                        << (live.Messages.empty() ? "" : live.Messages[0]);
        for (const std::string& m : live.Messages) EXPECT_EQ(m.find("is not a valid"), std::string::npos) << m;
    }
}

TEST(LiveOutline, IsTheRunsOutlineToScale) {
    DesignConditionsForm f;
    auto o = OutlineOf(f.Controls());
    ASSERT_TRUE(o.has_value());
    // The default gravity wall: B 2400, stem 3000 on a base 200 thick, toe 200, front batter
    // 600; ground in front at Df 1.2 m meets the front face on the batter.
    EXPECT_DOUBLE_EQ(o->Base, 2.4);
    EXPECT_DOUBLE_EQ(o->Height, 3.2);
    EXPECT_EQ(o->Body.size(), 9u);  // eight corners, closed
    EXPECT_DOUBLE_EQ(o->Body.front().X, o->Body.back().X);
    EXPECT_DOUBLE_EQ(o->FrontGround, 1.2);
    EXPECT_NEAR(o->FrontGroundEnd, 0.2 + 0.6 * (1.2 - 0.2) / 3.0, 1e-12);
    EXPECT_DOUBLE_EQ(o->Backfill.front().Y, 3.2);

    // A shear key hangs below the underside.
    f.SetIndex("RadioGroup2", 1);
    f.SetText("Edit35", "1000");
    f.SetText("Edit40", "400");
    f.SetText("Edit41", "300");
    o = OutlineOf(f.Controls());
    ASSERT_TRUE(o.has_value());
    EXPECT_EQ(o->Body.size(), 13u);
    double lowest = 0;
    for (const Point2& p : o->Body) lowest = std::min(lowest, p.Y);
    EXPECT_DOUBLE_EQ(lowest, -0.3);

    f.SetText("Edit37", "abc");
    EXPECT_FALSE(OutlineOf(f.Controls()).has_value());
}

TEST(FieldCheck, SaysWhatTheRunWouldSayOfTheBox) {
    struct Case {
        const char* Box;
        const char* Text;
        const char* Message;  // empty: passes
    };
    for (const Case& c : {Case{"Edit15", "20", ""},
                          Case{"Edit15", "200", "[裏込め土 γs(kN/m3)]の値が範囲外です。\r1～100の範囲で入力して下さい。"},
                          Case{"Edit15", "x", "[裏込め土 γs(kN/m3)]の値が数値ではありません。"},
                          Case{"Edit37", "0.0000001", "[天端幅(mm)]の値が小さすぎます。\r0か、0.000001以上の値を入力して下さい。"},
                          Case{"Edit35", "x", ""},  // no key: the run does not read its position
                          Case{"Edit37", "-5", "[天端幅(mm)]の値が範囲外です。"}}) {
        DesignConditionsForm f;
        f.SetText(c.Box, c.Text);
        const std::string m = CheckBoxText(f.Controls(), c.Box);
        if (std::string_view(c.Message).empty())
            EXPECT_EQ(m, "") << c.Box << "=" << c.Text;
        else
            EXPECT_EQ(m.rfind(c.Message, 0), 0u) << c.Box << "=" << c.Text << ": " << m;
    }
    DesignConditionsForm f;
    const auto range = RangeOfBox(f.Controls(), "Edit15");
    ASSERT_TRUE(range.has_value());
    EXPECT_EQ(RangeTip(*range), "裏込め土 γs(kN/m3): 1～100");
    EXPECT_EQ(BoxCaption(f.Controls(), "Edit15"), "裏込め土 γs(kN/m3)");
    // A box the run does not read now is still named by its label.
    EXPECT_EQ(BoxCaption(f.Controls(), "Edit35"), "突起 位置(mm)");
}

// Every entry box and combo box of the design conditions has a label with its unit, and
// no label is a control's name.
TEST(FieldCheck, EveryBoxHasALabel) {
    const DesignConditionsForm f;
    const std::regex control("(Edit|ComboBox|LabeledEdit|CheckBox|RadioGroup)[0-9]+|User[A-Z]|Slip[XY]c");
    int boxes = 0;
    for (const std::string& name : f.Controls().Names()) {
        const ControlKind kind = f.Controls().State(name).Kind;
        if (kind != ControlKind::Edit && kind != ControlKind::ComboBox) continue;
        ++boxes;
        const std::string label = BoxLabel(name);
        EXPECT_FALSE(label.empty()) << name;
        EXPECT_FALSE(std::regex_search(label, control)) << name << ": " << label;
        EXPECT_EQ(BoxCaption(f.Controls(), name), label) << name;
    }
    EXPECT_GT(boxes, 70);
    // With the unit where the quantity has one; as the run's check names the values.
    EXPECT_EQ(BoxLabel("Edit39"), "底板厚(mm)");
    EXPECT_EQ(BoxLabel("Edit61"), "設計水平震度 kh");
    EXPECT_EQ(BoxLabel("UserDeltaE"), "指定値 壁面摩擦角 δ(地震時)(度)");
    EXPECT_EQ(BoxLabel("SlipXcFrom"), "指定値 円弧中心の探索範囲 x(始点)(m)");
    EXPECT_EQ(BoxLabel("Nothing1"), "");
}

}  // namespace
}  // namespace stelvar
