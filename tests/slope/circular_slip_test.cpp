// Circular slip: published problems on fixed circles and by search, the fineness of the
// slices, the symmetry of the two directions, and the circles that have no safety factor.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "slope/circular_slip.h"
#include "slope/ground_json.h"
#include "random_ground.h"

namespace stelvar::slope {
namespace {

constexpr double kDeg = std::numbers::pi / 180.0;

Ground FromFile(const std::string& name) { return LoadGroundFile(std::string(STELVAR_TEST_DATA_DIR) + "/slope/" + name); }

double Fs(const Ground& g, const Circle& c, Method m, int slices = 50) {
    const CircleResult r = AnalyseCircle(g, c, m, slices);
    EXPECT_EQ(r.Fault, CircleFault::None) << CircleFaultText(r.Fault);
    return r.Safety.Fs;
}

// The ordinary method of slices as Fredlund & Krahn write it, N = W·cos α − u·l: their
// pore-pressure cases check our slices' W, u and l against their published figures
// (our modified Fellenius takes (W − u·b)·cos α instead and has no published value).
double OrdinaryFromSlices(const CircleResult& r) {
    double num = 0.0, den = 0.0;
    for (const Slice& s : r.Sliced.Slices) {
        num += s.C * s.L + (s.W * s.CosA - s.U * s.L) * s.TanPhi;
        den += s.W * s.SinA;
    }
    return num / den;
}

// Fredlund, D.G. & Krahn, J. (1977), "Comparison of slope stability methods of
// analysis", Canadian Geotechnical Journal 14(3), 429–439: the 2:1 slope 40 ft high,
// c' = 600 psf, φ' = 20°, γ = 120 pcf, the circle about (120, 90) with R = 80 ft; the
// factors of safety of its comparison table (cases 1, 3 and 5). Our data scale γ, c and
// γw by 1/10 (Fs is unchanged by scaling them alike) so that γ lies in the input range.
const Circle kFkCircle{120.0, 90.0, 80.0};

Ground FkCase(int number) {
    Ground g = FromFile("fk1977_case1.json");
    if (number == 3) {
        g.WaterTable.Kind = WaterKind::Ru;
        g.WaterTable.Ru = 0.25;
    } else if (number == 5) {
        // The piezometric line from the crest's far end at 20 ft depth down to the toe.
        g.WaterTable.Kind = WaterKind::Piezometric;
        g.WaterTable.GammaW = 6.24;
        g.WaterTable.Line = Polyline({{0, 40}, {140, 20}, {170, 20}});
    }
    return g;
}

TEST(CircularSlipBenchmarks, FredlundKrahnFixedCircle) {
    // Case 1 (dry): the modified Fellenius method is the ordinary method; it agrees to
    // the three decimals published. Simplified Bishop: Fredlund & Krahn's figures lie
    // 0.2 – 0.4 % above the converged slice sums (other programs report 2.075 – 2.078,
    // 1.761, 1.831 on the same circles), hence 0.5 %.
    EXPECT_NEAR(Fs(FkCase(1), kFkCircle, Method::Fellenius, 400), 1.928, 0.0005);
    EXPECT_NEAR(Fs(FkCase(1), kFkCircle, Method::Bishop, 400), 2.080, 0.005 * 2.080);
    EXPECT_NEAR(Fs(FkCase(3), kFkCircle, Method::Bishop, 400), 1.766, 0.005 * 1.766);
    EXPECT_NEAR(Fs(FkCase(5), kFkCircle, Method::Bishop, 400), 1.834, 0.005 * 1.834);
    // The ordinary method with pore pressures (cases 3 and 5) from our slices, to one unit
    // of the published third decimal: weights, pore pressures and base lengths are right.
    EXPECT_NEAR(OrdinaryFromSlices(AnalyseCircle(FkCase(3), kFkCircle, Method::Fellenius, 400)), 1.607, 0.001);
    EXPECT_NEAR(OrdinaryFromSlices(AnalyseCircle(FkCase(5), kFkCircle, Method::Fellenius, 400)), 1.693, 0.001);
}

// Griffiths, D.V. & Lane, P.A. (1999), "Slope stability analysis by finite elements",
// Géotechnique 49(3), 387–403, Example 1: a 2:1 slope 10 m high on a firm base at the
// toe's level, φ' = 20°, c'/(γH) = 0.05; Bishop & Morgenstern's charts give 1.38.
TEST(CircularSlipBenchmarks, GriffithsLaneSearchedMinimum) {
    const Ground g = FromFile("griffiths_lane_1999_ex1.json");
    const SearchResult r = SearchCritical(g, Method::Bishop, 50);
    ASSERT_TRUE(r.Found);
    EXPECT_NEAR(r.Critical.Safety.Fs, 1.38, 0.01 * 1.38);
    // The critical circle touches the firm base and comes out at the toe side.
    EXPECT_NEAR(r.Critical.Sliced.Arc.Yc - r.Critical.Sliced.Arc.R, 0.0, 0.05);
}

struct FinenessCase {
    const char* Name;
    Ground G;
    Circle C;
};

Ground LayeredWetSeismic() {
    Ground g = FkCase(5);
    g.Layers.insert(g.Layers.begin(), Layer{"盛土", 1.9, 2.0, 15.0, 30.0, Polyline({{0, 45}, {90, 45}, {170, 15}})});
    g.Surcharges.push_back({10.0, 50.0, 1.0});
    g.LineLoads.push_back({30.0, 20.0});
    g.Kh = 0.15;
    return g;
}

// The default of 50 slices is fine enough: halving their width changes Fs by < 0.1 %.
TEST(CircularSlip, HalvingTheSliceWidthChangesFsByLessThanAThousandth) {
    const std::vector<FinenessCase> cases = {
        {"F&K case 1", FkCase(1), kFkCircle},
        {"F&K case 5", FkCase(5), kFkCircle},
        {"layers, water, loads, kh", LayeredWetSeismic(), kFkCircle},
        {"shallow circle", FkCase(1), {100.0, 70.0, 30.0}},
        {"G&L base circle", FromFile("griffiths_lane_1999_ex1.json"), {37.7, 26.5, 26.5}},
    };
    for (const FinenessCase& c : cases) {
        for (const Method m : {Method::Fellenius, Method::Bishop}) {
            const double coarse = Fs(c.G, c.C, m, 50);
            const double fine = Fs(c.G, c.C, m, 100);
            EXPECT_LT(std::abs(fine - coarse) / fine, 1e-3) << c.Name << " " << MethodKey(m);
        }
    }
}

// Without friction Bishop's m_α is cos α and both methods are the same sum.
TEST(CircularSlip, WithoutFrictionBothMethodsAgree) {
    Ground g = FkCase(1);
    g.Layers[0].PhiDeg = 0.0;
    for (const Circle c : {kFkCircle, Circle{100.0, 70.0, 30.0}, Circle{130.0, 100.0, 95.0}})
        EXPECT_NEAR(Fs(g, c, Method::Bishop), Fs(g, c, Method::Fellenius), 1e-12);
}

Ground Mirrored(const Ground& g) {
    const auto mirror = [](const Polyline& p) {
        std::vector<Point> pts(p.Points().rbegin(), p.Points().rend());
        for (Point& q : pts) q.x = -q.x;
        return Polyline(pts);
    };
    Ground m = g;
    m.Surface = mirror(g.Surface);
    for (Layer& l : m.Layers)
        if (l.Bottom) l.Bottom = mirror(*l.Bottom);
    if (!g.WaterTable.Line.Empty()) m.WaterTable.Line = mirror(g.WaterTable.Line);
    for (Surcharge& s : m.Surcharges) s = {-s.X2, -s.X1, s.Q};
    for (LineLoad& p : m.LineLoads) p.X = -p.X;
    m.Dir = g.Dir == Direction::LeftToRight ? Direction::RightToLeft : Direction::LeftToRight;
    return m;
}

// The same ground seen from the other side slides the other way with the same Fs and
// the same slices mirrored; "auto" finds the direction its weight drives.
TEST(CircularSlip, MirroredGroundSlidesTheOtherWayWithTheSameFs) {
    const Ground g = LayeredWetSeismic();
    const Ground m = Mirrored(g);
    for (const Method method : {Method::Fellenius, Method::Bishop}) {
        const CircleResult a = AnalyseCircle(g, kFkCircle, method, 50);
        const CircleResult b = AnalyseCircle(m, {-kFkCircle.Xc, kFkCircle.Yc, kFkCircle.R}, method, 50);
        ASSERT_EQ(a.Fault, CircleFault::None);
        ASSERT_EQ(b.Fault, CircleFault::None);
        EXPECT_NEAR(a.Safety.Fs, b.Safety.Fs, 1e-9 * a.Safety.Fs);
        EXPECT_EQ(a.Sliced.Sense, 1);
        EXPECT_EQ(b.Sliced.Sense, -1);
        ASSERT_EQ(a.Sliced.Slices.size(), b.Sliced.Slices.size());
        const Slice& first = a.Sliced.Slices.front();
        const Slice& last = b.Sliced.Slices.back();
        EXPECT_NEAR(first.XLeft, -last.XRight, 1e-9);
        EXPECT_NEAR(first.SinA, last.SinA, 1e-12);
        EXPECT_NEAR(first.W, last.W, 1e-9);

        Ground autoG = g;
        autoG.Dir = Direction::Auto;
        EXPECT_DOUBLE_EQ(AnalyseCircle(autoG, kFkCircle, method, 50).Safety.Fs, a.Safety.Fs);
    }
}

// Seismic coefficient and loads lower Fs; the slice table sums to Fs.
TEST(CircularSlip, SeismicAndLoadsLowerFsAndTheSliceTermsSumToIt) {
    const Ground base = FkCase(1);
    Ground seismic = base;
    seismic.Kh = 0.2;
    Ground loaded = base;
    loaded.Surcharges.push_back({20.0, 60.0, 1.0});
    for (const Method m : {Method::Fellenius, Method::Bishop}) {
        const double fs0 = Fs(base, kFkCircle, m);
        EXPECT_LT(Fs(seismic, kFkCircle, m), 0.8 * fs0) << MethodKey(m);
        EXPECT_LT(Fs(loaded, kFkCircle, m), fs0) << MethodKey(m);
        const CircleResult r = AnalyseCircle(seismic, kFkCircle, m, 50);
        double res = 0.0, drv = 0.0;
        for (const SliceForces& f : r.Safety.Forces) {
            res += f.Resisting;
            drv += f.Driving;
        }
        EXPECT_NEAR(res / drv, r.Safety.Fs, 1e-5 * r.Safety.Fs) << MethodKey(m);
    }
}

// A column of two layers and water, read by hand at one slice.
TEST(CircularSlip, SliceColumnOfLayersAndWater) {
    Ground g;
    g.Surface = Polyline({{0, 10}, {100, 10}});
    g.Layers.push_back({"上", 18.0, 20.0, 5.0, 25.0, Polyline({{0, 6}, {100, 6}})});
    g.Layers.push_back({"下", 17.0, 19.0, 30.0, 0.0, std::nullopt});
    g.WaterTable.Kind = WaterKind::Piezometric;
    g.WaterTable.GammaW = 10.0;
    g.WaterTable.Line = Polyline({{0, 8}, {100, 8}});
    g.Dir = Direction::LeftToRight;
    const CircleResult r = AnalyseCircle(g, {50.0, 12.0, 10.0}, Method::Fellenius, 200);
    // On level ground a circle centred over it has no driving moment.
    EXPECT_EQ(r.Fault, CircleFault::NoDrivingMoment);
    SlicedCircle sc;
    ASSERT_EQ(SliceCircle(g, {50.0, 12.0, 10.0}, 200, sc), CircleFault::None);
    // The slice at the centre line: base at y = 2, surface 10, bottom of the upper
    // layer 6, water 8: 18·2 + 20·2 (upper, dry then wet) + 19·4 (lower, wet).
    const Slice* mid = nullptr;
    for (const Slice& s : sc.Slices)
        if (s.XLeft <= 50.0 && 50.0 <= s.XRight) mid = &s;
    ASSERT_NE(mid, nullptr);
    const double depth = 12.0 - mid->YBase;  // ≈ 10 at the middle of the slice
    EXPECT_NEAR(depth, 10.0, 1e-3);
    const double lowerWet = 6.0 - mid->YBase;
    EXPECT_NEAR(mid->W / mid->B, 18.0 * 2 + 20.0 * 2 + 19.0 * lowerWet, 1e-9);
    EXPECT_NEAR(mid->U, 10.0 * (8.0 - mid->YBase), 1e-9);
    EXPECT_EQ(mid->Layer, 1);
    EXPECT_EQ(mid->C, 30.0);
    const double centroid = (18.0 * 2 * 9 + 20.0 * 2 * 7 + 19.0 * lowerWet * (6.0 + mid->YBase) / 2) / (mid->W / mid->B);
    EXPECT_NEAR(mid->H, 12.0 - centroid, 1e-9);
}

TEST(CircularSlip, CirclesWithoutASafetyFactorSayWhy) {
    const Ground g = FkCase(1);
    struct Case {
        Circle C;
        CircleFault Fault;
    } cases[] = {
        {{120.0, 90.0, 0.0}, CircleFault::BadCircle},
        {{120.0, 90.0, std::nan("")}, CircleFault::BadCircle},
        {{120.0, 90.0, 5e-324}, CircleFault::BadCircle},        // a denormal radius
        {{120.0, 60.0, 0.009}, CircleFault::BadCircle},         // below a centimetre
        {{120.0, 90.0, 20.0}, CircleFault::NoSoil},              // wholly in the air
        {{60.0, 15.0, 30.0}, CircleFault::EndsInGround},        // both sides under the ground
        {{120.0, 90.0, 95.0}, CircleFault::BelowModel},         // below the bottom at y = 0
        {{20.0, 70.0, 15.0}, CircleFault::NoDrivingMoment},     // under the level crest
    };
    for (const Case& c : cases) {
        const CircleResult r = AnalyseCircle(g, c.C, Method::Bishop, 50);
        EXPECT_EQ(r.Fault, c.Fault) << c.C.Xc << "," << c.C.Yc << "," << c.C.R;
        EXPECT_FALSE(std::string(CircleFaultText(c.Fault)).empty());
    }
}

// The search never ends on a circle without a value and never beats its own grid; its
// critical circle lies in the region given.
TEST(CircularSlip, SearchKeepsToItsRegionAndFindsNoWorseThanItsGrid) {
    Ground g = LayeredWetSeismic();
    g.Search.XcFrom = 80.0;
    g.Search.XcTo = 160.0;
    g.Search.YcFrom = 65.0;
    g.Search.YcTo = 140.0;
    g.Search.Nx = g.Search.Ny = 9;
    g.Search.Nr = 10;
    for (const Method m : {Method::Fellenius, Method::Bishop}) {
        const SearchResult r = SearchCritical(g, m, 50);
        ASSERT_TRUE(r.Found);
        const Circle& c = r.Critical.Sliced.Arc;
        EXPECT_TRUE(std::isfinite(r.Critical.Safety.Fs));
        EXPECT_GE(c.Xc, 80.0);
        EXPECT_LE(c.Xc, 160.0);
        EXPECT_GE(c.Yc, 65.0);
        EXPECT_LE(c.Yc, 140.0);
        EXPECT_GT(r.CirclesTried, 9 * 9 * 10);
        EXPECT_LE(r.Critical.Safety.Fs, Fs(g, kFkCircle, m));
        // No circle of the grid (here the row yc = 65 + 3 · 75/8) has a lower value.
        for (int i = 0; i < 9; ++i) {
            const double xc = 80.0 + 10.0 * i;
            double r0 = 0.0, r1 = 0.0;
            DefaultRadii(g, r.Region, xc, 93.125, r0, r1);
            for (int k = 1; k <= 10; ++k) {
                const CircleResult one = AnalyseCircle(g, {xc, 93.125, r0 + (r1 - r0) * k / 10}, m, 50);
                if (one.Fault == CircleFault::None) {
                    EXPECT_GE(one.Safety.Fs, r.Critical.Safety.Fs - 1e-12);
                }
            }
        }
    }
    // A region without a single circle that cuts the ground finds nothing.
    g.Search.YcFrom = 500.0;
    g.Search.YcTo = 600.0;
    g.Search.RFrom = 1.0;
    g.Search.RTo = 2.0;
    EXPECT_FALSE(SearchCritical(g, Method::Fellenius, 50).Found);
}

// A minimum on the edge of the region is not taken as found: the edge is moved out and
// the search made again (at most five times), each widening recorded, until the centre
// lies inside or a widening finds nothing lower.
TEST(CircularSlip, MinimumOnTheEdgeWidensTheRegion) {
    Ground g = FkCase(1);
    g.Search.XcFrom = 60.0;  // the critical centre lies about x = 120, right of this region
    g.Search.XcTo = 90.0;
    g.Search.YcFrom = 80.0;
    g.Search.YcTo = 120.0;
    g.Search.Nx = g.Search.Ny = 8;
    g.Search.Nr = 10;
    const SearchResult r = SearchCritical(g, Method::Fellenius, 50);
    ASSERT_TRUE(r.Found);
    ASSERT_FALSE(r.Extensions.empty());
    EXPECT_LE(r.Extensions.size(), static_cast<std::size_t>(kMaxRegionExtensions));
    EXPECT_EQ(r.Extensions.front().Edge, RegionEdge::XcTo);
    EXPECT_EQ(r.Extensions.front().From, 90.0);
    EXPECT_EQ(r.Extensions.front().To, 105.0);  // by half the extent
    EXPECT_GT(r.Critical.Sliced.Arc.Xc, 90.0);
    // Either the centre is inside the final region, or the last widening found no lower
    // factor, or the widenings ran out.
    const bool inside = !r.OnEdge;
    EXPECT_TRUE(inside || !r.Extensions.back().Lowered || r.Extensions.size() == kMaxRegionExtensions);
    // Lower than the search kept within the region given.
    g.Search.Refine = 4;
    Ground fixed = g;
    fixed.Search.XcTo = 90.0;
    const double kept = [&] {
        SearchRegion rg = ResolveSearchRegion(fixed);
        (void)rg;
        double best = 1e300;
        for (int i = 0; i < 8; ++i)
            for (int j = 0; j < 8; ++j) {
                double r0 = 0.0, r1 = 0.0;
                const double xc = 60.0 + 30.0 * i / 7, yc = 80.0 + 40.0 * j / 7;
                DefaultRadii(fixed, rg, xc, yc, r0, r1);
                for (int k = 1; k <= 10; ++k) {
                    const CircleResult one = AnalyseCircle(fixed, {xc, yc, r0 + (r1 - r0) * k / 10}, Method::Fellenius, 50);
                    if (one.Fault == CircleFault::None) best = std::min(best, one.Safety.Fs);
                }
            }
        return best;
    }();
    EXPECT_LT(r.Critical.Safety.Fs, kept);
    // The text says so.
    const std::string text = CircleResultText(g, Method::Fellenius, r.Critical, &r);
    EXPECT_NE(text.find("範囲の拡張 1 回目: 中心 x の終点 90.000 → 105.000 m"), std::string::npos) << text.substr(0, 600);
}

// Circles through a point: the critical one passes through it and is no better than the
// free search's; through the point where the free critical circle leaves the crest it
// comes close to it.
TEST(CircularSlip, SearchThroughAPointKeepsItsCirclesOnThePoint) {
    Ground g = FromFile("griffiths_lane_1999_ex1.json");
    const SearchResult freeSearch = SearchCritical(g, Method::Bishop, 50);
    ASSERT_TRUE(freeSearch.Found);
    const double free = freeSearch.Critical.Safety.Fs;
    const Circle& fc = freeSearch.Critical.Sliced.Arc;
    const Point exit{fc.Xc - std::sqrt(fc.R * fc.R - (10.0 - fc.Yc) * (10.0 - fc.Yc)), 10.0};
    ASSERT_LT(exit.x, 20.0);  // on the crest
    g.Search.Through = {exit};
    const SearchResult r = SearchCritical(g, Method::Bishop, 50);
    ASSERT_TRUE(r.Found);
    const Circle& c = r.Critical.Sliced.Arc;
    EXPECT_NEAR(std::hypot(c.Xc - exit.x, c.Yc - exit.y), c.R, 1e-9);
    EXPECT_GE(r.Critical.Safety.Fs, free - 1e-12);
    EXPECT_LT(r.Critical.Safety.Fs, 1.01 * free);
}

// The default search comes within 1 % of a search three times as fine in every direction
// with more refinement, on layers with water, loads and kh.
TEST(CircularSlip, DefaultSearchIsWithinOnePercentOfAFineOne) {
    Ground g = LayeredWetSeismic();
    g.Search.XcFrom = 60.0;
    g.Search.XcTo = 170.0;
    g.Search.YcFrom = 62.0;
    g.Search.YcTo = 150.0;
    for (const Method m : {Method::Fellenius, Method::Bishop}) {
        const SearchResult coarse = SearchCritical(g, m, 50);
        Ground fine = g;
        fine.Search.Nx = fine.Search.Ny = 60;
        fine.Search.Nr = 60;
        fine.Search.Refine = 8;
        const SearchResult dense = SearchCritical(fine, m, 50);
        ASSERT_TRUE(coarse.Found && dense.Found);
        EXPECT_LE(coarse.Critical.Safety.Fs, 1.01 * dense.Critical.Safety.Fs)
            << MethodKey(m) << " " << coarse.Critical.Safety.Fs << " " << dense.Critical.Safety.Fs;
    }
}

TEST(CircularSlip, PolylineIsLevelBeyondItsEndsAndTakesAVerticalStep) {
    const Polyline p({{0, 10}, {5, 10}, {5, 0}, {10, 0}});
    EXPECT_EQ(p.At(-100), 10.0);
    EXPECT_EQ(p.At(2.5), 10.0);
    EXPECT_EQ(p.At(7.5), 0.0);
    EXPECT_EQ(p.At(1e9), 0.0);
    PolylineCursor cur(&p);
    for (double x : {-3.0, 1.0, 4.999, 5.001, 8.0, 20.0}) EXPECT_EQ(cur.At(x), p.At(x)) << x;
    // A vertical cut slides like any slope: a toe circle has a safety factor.
    Ground g;
    g.Surface = p;
    g.Layers.push_back({"粘土", 18.0, 18.0, 40.0, 0.0, std::nullopt});
    g.Dir = Direction::LeftToRight;
    EXPECT_GT(Fs(g, {7.0, 12.0, 12.1}, Method::Fellenius), 0.0);
    (void)kDeg;
}

}  // namespace
}  // namespace stelvar::slope

namespace stelvar::slope {
namespace {

// Random grounds across the input ranges: every circle and every search ends with a
// finite safety factor or a reason, never NaN, never an exception.
TEST(CircularSlip, RandomGroundsGiveAFiniteFsOrAReason) {
    std::mt19937 rng(26);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    int found = 0, computed = 0;
    const auto pick = [&](double lo, double hi) { return lo + (hi - lo) * u(rng); };
    for (int trial = 0; trial < 60; ++trial) {
        const Ground g = RandomGround(rng);
        ASSERT_NO_THROW(ValidateGround(g)) << trial;

        for (const Method m : {Method::Fellenius, Method::Bishop}) {
            for (int k = 0; k < 20; ++k) {
                const CircleResult r = AnalyseCircle(g, {pick(-30, 70), pick(-10, 80), pick(0.5, 80)}, m, 20);
                if (r.Fault == CircleFault::None) {
                    ++computed;
                    EXPECT_TRUE(std::isfinite(r.Safety.Fs)) << trial;
                    for (const Slice& s : r.Sliced.Slices)
                        EXPECT_TRUE(std::isfinite(s.W) && std::isfinite(s.L) && std::isfinite(s.H) && std::isfinite(s.U));
                }
            }
            const SearchResult s = SearchCritical(g, m, 20);
            if (s.Found) {
                ++found;
                EXPECT_EQ(s.Critical.Fault, CircleFault::None) << trial;
                EXPECT_TRUE(std::isfinite(s.Critical.Safety.Fs)) << trial;
            }
        }
    }
    // The grounds are not all degenerate: most searches and many circles have a value.
    EXPECT_GT(found, 60);
    EXPECT_GT(computed, 200);
}

// A base cannot pull: where the effective normal force comes out negative (the seismic
// term on a steep head, or a saturated soil lighter than water under a high line) the
// slice's friction is nil, never a negative resistance, and the slice is marked.
TEST(CircularSlip, NegativeEffectiveNormalForceGivesNoNegativeResistance) {
    Ground seismic = FkCase(1);
    seismic.Kh = 0.6;
    Ground light;
    light.Surface = Polyline({{0, 10}, {20, 10}, {40, 0}, {60, 0}});
    light.Layers.push_back({"泥炭", 9.0, 9.0, 10.0, 25.0, Polyline({{0, -10}, {60, -10}})});
    light.WaterTable.Kind = WaterKind::Piezometric;
    light.WaterTable.GammaW = 9.81;
    light.WaterTable.Line = Polyline({{0, 9}, {60, 0}});
    light.Dir = Direction::LeftToRight;
    struct Case {
        const char* Name;
        const Ground* G;
        Circle C;
        Method M;
    } cases[] = {{"kh, Fellenius", &seismic, {120.0, 60.0, 55.0}, Method::Fellenius},
                 {"light soil, Fellenius", &light, {32.0, 22.0, 22.0}, Method::Fellenius},
                 {"light soil, Bishop", &light, {32.0, 22.0, 22.0}, Method::Bishop}};
    for (const Case& c : cases) {
        const CircleResult r = AnalyseCircle(*c.G, c.C, c.M, 50);
        ASSERT_EQ(r.Fault, CircleFault::None) << c.Name << ": " << CircleFaultText(r.Fault);
        int negative = 0;
        double res = 0.0, drv = 0.0;
        for (std::size_t i = 0; i < r.Sliced.Slices.size(); ++i) {
            const Slice& s = r.Sliced.Slices[i];
            const SliceForces& f = r.Safety.Forces[i];
            const double effective = c.M == Method::Fellenius
                                         ? (s.W + s.Q - s.U * s.B) * s.CosA - c.G->Kh * s.W * s.SinA
                                         : s.W + s.Q - s.U * s.B;
            EXPECT_EQ(f.NegativeN, effective < 0.0) << c.Name << " slice " << i + 1;
            if (effective < 0.0) {
                ++negative;
                // Cohesion alone resists.
                const double cohesion = c.M == Method::Fellenius
                                            ? s.C * s.L
                                            : s.C * s.L * s.CosA / std::max(0.2 * s.CosA, s.CosA + s.SinA * s.TanPhi / r.Safety.Fs);
                EXPECT_NEAR(f.Resisting, cohesion, 1e-9 * (1.0 + cohesion)) << c.Name << " slice " << i + 1;
            }
            EXPECT_GE(f.Resisting, 0.0) << c.Name << " slice " << i + 1;
            res += f.Resisting;
            drv += f.Driving;
        }
        EXPECT_GT(negative, 0) << c.Name;
        EXPECT_NEAR(res / drv, r.Safety.Fs, 1e-6 * r.Safety.Fs) << c.Name;
        // The JSON marks the slices too.
        const auto j = CircleResultJson(c.M, r);
        int marked = 0;
        for (const auto& sj : j["Slices"]) marked += sj["NegativeN"].get<bool>() ? 1 : 0;
        EXPECT_EQ(marked, negative) << c.Name;
    }
}

// Free water standing above the surface weighs on the slices, and pushes on the end of
// the mass where the arc comes out under it: with the water over the whole mass that is
// what the submerged unit weight γsat − γw gives without water (Archimedes), which the
// pore pressure alone (the water not loaded) falls well short of.
TEST(CircularSlip, FreeWaterAboveTheSurfaceIsTheSubmergedWeight) {
    Ground wet = FkCase(1);
    wet.Layers[0].GammaSat = 20.0;
    wet.WaterTable.Kind = WaterKind::Piezometric;
    wet.WaterTable.GammaW = 10.0;
    wet.WaterTable.Line = Polyline({{0, 70}, {170, 70}});  // 10 ft above the crest
    Ground buoyant = FkCase(1);
    buoyant.Layers[0].Gamma = buoyant.Layers[0].GammaSat = 10.0;
    for (const Circle& c : {kFkCircle, Circle{110.0, 75.0, 60.0}}) {
        const CircleResult r = AnalyseCircle(wet, c, Method::Fellenius, 400);
        ASSERT_EQ(r.Fault, CircleFault::None) << CircleFaultText(r.Fault);
        // Every slice carries its column of water from the surface up to the line.
        for (const Slice& s : r.Sliced.Slices) EXPECT_NEAR(s.WWater, 10.0 * (70.0 - s.YTop) * s.B, 1e-9 * s.W);
        // The mass comes out under water at both ends: a thrust on each end slice.
        EXPECT_NE(r.Sliced.Slices.front().ThrustSin, 0.0);
        EXPECT_NE(r.Sliced.Slices.back().ThrustSin, 0.0);
        const double submerged = Fs(buoyant, c, Method::Fellenius, 400);
        EXPECT_NEAR(r.Safety.Fs, submerged, 2e-4 * submerged) << c.Xc << "," << c.Yc << "," << c.R;
    }
}

// A circle with its head side below the surface: the slip surface rises vertically from
// the circle's side (at the centre's height) up to the surface, without resistance; the
// end columns reach up to the surface. Buried at the toe, or on both sides, it has no
// factor, and the message says which side.
TEST(CircularSlip, HeadSideBelowTheSurfaceIsAVerticalCut) {
    const Ground g = FromFile("griffiths_lane_1999_ex1.json");  // 10 m crest falling to the right
    const Circle c{20.0, 7.0, 6.5};                              // left side (13.5, 7) 3 m under the crest
    for (const Method m : {Method::Fellenius, Method::Bishop}) {
        const CircleResult r = AnalyseCircle(g, c, m, 50);
        ASSERT_EQ(r.Fault, CircleFault::None) << CircleFaultText(r.Fault);
        EXPECT_GT(r.Safety.Fs, 0.0);
        const Slice& head = r.Sliced.Slices.front();
        EXPECT_EQ(head.XLeft, 13.5);   // from the circle's side
        EXPECT_EQ(head.YTop, 10.0);    // up to the surface
        EXPECT_GT(head.SinA, 0.9);     // the arc's steep end
        // The vertical face itself carries nothing: the resisting terms are the arc's.
        double res = 0.0, drv = 0.0;
        for (const SliceForces& f : r.Safety.Forces) {
            res += f.Resisting;
            drv += f.Driving;
        }
        EXPECT_NEAR(res / drv, r.Safety.Fs, 1e-6 * r.Safety.Fs);
    }
    // Water standing in the cut pushes the head: a lower factor.
    Ground wet = g;
    wet.WaterTable.Kind = WaterKind::Piezometric;
    wet.WaterTable.Line = Polyline({{0, 9}, {60, 9}});
    const CircleResult w = AnalyseCircle(wet, c, Method::Fellenius, 50);
    ASSERT_EQ(w.Fault, CircleFault::None);
    // 2 m of water in the cut, γw·2²/2 at 2/3 m above the centre's level, pushing toward
    // +x: above the centre, against the rotation.
    EXPECT_NEAR(w.Sliced.Slices.front().ThrustSin, (7.0 - (7.0 + 2.0 / 3.0)) * 0.5 * 9.81 * 4.0 / 6.5, 1e-9);

    // Buried at the toe: the ground rising to the right, the mass made to move right.
    Ground rising;
    rising.Surface = Polyline({{0, 0}, {10, 0}, {20, 10}, {30, 10}});
    rising.Layers.push_back({"土", 18.0, 18.0, 10.0, 20.0, std::nullopt});
    rising.Dir = Direction::LeftToRight;
    const CircleResult toe = AnalyseCircle(rising, {12.0, 5.0, 10.0}, Method::Fellenius, 50);
    EXPECT_EQ(toe.Fault, CircleFault::RightEndInGround);
    EXPECT_NE(std::string(CircleFaultText(toe.Fault)).find("右側"), std::string::npos);
    rising.Dir = Direction::RightToLeft;  // now the right side is the head
    EXPECT_EQ(AnalyseCircle(rising, {12.0, 5.0, 10.0}, Method::Fellenius, 50).Fault, CircleFault::None);
    EXPECT_NE(std::string(CircleFaultText(CircleFault::LeftEndInGround)).find("左側"), std::string::npos);
}

// Slices in equal steps of the angle, the base length the arc's own: where the base
// steepens (a vertical cut at the head, an exit through a steep face) the default 50
// slices are within 0.1 % of 2,000 by the modified Fellenius method, and within 0.3 % by
// Bishop's (whose m_α varies fastest on a vertical cut's steep end).
TEST(CircularSlip, SteepEndsConvergeWithTheDefaultSlices) {
    const Ground g = FromFile("griffiths_lane_1999_ex1.json");
    for (const Circle& c : {Circle{20.0, 7.0, 6.5}, Circle{24.0, 10.5, 10.4}, Circle{30.0, 12.0, 11.9}}) {
        for (const Method m : {Method::Fellenius, Method::Bishop}) {
            const double fine = Fs(g, c, m, 2000);
            EXPECT_NEAR(Fs(g, c, m, 50), fine, (m == Method::Fellenius ? 1e-3 : 3e-3) * fine)
                << c.Xc << "," << c.Yc << "," << c.R << " " << MethodKey(m);
        }
    }
}

}  // namespace
}  // namespace stelvar::slope
