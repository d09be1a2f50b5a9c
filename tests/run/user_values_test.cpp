// Values of the engineer's own (指定値): each set to what the method derives gives the run
// without it, each set to another value changes what depends on it as hand arithmetic
// says, the pair takes each case's own, and the file keeps them.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

#include "documents/design_file.h"
#include "documents/file_io.h"
#include "engine/user_values.h"
#include "forms/allowable_stress.h"
#include "forms/design_conditions.h"
#include "run/calculation.h"
#include "run/derived_values.h"
#include "run/pair_run.h"
#include "run/result_json.h"

namespace stelvar {
namespace {

constexpr double kPi = std::numbers::pi;

std::string Exact(double x) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.17g", x);
    return buf;
}

// Every number of the run's JSON, by path, for comparing two runs figure by figure.
void Numbers(const nlohmann::ordered_json& j, const std::string& path, std::vector<std::pair<std::string, double>>& out) {
    if (j.is_number()) {
        out.emplace_back(path, j.get<double>());
    } else if (j.is_object()) {
        for (const auto& [k, v] : j.items())
            if (k != "Overrides") Numbers(v, path + "/" + k, out);
    } else if (j.is_array()) {
        for (std::size_t i = 0; i < j.size(); ++i) Numbers(j[i], path + "/" + std::to_string(i), out);
    }
}

// Set to the derived value, an override leaves every figure as the method gives it, to
// far below the printed digits. The slip angle and δ go through degrees, so the search
// may settle one fine step apart: the figures agree to 1e-5 relative.
TEST(UserValues, SetToTheDerivedValueTheRunIsUnchanged) {
    for (const bool seismic : {false, true}) {
        DesignConditionsForm f;
        AllowableStressForm stresses;
        if (seismic) {
            f.SetIndex("RadioGroup5", 1);
            f.SetText("Edit61", "0.2");
            stresses.SetIndex("RadioGroup4", 1);
        }
        const DerivedValues derived = DeriveUserValues(f, stresses);
        const int c = seismic ? 1 : 0;
        std::vector<std::pair<std::string, double>> plain;
        Numbers(RunOutcomeToJson(RunCalculation(f.Controls()), ""), "", plain);
        for (std::size_t i = 0; i < kUserValueCount; ++i) {
            const auto v = static_cast<UserValue>(i);
            if (v == UserValue::Ka) continue;  // a fixed coefficient sets the trial wedge aside
            if (v == UserValue::FsSlip) continue;  // read only with the circular-slip check (wall_check_test)
            const std::string_view name = UserValueName(v, c);
            const auto& value = derived[i][static_cast<std::size_t>(c)];
            if (name.empty()) continue;
            ASSERT_TRUE(value.has_value()) << name;
            DesignConditionsForm own = f;
            own.SetText(name, Exact(*value));
            const RunOutcome o = RunCalculation(own.Controls());
            ASSERT_TRUE(o.Object.Settings.User[v].has_value()) << name;
            std::vector<std::pair<std::string, double>> mine;
            Numbers(RunOutcomeToJson(o, ""), "", mine);
            ASSERT_EQ(mine.size(), plain.size()) << name;
            for (std::size_t k = 0; k < plain.size(); ++k) {
                EXPECT_EQ(mine[k].first, plain[k].first);
                EXPECT_NEAR(mine[k].second, plain[k].second, 1e-5 * std::max(1.0, std::abs(plain[k].second)))
                    << name << " " << plain[k].first;
            }
        }
    }
}

// A vertical back face, level cohesionless backfill without loads: with δ = 0 the trial
// wedge gives Rankine's Ka = (1 − sin φ)/(1 + sin φ), Pa = Ka·γ·H²/2, horizontal.
TEST(UserValues, WallFrictionOfZeroGivesRankine) {
    DesignConditionsForm f;
    f.SetText("Edit2", "0");       // no back batter: α = 0
    f.SetText("Edit37", "1400");   // crest widened to keep the base width
    f.SetChecked("CheckBox1", false);
    f.SetText("UserDelta", "0");
    const RunOutcome o = RunCalculation(f.Controls());
    const TPa& w = o.WholeWall;
    ASSERT_EQ(o.Object.Alpha, 0.0);
    const double phi = 35 * kPi / 180;
    const double ka = (1 - std::sin(phi)) / (1 + std::sin(phi));
    const double H = o.Object.PointY[4];
    EXPECT_EQ(w.Delta, 0.0);
    EXPECT_NEAR(w.Pa, ka * 20 * H * H / 2, 1e-6 * w.Pa);
    EXPECT_NEAR(w.Ph, w.Pa, 1e-12);
    EXPECT_NEAR(w.Pv, 0.0, 1e-12);
}

// The engineer's Ka: Pa = Ka·(γs·H²/2 + q·H), components by α + δ, at the centroid of the
// trapezoid of pressure, H(γs·H + 3q)/(3(γs·H + 2q)) above the foot.
TEST(UserValues, FixedCoefficientGivesThePressureOfTheBackFace) {
    for (const bool loaded : {false, true}) {
        DesignConditionsForm f;
        if (!loaded) f.SetChecked("CheckBox1", false);
        f.SetText("UserKa", "0.4");
        const RunOutcome o = RunCalculation(f.Controls());
        const TPa& w = o.WholeWall;
        const TAntei& a = o.Object;
        const double H = a.PointY[4], g = 20, q = loaded ? 10 : 0;
        const double delta = 2 * (35 * kPi / 180) / 3;
        EXPECT_NEAR(w.Pa, 0.4 * (g * H * H / 2 + q * H), 1e-12) << loaded;
        EXPECT_NEAR(w.Ph, w.Pa * std::cos(a.Alpha + delta), 1e-12) << loaded;
        EXPECT_NEAR(w.Pv, w.Pa * std::sin(a.Alpha + delta), 1e-12) << loaded;
        EXPECT_NEAR(w.YPa, H * (g * H + 3 * q) / (3 * (g * H + 2 * q)), 1e-12) << loaded;
        EXPECT_EQ(w.Ka, 0.4);
        EXPECT_EQ(w.Omega, 0.0);  // no slip angle: the wedge is set aside
    }
}

// The engineer's slip angle: the thrust of the wedge at that angle. Vertical back face,
// level, no loads, c = 0: W = γH²/(2·tan ω), P = W·sin(ω − φ)/cos(ω − φ − δ).
TEST(UserValues, FixedSlipAngleGivesTheThrustAtThatAngle) {
    DesignConditionsForm f;
    f.SetText("Edit2", "0");
    f.SetText("Edit37", "1400");
    f.SetChecked("CheckBox1", false);
    f.SetText("UserOmega", "50");
    const RunOutcome o = RunCalculation(f.Controls());
    const double H = o.Object.PointY[4], phi = 35 * kPi / 180, delta = 2 * phi / 3, w = 50 * kPi / 180;
    const double W = 20 * H * H / (2 * std::tan(w));
    EXPECT_NEAR(o.WholeWall.Omega, w, 1e-15);
    EXPECT_NEAR(o.WholeWall.Pa, W * std::sin(w - phi) / std::cos(w - phi - delta), 1e-9);
    // The stem sections keep their searches unless asked: their angles are not 50°.
    ASSERT_TRUE(o.Object.StemFixed.has_value());
    DesignConditionsForm stems = f;
    stems.SetText("UserOmegaStems", "TRUE");
    const RunOutcome s = RunCalculation(stems.Controls());
    EXPECT_NE(o.Object.StemFixed->Pa, s.Object.StemFixed->Pa);
}

// Limits of another standard: each changes its own limit and the verdict that reads it.
TEST(UserValues, LimitsAndFactorsOfTheEngineersOwn) {
    const RunOutcome plain = RunCalculation(DesignConditionsForm{}.Controls());
    const TAntei& p = plain.Object;
    struct Row {
        const char* Name;
        const char* Value;
    };
    for (const Row& r : {Row{"UserFsSliding", "3.5"}, Row{"UserFsBearing", "20"}, Row{"UserEccDivisor", "50"},
                         Row{"UserNc", "100"}, Row{"UserNq", "0"}, Row{"UserNgamma", "0"}}) {
        DesignConditionsForm f;
        f.SetText(r.Name, r.Value);
        const RunOutcome o = RunCalculation(f.Controls());
        const TAntei& a = o.Object;
        const double x = std::stod(r.Value);
        const std::string name = r.Name;
        if (name == "UserFsSliding") {
            EXPECT_EQ(a.FsSlideReq, x);
            EXPECT_EQ(o.Checks.Sliding, a.Fs >= x);
            EXPECT_NE(o.Checks.Sliding, plain.Checks.Sliding);
        } else if (name == "UserFsBearing") {
            EXPECT_EQ(a.FsBearReq, x);
            EXPECT_DOUBLE_EQ(o.Checks.AllowableBearing, a.Qu / x);
        } else if (name == "UserEccDivisor") {
            EXPECT_EQ(o.Checks.Overturning, std::abs(a.E) < a.PointX[9] / x);
            EXPECT_NE(o.Checks.Overturning, plain.Checks.Overturning);
        } else {
            // A factor of the engineer's own stands in qu in place of the derived one.
            const double nc = name == "UserNc" ? x : p.Nc;
            const double nq = name == "UserNq" ? x : p.Nq;
            const double ng = name == "UserNgamma" ? x : p.Ngamma;
            const double qu = a.AlphaShape * a.Kappa * a.C1 * nc * a.Sc + a.Kappa * a.Qover * nq * a.Sq +
                              0.5 * a.Gamma1e * a.BetaShape * a.BStar * ng * a.Sg;
            EXPECT_NEAR(a.Qu, qu, 1e-9 * std::max(1.0, qu)) << name;
        }
        // Nothing before the limits moves.
        EXPECT_EQ(a.Vo, p.Vo) << name;
        EXPECT_EQ(a.Ho, p.Ho) << name;
    }
}

// The pair takes each case's own values: UserDelta in the ordinary case, UserDeltaE in
// the seismic case, and the increase of qa in the seismic case only.
TEST(UserValues, EachCaseOfThePairTakesItsOwn) {
    DesignConditionsForm f;
    AllowableStressForm stresses;
    f.SetIndex("RadioGroup5", 1);
    f.SetText("Edit61", "0.2");
    stresses.SetIndex("RadioGroup4", 1);
    f.SetText("UserDelta", "10");
    f.SetText("UserDeltaE", "5");
    f.SetText("UserQaFactorE", "1.2");
    const PairOutcome pair = RunPair(PairInputsOf(f, stresses));
    EXPECT_NEAR(pair.Ordinary.WholeWall.Delta, 10 * kPi / 180, 1e-15);
    EXPECT_NEAR(pair.Seismic.WholeWall.Delta, 5 * kPi / 180, 1e-15);
    EXPECT_EQ(pair.Ordinary.Object.Qa, pair.Ordinary.Object.Qa0);
    EXPECT_EQ(pair.Seismic.Object.Qa, pair.Seismic.Object.Qa0 * 1.2);
    const auto j = RunOutcomeToJson(pair.Seismic, "");
    EXPECT_EQ(j["Overrides"]["UserDeltaE"].get<double>(), 5.0);
    EXPECT_FALSE(j["Overrides"].contains("UserDelta"));
}

// The file: without values the 169 described lines alone; with them a block after,
// which loads back into the same boxes and saves to the same bytes; a later file's
// block version is refused rather than half-read.
TEST(UserValues, TheFileKeepsThemInItsExtensionBlock) {
    const std::string plain = DesignConditionsFileBytes(DesignConditionsDefaults());
    DesignConditionsForm f;
    f.SetText("UserDelta", "12.5");
    f.SetText("UserNgammaE", "3");
    f.SetText("UserOmegaStems", "TRUE");
    const std::string bytes = DesignConditionsFileBytes(f.Controls());
    ASSERT_EQ(bytes.compare(0, plain.size(), plain), 0);
    EXPECT_EQ(bytes.substr(plain.size()),
              "[Stelvar\x8a\x67\x92\xa3]\r\nVersion=1\r\nUserDelta=12.5\r\nUserNgammaE=3\r\nUserOmegaStems=TRUE\r\n"
              "[/Stelvar\x8a\x67\x92\xa3]\r\n");

    DesignConditionsForm loaded;
    AllowableStressForm stresses;
    loaded.SetText("UserKa", "0.3");  // an earlier file's value does not survive the load
    ApplyDesignConditionsFile(bytes, loaded, stresses);
    EXPECT_EQ(loaded.Controls().Text("UserDelta"), "12.5");
    EXPECT_EQ(loaded.Controls().Text("UserNgammaE"), "3");
    EXPECT_EQ(loaded.Controls().Text("UserKa"), "");
    EXPECT_EQ(DesignConditionsFileBytes(loaded.Controls()), bytes);

    // A described file loads with every value cleared and saves as it was.
    ApplyDesignConditionsFile(plain, loaded, stresses);
    EXPECT_EQ(loaded.Controls().Text("UserDelta"), "");
    EXPECT_EQ(DesignConditionsFileBytes(loaded.Controls()), plain);

    std::string later = bytes;
    later.replace(later.find("Version=1"), 9, "Version=9");
    EXPECT_THROW(ApplyDesignConditionsFile(later, loaded, stresses), FileError);
}

}  // namespace
}  // namespace stelvar
