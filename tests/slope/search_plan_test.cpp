// The search takes a handful of each centre's radii (golden-section search) instead of
// all of them; it must find the circle the exhaustive search finds (every radius of every
// centre): Fs to a thousandth, the centre within one step of the grid, on the walls'
// grounds and on the benchmark grounds. The least of a centre's radii, drawn as the
// contours, is the exhaustive one's wherever the search settles on the same radius.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "forms/design_conditions.h"
#include "run/calculation.h"
#include "slope/circular_slip.h"
#include "slope/ground_json.h"
#include "slope/wall_check.h"
#include "slope/wall_ground.h"
#include "random_ground.h"

namespace stelvar::slope {
namespace {

using Sets = std::vector<std::pair<std::string, std::string>>;

Ground WallGround(const Sets& sets) {
    DesignConditionsForm form;
    form.SetChecked("CheckSlip", true);
    for (const auto& [name, value] : sets) form.SetValue(name, value);
    const RunOutcome o = RunCalculation(form.Controls());
    Ground g = WallRunGround(o.Object);
    g.Search.Beneath = SearchSettings::Span{0.0, o.Object.PointX[9], 0.0};
    if (const auto k = ShearKeySpan(o.Object)) g.Search.BeneathToo.push_back(*k);
    return g;
}

Ground FromFile(const std::string& name) { return LoadGroundFile(std::string(STELVAR_TEST_DATA_DIR) + "/slope/" + name); }

Ground FkWithWater() {
    Ground g = FromFile("fk1977_case1.json");
    g.WaterTable.Kind = WaterKind::Piezometric;
    g.WaterTable.GammaW = 6.24;
    g.WaterTable.Line = Polyline({{0, 40}, {140, 20}, {170, 20}});
    return g;
}

Ground TwoLayersLoadedSeismic() {
    Ground g = FromFile("griffiths_lane_1999_ex1.json");
    Layer soft = g.Layers.front();
    soft.Name = "軟弱層";
    soft.C = 0.5 * soft.C;
    soft.PhiDeg = 10.0;
    g.Layers.front().Bottom = Polyline({{0.0, 3.0}, {60.0, 3.0}});
    g.Layers.insert(g.Layers.begin() + 1, soft);
    g.Layers.back().Bottom.reset();
    g.Layers[1].Bottom = Polyline({{0.0, 0.0}, {60.0, 0.0}});
    g.Surcharges.push_back({5.0, 15.0, 10.0});
    g.Kh = 0.15;
    return g;
}

std::vector<std::pair<std::string, Ground>> Grounds() {
    return {
        {"gravity wall", WallGround({})},
        {"gravity wall, seismic", WallGround({{"RadioGroup5", "1"}, {"Edit61", "0.2"}})},
        {"leaning wall", WallGround({{"PageControl2", "1"}})},
        {"leaning wall, seismic", WallGround({{"PageControl2", "1"}, {"RadioGroup5", "1"}, {"Edit61", "0.2"}})},
        {"gravity wall, water in front", WallGround({{"CheckBox3", "TRUE"}, {"Edit62", "1.5"}})},
        {"Griffiths & Lane", FromFile("griffiths_lane_1999_ex1.json")},
        {"Fredlund & Krahn, water", FkWithWater()},
        {"two layers, surcharge, kh", TwoLayersLoadedSeismic()},
    };
}

TEST(SearchPlan, FindsTheCircleOfTheExhaustiveSearch) {
    for (const auto& [name, ground] : Grounds()) {
        SCOPED_TRACE(name);
        const SearchResult fast = SearchCritical(ground, Method::Fellenius, kWallSlices);
        Ground slow = ground;
        slow.Search.Exhaustive = true;
        const SearchResult full = SearchCritical(slow, Method::Fellenius, kWallSlices);
        ASSERT_TRUE(fast.Found);
        ASSERT_TRUE(full.Found);
        const double fsFast = fast.Critical.Safety.Fs, fsFull = full.Critical.Safety.Fs;
        EXPECT_NEAR(fsFast, fsFull, 1e-3);
        const SearchRegion& r = full.Region;
        const Circle& a = fast.Critical.Sliced.Arc;
        const Circle& b = full.Critical.Sliced.Arc;
        EXPECT_LE(std::abs(a.Xc - b.Xc), (r.XcTo - r.XcFrom) / (r.Nx - 1) + 1e-9);
        EXPECT_LE(std::abs(a.Yc - b.Yc), (r.YcTo - r.YcFrom) / (r.Ny - 1) + 1e-9);
        EXPECT_LT(fast.CirclesTried, full.CirclesTried);
        // Every centre has a least value (or none) in both; where they differ the
        // faster one is never lower than the exhaustive least over the same radii.
        ASSERT_EQ(fast.CentreFs.size(), full.CentreFs.size());
        int same = 0;
        for (std::size_t n = 0; n < full.CentreFs.size(); ++n) {
            EXPECT_GE(fast.CentreFs[n], full.CentreFs[n]) << n;
            same += fast.CentreFs[n] == full.CentreFs[n];
        }
        // Under a wall Fs over a centre's radii has one valley: the contours are drawn
        // from the very values the full scan gives.
        if (ground.Search.Beneath) {
            EXPECT_EQ(same, static_cast<int>(full.CentreFs.size()));
        }
        std::printf("%-30s Fs %.5f / %.5f, circles %ld / %ld, centres alike %d / %zu\n", name.c_str(), fsFast,
                    fsFull, fast.CirclesTried, full.CirclesTried, same, full.CentreFs.size());
    }
}

// The search ranks circles by a factor summed as the slices are cut (SearchFellenius):
// it must be the factor reported for the same circle to 1e-8 of it (the two take a slice's
// edge near the arc's vertical ends by different roundings: there an angle from asin
// carries its last bit divided by cos α; most agree to 1e-14), and have none exactly
// where the circle has none — on the walls' grounds (the layers of a wall's body,
// a leaning wall's face on the surface, water in front, kh), the benchmark grounds and
// random grounds (water lines, ru, loads, both directions and the automatic one), over
// the search's own centres and radii and over random circles.
TEST(SearchPlan, RanksCirclesByTheFactorItReports) {
    std::vector<std::pair<std::string, Ground>> grounds = Grounds();
    std::mt19937 rng(31);
    for (int n = 0; n < 40; ++n) grounds.emplace_back("random ground " + std::to_string(n), RandomGround(rng));
    std::uniform_real_distribution<double> u(0.0, 1.0);
    constexpr double kNone = std::numeric_limits<double>::infinity();
    int compared = 0, none = 0;
    double worst = 0.0, worstHigh = 0.0;
    for (const auto& [name, ground] : grounds) {
        SCOPED_TRACE(name);
        const SearchRegion r = ResolveSearchRegion(ground);
        std::vector<Circle> circles;
        for (int i = 0; i < 12; ++i)
            for (int j = 0; j < 12; ++j) {
                const double xc = r.XcFrom + (r.XcTo - r.XcFrom) * i / 11.0;
                const double yc = r.YcFrom + (r.YcTo - r.YcFrom) * j / 11.0;
                double r0 = 0.0, r1 = 0.0;
                DefaultRadii(ground, r, xc, yc, r0, r1);
                for (int k = 1; k <= 6; ++k) circles.push_back({xc, yc, r0 + (r1 - r0) * k / 6.0});
            }
        const double span = r.XcTo - r.XcFrom + 1.0;
        for (int k = 0; k < 200; ++k)
            circles.push_back({r.XcFrom - 0.5 * span + 2.0 * span * u(rng), r.YcFrom - 0.5 * span + 2.0 * span * u(rng),
                               0.05 + 2.0 * span * u(rng)});
        for (const Circle& c : circles) {
            for (const int slices : {kWallSlices, 7}) {
                const CircleResult full = AnalyseCircle(ground, c, Method::Fellenius, slices);
                const double quick = SearchFellenius(ground, c, slices);
                if (full.Fault != CircleFault::None) {
                    ++none;
                    EXPECT_EQ(quick, kNone) << c.Xc << ", " << c.Yc << ", " << c.R << ": " << CircleFaultText(full.Fault);
                    continue;
                }
                ++compared;
                const double fs = full.Safety.Fs;
                const double rel = std::abs(quick - fs) / std::max(1.0, fs);
                (fs < 100.0 ? worst : worstHigh) = std::max(rel, fs < 100.0 ? worst : worstHigh);
                EXPECT_LE(rel, 1e-8) << c.Xc << ", " << c.Yc << ", " << c.R << " slices " << slices;
            }
        }
    }
    std::printf("circles compared %d, without a factor %d, largest difference %.1e (Fs < 100), %.1e (above)\n", compared,
                none, worst, worstHigh);
    EXPECT_GT(compared, 20000);
    EXPECT_GT(none, 2000);
}

}  // namespace
}  // namespace stelvar::slope
