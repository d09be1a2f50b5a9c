// A wall line under a design standard: every run is the sizing's candidate under the
// standard (each case the standard run of the same boxes); the bisection finds what the
// full scan finds when two cases share a design case (常時 and 衝突時, 中地震時 and 大地震時);
// the outputs name the standard; inputs the cases refuse stop the design.

#include <gtest/gtest.h>

#include <string>

#include "line/line_output.h"
#include "line_fixtures.h"
#include "run/standard_run.h"
#include "standards/profile.h"

namespace stelvar::line {
namespace {

// II種, B地域.
SizingStandard Road() {
    SizingStandard s{*standards::ShippedProfile("road-h24"), {}};
    s.Inputs.GroundClass = 2;
    s.Inputs.SeismicZone = "B";
    return s;
}

SizingStandard Development() { return {*standards::ShippedProfile("development-r5"), {}}; }

std::string Dump(const LineResult& r) {
    std::string s;
    for (const auto& j : LineJson(r)) s += j.dump() + "\n";
    for (const auto& l : FailureLines(r)) s += l + "\n";
    for (const StationResult& st : r.Stations) s += (st.Sized ? MillimetreText(*st.Sized) : "-") + "\n";
    return s;
}

TEST(LineStandard, BisectionFindsWhatTheScanFindsAndRunsAreTheStandardsCases) {
    DesignOptions scan;
    scan.Method = Search::Scan;
    scan.Jobs = 2;
    DesignOptions bisect;
    bisect.Jobs = 2;
    struct Case {
        const char* What;
        LineInput In;
    };
    std::vector<Case> cases;
    {
        // Road with a collision load on the crest boxes: 常時 and 衝突時 both ordinary.
        LineInput in = test::OrdinaryTemplate({{"CrestLoadP", "30"}, {"CrestLoadH", "0.6"}});
        in.Standard = Road();
        in.Stations = test::RandomStations(30, 11);
        cases.push_back({"road-h24", std::move(in)});
    }
    {
        // Development: 中地震時 (stability only shown) and 大地震時 both seismic.
        LineInput in = test::OrdinaryTemplate();
        in.Standard = Development();
        in.Stations = test::RandomStations(30, 13);
        cases.push_back({"development-r5", std::move(in)});
    }
    {
        LineInput in = test::SeismicTemplate({{"Edit61", "0.2"}});
        in.Conditions.SetIndex("PageControl2", 1);
        in.Standard = Road();
        in.Stations = test::RandomStations(16, 17);
        cases.push_back({"road-h24 leaning", std::move(in)});
    }
    for (const Case& c : cases) {
        const LineResult fast = DesignLine(c.In, bisect);
        const LineResult full = DesignLine(c.In, scan);
        EXPECT_EQ(Dump(fast), Dump(full)) << c.What;
        ASSERT_TRUE(fast.Standard.has_value());
        EXPECT_EQ(fast.Standard->first, c.In.Standard->Profile.Id);
        // The same line without the standard sizes otherwise: the standard's cases decide.
        LineInput plain = c.In;
        plain.Standard.reset();
        EXPECT_NE(Dump(DesignLine(plain, bisect)), Dump(fast)) << c.What;

        std::size_t passing = 0;
        for (const StationResult& s : fast.Stations) {
            // Each station's run is every case of the standard on its boxes, as the
            // standard run sets them up and calculates them.
            DesignConditionsForm form = c.In.Conditions;
            for (const auto& [name, text] : s.Run.Apply) form.SetValue(name, text);
            std::vector<StandardCaseRun> runs;
            for (const StandardCaseInputs& k :
                 StandardCasesOf(c.In.Standard->Profile, WithCrestLoadOf(c.In.Standard->Inputs, form), form, c.In.Stresses))
                runs.push_back(RunStandardCase(k));
            const std::vector<SummaryRow> rows = StandardSummary(runs);
            ASSERT_EQ(s.Run.Result.Summary.size(), rows.size());
            for (std::size_t i = 0; i < rows.size(); ++i) {
                EXPECT_EQ(s.Run.Result.Summary[i].CaseName, rows[i].CaseName);
                EXPECT_EQ(s.Run.Result.Summary[i].Ratio, rows[i].Ratio);
                EXPECT_EQ(s.Run.Result.Summary[i].Ok, rows[i].Ok);
                EXPECT_EQ(s.Run.Result.Summary[i].Judged, rows[i].Judged);
            }
            passing += s.Run.Result.AllOk;
        }
        EXPECT_GT(passing, 0u) << c.What;
    }
}

TEST(LineStandard, OutputsNameTheStandardAndRefusalsStopTheDesign) {
    LineInput in = test::OrdinaryTemplate();
    in.Standard = Road();
    in.Stations = {test::At("No.0", 0, 2.0), test::At("No.1", 20, 2.6)};
    const LineResult r = DesignLine(in);
    EXPECT_EQ(r.StandardCases, (std::vector<std::string>{"常時", "レベル1地震時"}));
    const std::vector<std::string> text = LineTextLines(r);
    ASSERT_GE(text.size(), 2u);
    EXPECT_EQ(text[0], "延長方向の設計  寸法: 天端幅(mm)  常時・レベル1地震時");
    EXPECT_EQ(text[1], "設計基準: 道路土工 擁壁工指針(平成24年度版) の全荷重ケースで照査");
    const auto json = LineJson(r);
    EXPECT_EQ(json.back()["Standard"]["Id"], "road-h24");
    EXPECT_EQ(json.back()["Standard"]["Cases"], (nlohmann::ordered_json{"常時", "レベル1地震時"}));
    // The governing check is named by the standard's case.
    bool named = false;
    for (const auto& j : json)
        if (j.contains("Governing") && !j["Governing"].is_null() && j["Governing"]["Case"] == "レベル1地震時") named = true;
    EXPECT_TRUE(named);

    // Without a standard the first lines are the plain line's.
    in.Standard.reset();
    EXPECT_EQ(LineTextLines(DesignLine(in))[1], "");

    // An input the road's seismic case needs that is missing stops the design.
    in.Standard = SizingStandard{*standards::ShippedProfile("road-h24"), {}};
    try {
        (void)DesignLine(in);
        ADD_FAILURE();
    } catch (const LineError& e) {
        EXPECT_NE(std::string(e.what()).find("レベル1地震時: [地盤種別]を入力してください"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace stelvar::line
