// The option "円弧すべりの照査": kept in the file's extension block, its required factors
// checked like the other values of the engineer's own, and when on a row of the summary
// and an object of the JSON; off, the run's JSON is the same text as without it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "documents/design_file.h"
#include "documents/file_io.h"
#include "forms/allowable_stress.h"
#include "forms/design_conditions.h"
#include "run/calculation.h"
#include "run/case_summary.h"
#include "run/pair_run.h"
#include "run/result_json.h"
#include "run/validation.h"

namespace stelvar {
namespace {

std::vector<InputFinding> Findings(const DesignConditionsForm& f) {
    std::vector<InputFinding> out;
    AllowableStressForm stresses;
    CheckInputs(f.Controls(), stresses.Controls(), [&](const InputFinding& x) { out.push_back(x); });
    return out;
}

TEST(CircularSlipOption, TheFileKeepsItAfterTheDescribedLines) {
    const std::string plain = DesignConditionsFileBytes(DesignConditionsDefaults());
    EXPECT_FALSE(DesignConditionsDefaults().Checked("CheckSlip"));
    DesignConditionsForm f;
    f.SetChecked("CheckSlip", true);
    f.SetText("UserFsSlipE", "1.1");
    const std::string bytes = DesignConditionsFileBytes(f.Controls());
    ASSERT_EQ(bytes.compare(0, plain.size(), plain), 0);
    EXPECT_EQ(bytes.substr(plain.size()),
              "[Stelvar\x8a\x67\x92\xa3]\r\nVersion=1\r\nUserFsSlipE=1.1\r\nCheckSlip=TRUE\r\n"
              "[/Stelvar\x8a\x67\x92\xa3]\r\n");

    DesignConditionsForm loaded;
    AllowableStressForm stresses;
    ApplyDesignConditionsFile(bytes, loaded, stresses);
    EXPECT_TRUE(loaded.Controls().Checked("CheckSlip"));
    EXPECT_EQ(loaded.Controls().Text("UserFsSlipE"), "1.1");
    EXPECT_EQ(DesignConditionsFileBytes(loaded.Controls()), bytes);

    // A file without the block loads with the check off and saves as it was.
    ApplyDesignConditionsFile(plain, loaded, stresses);
    EXPECT_FALSE(loaded.Controls().Checked("CheckSlip"));
    EXPECT_EQ(DesignConditionsFileBytes(loaded.Controls()), plain);

    // Anything but TRUE or FALSE is a broken block, not a guess.
    std::string broken = bytes;
    broken.replace(broken.find("CheckSlip=TRUE"), 14, "CheckSlip=yes!");
    EXPECT_THROW(ApplyDesignConditionsFile(broken, loaded, stresses), FileError);
}

// The required factors are held to their range only while the check is on (a box the run
// does not read is not looked at).
TEST(CircularSlipOption, RequiredFactorIsCheckedWhenTheCheckIsOn) {
    struct Case {
        const char* Text;
        bool On;
        bool Refused;
    };
    for (const Case& c : {Case{"0", true, true}, Case{"abc", true, true}, Case{"101", true, true},
                          Case{"1.3", true, false}, Case{"0", false, false}}) {
        DesignConditionsForm f;
        f.SetChecked("CheckSlip", c.On);
        f.SetText("UserFsSlip", c.Text);
        const std::vector<InputFinding> found = Findings(f);
        bool refused = false;
        for (const InputFinding& x : found)
            if (x.Check == 18) {
                refused = true;
                EXPECT_NE(x.Message.find("[指定値 円弧すべり所要安全率 Fs(常時)]"), std::string::npos) << x.Message;
            }
        EXPECT_EQ(refused, c.Refused) << c.Text << " " << c.On;
    }
}

// The region of centres: numbers within ±1000 m, a start below its end; not looked at
// without the check. The file keeps it.
TEST(CircularSlipOption, TheRegionOfCentresIsCheckedAndKept) {
    struct Case {
        const char* Name;
        const char* Text;
        bool On;
        const char* Refusal;  // part of the message, or nullptr
    };
    for (const Case& c : {Case{"SlipXcFrom", "x", true, "[指定値 円弧中心の探索範囲 x(始点)(m)]の値が数値ではありません。"},
                          Case{"SlipYcTo", "1001", true, "[指定値 円弧中心の探索範囲 y(終点)(m)]の値が範囲外です。"},
                          Case{"SlipYcTo", "-3", true, nullptr}, Case{"SlipXcFrom", "x", false, nullptr}}) {
        DesignConditionsForm f;
        f.SetChecked("CheckSlip", c.On);
        f.SetText(c.Name, c.Text);
        std::string refusals;
        for (const InputFinding& x : Findings(f))
            if (x.Check == 18) refusals += x.Message;
        if (c.Refusal) {
            EXPECT_NE(refusals.find(c.Refusal), std::string::npos) << refusals;
        } else {
            EXPECT_EQ(refusals, "") << c.Name << " " << c.Text;
        }
    }
    DesignConditionsForm f;
    f.SetChecked("CheckSlip", true);
    f.SetText("SlipXcFrom", "2");
    f.SetText("SlipXcTo", "2");
    std::string refusals;
    for (const InputFinding& x : Findings(f))
        if (x.Check == 18) refusals += x.Message;
    EXPECT_NE(refusals.find("[指定値 円弧中心の探索範囲 x]の始点が終点以上です。"), std::string::npos) << refusals;

    f.SetText("SlipXcFrom", "-1.5");
    DesignConditionsForm loaded;
    AllowableStressForm stresses;
    ApplyDesignConditionsFile(DesignConditionsFileBytes(f.Controls()), loaded, stresses);
    EXPECT_EQ(loaded.Controls().Text("SlipXcFrom"), "-1.5");
    EXPECT_EQ(loaded.Controls().Text("SlipXcTo"), "2");
    const auto j = RunOutcomeToJson(RunCalculation(loaded.Controls()), "");
    EXPECT_EQ(j["Overrides"]["SlipXcFrom"].get<double>(), -1.5);
}

TEST(CircularSlipOption, SummaryRowAndJsonOnlyWhenOn) {
    DesignConditionsForm f;
    const RunOutcome off = RunCalculation(f.Controls());
    for (const SummaryRow& r : SummariseCase(off, DesignCase::Ordinary))
        EXPECT_NE(r.Check, SummaryCheck::CircularSlip);
    const std::string offText = RunOutcomeJsonText(off, "x.dat");
    EXPECT_EQ(offText.find("CircularSlip"), std::string::npos);

    f.SetChecked("CheckSlip", true);
    const RunOutcome on = RunCalculation(f.Controls());
    ASSERT_TRUE(on.Slip && on.Slip->Found());
    const std::vector<SummaryRow> rows = SummariseCase(on, DesignCase::Ordinary);
    ASSERT_GE(rows.size(), 5u);
    const SummaryRow& slip = rows[4];  // after the four stability checks
    EXPECT_EQ(slip.Check, SummaryCheck::CircularSlip);
    EXPECT_EQ(SummaryCheckKey(slip.Check), "CircularSlip");
    EXPECT_EQ(SummaryCheckTitle(slip.Check), "円弧すべり");
    EXPECT_EQ(slip.Relation, "≧");
    EXPECT_EQ(*slip.Value, on.Slip->Fs());
    EXPECT_EQ(*slip.Limit, 1.2);
    EXPECT_EQ(*slip.Ratio, 1.2 / on.Slip->Fs());
    EXPECT_EQ(slip.Ok, on.Slip->Fs() >= 1.2);

    // The JSON: the same text by either writer, the figures of the check, and the rest of
    // the object as without the check.
    const std::string text = RunOutcomeJsonText(on, "x.dat");
    const auto j = nlohmann::ordered_json::parse(text);
    EXPECT_EQ(text, RunOutcomeToJson(on, "x.dat").dump());
    const auto& c = j["CircularSlip"];
    EXPECT_EQ(c["Method"], "fellenius");
    EXPECT_EQ(c["Fs"].get<double>(), on.Slip->Fs());
    EXPECT_EQ(c["Circle"]["R"].get<double>(), on.Slip->Search.Critical.Sliced.Arc.R);
    EXPECT_EQ(c["FsBishop"].get<double>(), on.Slip->FsBishop());
    EXPECT_EQ(c["Required"].get<double>(), 1.2);
    EXPECT_EQ(c["Ok"].get<bool>(), on.Slip->Ok());
    EXPECT_EQ(c["Slices"].size(), on.Slip->Search.Critical.Sliced.Slices.size());
    auto rest = j;
    rest.erase("CircularSlip");
    EXPECT_EQ(rest.dump(), offText);
}

TEST(CircularSlipOption, ThePairChecksBothCases) {
    DesignConditionsForm f;
    f.SetChecked("CheckSlip", true);
    f.SetIndex("RadioGroup5", 1);
    f.SetText("Edit61", "0.2");
    AllowableStressForm stresses;
    stresses.SetIndex("RadioGroup4", 1);
    const PairOutcome pair = RunPair(PairInputsOf(f, stresses));
    ASSERT_TRUE(pair.Ordinary.Slip && pair.Seismic.Slip);
    EXPECT_EQ(pair.Ordinary.Slip->Kh, 0.0);
    EXPECT_EQ(pair.Seismic.Slip->Kh, 0.2);
    int rows = 0;
    for (const SummaryRow& r : SummarisePair(pair.Ordinary, pair.Seismic)) rows += r.Check == SummaryCheck::CircularSlip;
    EXPECT_EQ(rows, 2);
}

}  // namespace
}  // namespace stelvar
