// Every case of every shipped profile is, bit for bit, the single run an engineer would
// set up by hand for it, over random walls of both types, either overturning method, in
// the ordinary and the seismic case; and the standard's own checks of each case agree
// with arithmetic on the run's printed figures (Mr/Mo from Mr and Mo, |e| against B/n).

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "forms/allowable_stress.h"
#include "forms/design_conditions.h"
#include "run/calculation.h"
#include "run/result_json.h"
#include "run/standard_run.h"
#include "run/validation.h"
#include "standards/profile.h"

namespace stelvar {
namespace {

using Settings = std::vector<std::pair<std::string, std::string>>;

std::string Shortest(double v) {
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

std::string Number(std::mt19937& rng, double lo, double hi) {
    return std::to_string(std::uniform_real_distribution<double>(lo, hi)(rng));
}

// A wall drawn around the default walls: either type, loads, water, a key, the seismic
// case and the safety-factor method of overturning at random.
DesignConditionsForm RandomWall(std::mt19937& rng) {
    DesignConditionsForm form;
    auto chance = [&](double p) { return std::uniform_real_distribution<double>(0, 1)(rng) < p; };
    const bool leaning = chance(0.4);
    form.SetIndex("PageControl2", leaning ? 1 : 0);
    form.SetText("Edit15", Number(rng, 15, 21));
    form.SetText("Edit14", Number(rng, 20, 40));
    form.SetText("Edit16", Number(rng, 100, 800));
    form.SetText("Edit17", Number(rng, 0.3, 0.7));
    if (leaning) {
        form.SetText("Edit52", Number(rng, 300, 900));
        form.SetText("Edit55", Number(rng, 2000, 7000));
        form.SetText("Edit58", Number(rng, 300, 1200));
    } else {
        const int crest = std::uniform_int_distribution<int>(200, 900)(rng);
        form.SetText("Edit37", std::to_string(crest));
        form.SetText("Edit31", std::to_string(2000 + crest));
        form.SetText("Edit38", Number(rng, 1500, 5000));
    }
    if (chance(0.4)) {
        form.SetValue("RadioGroup5", "1");
        form.SetText("Edit61", Number(rng, 0.05, 0.3));
        form.SetIndex("RadioGroup9", std::uniform_int_distribution<int>(0, 2)(rng));
    }
    if (chance(0.5)) form.SetValue("RadioGroup11", "1");
    if (chance(0.3)) {
        form.SetChecked("CheckBox3", true);
        form.SetText("Edit62", Number(rng, 0.2, 2));
        form.SetText("ComboBox8", "9.8");
    }
    if (chance(0.25)) {
        form.SetIndex("RadioGroup2", 1);
        form.SetText("Edit35", Number(rng, 200, 1200));
        form.SetText("Edit40", Number(rng, 100, 600));
        form.SetText("Edit41", Number(rng, 100, 600));
    }
    return form;
}

// The allowable stresses the window gives for σck in a case, as the engineer types them.
Settings Stresses(const DesignConditionsForm& f, bool seismic) {
    const AllowableStresses t = ComputeAllowableStresses(std::stod(f.Controls().Text("Edit50")), seismic);
    return {{"Edit23", FormatTwoDecimals(t.SigmaCa)}, {"Edit24", FormatTwoDecimals(t.SigmaCat)},
            {"Edit25", FormatTwoDecimals(t.TauCa)}};
}

// What the engineer sets by hand for one case.
struct HandCase {
    std::string Name;
    bool Seismic = false;
    std::string Kh;           // the seismic coefficient typed, or "" to keep it
    bool SeismicStresses = false;
    Settings Own;             // the engineer's own limits
    double SafetyFactor = 0;  // Mr/Mo ≥ F of the safety-factor method, 0: none
    Settings Crest;
};

RunOutcome HandRun(const DesignConditionsForm& wall, const HandCase& h) {
    DesignConditionsForm f = wall;
    const bool seismicWall = wall.Controls().Index("RadioGroup5") == 1;
    if (h.Seismic != seismicWall) f.SetValue("RadioGroup5", h.Seismic ? "1" : "0");
    if (!h.Kh.empty()) f.SetValue("Edit61", h.Kh);
    if (h.SeismicStresses != seismicWall || h.Seismic != seismicWall)
        for (const auto& [n, v] : Stresses(wall, h.SeismicStresses)) f.SetValue(n, v);
    for (const auto& [n, v] : h.Own) f.SetValue(n, v);
    if (h.SafetyFactor > 0 && f.Controls().Index("RadioGroup11") == 1) {
        const char* box = h.Seismic ? "LabeledEdit2" : "LabeledEdit1";
        if (std::stod(f.Controls().Text(box)) < h.SafetyFactor) f.SetValue(box, Shortest(h.SafetyFactor));
    }
    for (const auto& [n, v] : h.Crest) f.SetValue(n, v);
    return RunCalculation(f.Controls());
}

// The standard's checks of a case against arithmetic on the run's own figures.
void ExpectChecksByHand(const StandardCaseRun& run) {
    const TAntei& a = run.Outcome.Object;
    const double B = a.PointX[9];
    const std::vector<StandardCheck> checks = JudgeStandardRules(run);
    ASSERT_EQ(checks.size(), run.Rules.Checked.size());
    for (std::size_t i = 0; i < checks.size(); ++i) {
        const StandardCheck& c = checks[i];
        const double wanted = run.Rules.Checked[i].Value;  // F, or the n of B/n
        SCOPED_TRACE(c.Name);
        if (c.Row.Check == SummaryCheck::OverturningMoment) {
            EXPECT_EQ(*c.Row.Limit, wanted);
            if (a.Mo > 0) {
                EXPECT_EQ(*c.Row.Value, a.Mr / a.Mo);
                EXPECT_EQ(c.Row.Ok, a.Mr / a.Mo >= wanted);
            } else {
                EXPECT_TRUE(c.Row.Ok);
            }
        } else if (a.WallType == 0) {
            EXPECT_EQ(*c.Row.Limit, B / wanted);
            EXPECT_EQ(*c.Row.Value, std::abs(a.E));
            EXPECT_EQ(c.Row.Ok, std::abs(a.E) < B / wanted);
        } else {
            EXPECT_EQ(c.Row.Check, SummaryCheck::OverturningEccentricity);
            EXPECT_EQ(c.Row.Ok, a.LoadCase == 1 ? a.D >= B / 3 : a.D > B / 2);
        }
    }
}

void CompareProfile(const std::string& id, const standards::EngineerInputs& inputs,
                    const std::function<std::vector<HandCase>(const DesignConditionsForm&)>& hand, unsigned seed) {
    const standards::Profile profile = *standards::ShippedProfile(id);
    std::mt19937 rng(seed);
    int compared = 0, checks = 0;
    for (int i = 0; i < 50; ++i) {
        SCOPED_TRACE(id + " wall " + std::to_string(i));
        const DesignConditionsForm wall = RandomWall(rng);
        const AllowableStressForm stresses;
        AllowableStressForm own = stresses;
        own.SetIndex(allowable_stress::kDesignCase, wall.Controls().Index("RadioGroup5"));
        std::vector<StandardCaseInputs> cases = StandardCasesOf(profile, inputs, wall, own);
        const std::vector<HandCase> expected = hand(wall);
        ASSERT_EQ(cases.size(), expected.size());
        for (std::size_t k = 0; k < cases.size(); ++k) {
            SCOPED_TRACE(expected[k].Name);
            EXPECT_EQ(cases[k].Name, expected[k].Name);
            RunOutcome want, got;
            try {
                want = HandRun(wall, expected[k]);
            } catch (const std::exception&) {
                // A wall the engine cannot run by hand cannot run as a case either.
                EXPECT_ANY_THROW(RunCalculation(cases[k].Conditions.Controls()));
                continue;
            }
            got = RunCalculation(cases[k].Conditions.Controls());
            EXPECT_EQ(RunOutcomeToJson(got, "").dump(), RunOutcomeToJson(want, "").dump());
            ++compared;
            const StandardCaseRun run{cases[k].Name, cases[k].Kh, got, cases[k].Rules};
            checks += static_cast<int>(run.Rules.Checked.size());
            ExpectChecksByHand(run);
        }
    }
    EXPECT_GE(compared, 60) << id;
    // The standard's own checks were judged on these walls (classic's B/n only where the
    // conditions check overturning by the safety factor).
    EXPECT_GE(checks, 10) << id;
}

TEST(StandardRun, ClassicCasesAreTheSingleRunAndThePair) {
    CompareProfile("classic", {}, [](const DesignConditionsForm& w) {
        std::vector<HandCase> out;
        const bool seismic = w.Controls().Index("RadioGroup5") == 1;
        out.push_back({"常時", false, "", false, {}, 0, {}});
        if (seismic) out.push_back({"地震時", true, "", true, {}, 0, {}});
        return out;
    }, 11);
}

TEST(StandardRun, RoadCasesAreTheirSingleRuns) {
    standards::EngineerInputs in;
    in.GroundClass = 3;
    in.SeismicZone = "C";
    in.CrestLoadP = 25;
    in.CrestLoadH = 0.8;
    const std::string kh = Shortest(0.7 * 0.18);
    CompareProfile("road-h24", in, [&](const DesignConditionsForm& w) {
        const bool sf = w.Controls().Index("RadioGroup11") == 1;
        Settings collision = {{"UserFsSliding", "1.2"}, {"UserFsBearing", "2"}};
        if (!sf) collision.push_back({"UserEccDivisor", "3"});
        return std::vector<HandCase>{
            {"常時", false, "", false, {}, 0, {}},
            {"レベル1地震時", true, kh, true, {}, 0, {}},
            {"衝突時", false, "", true, collision, 0, {{"CrestLoadP", "25"}, {"CrestLoadH", "0.8"}}}};
    }, 12);
}

TEST(StandardRun, DevelopmentCasesAreTheirSingleRuns) {
    standards::EngineerInputs in;
    in.RegionalFactor = 0.9;
    CompareProfile("development-r5", in, [](const DesignConditionsForm&) {
        return std::vector<HandCase>{
            {"常時", false, "", false, {}, 1.5, {}},
            {"中地震時", true, Shortest(0.20 * 0.9), true, {}, 0, {}},
            {"大地震時", true, Shortest(0.25 * 0.9), true, {{"UserFsSlidingE", "1"}, {"UserFsBearingE", "1"}}, 1.0, {}}};
    }, 13);
}

}  // namespace
}  // namespace stelvar
