#include "slope/circular_slip.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>
#include <iterator>
#include <unordered_map>

namespace stelvar::slope {

const char* CircleFaultText(CircleFault fault) {
    switch (fault) {
    case CircleFault::None: return "";
    case CircleFault::BadCircle: return "円の中心・半径が正しくありません(半径は 0.01 m 以上の有限値)";
    case CircleFault::NoSoil: return "円弧が地盤を切りません";
    case CircleFault::EndsInGround: return "円の両側(左右とも)が地表面より下にあり、円弧が地表に出ません";
    case CircleFault::LeftEndInGround:
        return "円の左側(すべりの先端側)が地表面より下にあり、円弧が地表に出ません(鉛直な切れ目は頭部側だけ)";
    case CircleFault::RightEndInGround:
        return "円の右側(すべりの先端側)が地表面より下にあり、円弧が地表に出ません(鉛直な切れ目は頭部側だけ)";
    case CircleFault::BelowModel: return "円弧が最下層の下面より深いところを通ります";
    case CircleFault::NoDrivingMoment: return "すべりの向きに回す滑動モーメントがありません";
    case CircleFault::NotComputable: return "安全率が求まりません(反復が収束しない、または正の値にならない)";
    }
    return "";
}

double SliceAlpha(const Slice& s) { return std::atan2(s.SinA, s.CosA); }

namespace {

constexpr double kDeg = std::numbers::pi / 180.0;


// The x where the straight segment a–b meets the lower half of the circle, appended to
// `out` when they lie within the segment and within the circle's span.
void ArcCrossings(const Point& a, const Point& b, const Circle& c, std::vector<double>& out) {
    if (b.x <= a.x) return;  // a vertical step: its x is a vertex and already a boundary
    if (a.y > c.Yc && b.y > c.Yc) return;  // wholly above the centre: the lower half cannot meet it
    const double m = (b.y - a.y) / (b.x - a.x);
    const double k = a.y + m * (c.Xc - a.x) - c.Yc;  // line at x = xc, relative to the centre
    const double qa = 1.0 + m * m;
    const double disc = c.R * c.R * qa - k * k;
    if (disc < 0.0) return;
    const double root = std::sqrt(disc);
    for (const double d : {(-k * m - root) / qa, (-k * m + root) / qa}) {
        const double x = c.Xc + d;
        if (x < a.x || x > b.x) continue;
        if (k + m * d > 0.0) continue;  // the upper half of the circle
        out.push_back(x);
    }
}

// The segments of a polyline continued level beyond its ends, clipped to [lo, hi].
template <class F>
void ForEachSegment(const Polyline& line, double lo, double hi, F&& f) {
    const auto& p = line.Points();
    if (p.empty()) return;
    if (lo < p.front().x) f(Point{lo, p.front().y}, Point{std::min(p.front().x, hi), p.front().y});
    for (std::size_t i = 1; i < p.size(); ++i) {
        if (p[i].x < lo || p[i - 1].x > hi) continue;
        f(p[i - 1], p[i]);
    }
    if (hi > p.back().x) f(Point{std::max(p.back().x, lo), p.back().y}, Point{hi, p.back().y});
}

// What the slicing of every circle of one ground shares: the x of every vertex at which a
// line the slices read bends (and of the loads' ends), sorted and each once, and tan φ of
// each layer.
struct PreparedGround {
    std::vector<double> Vertices;
    std::vector<double> TanPhi;
    // Between two neighbouring vertices every line is straight: for interval k (x below
    // Vertices[0] for k = 0, between Vertices[k − 1] and Vertices[k], above the last for
    // k = Vertices.size()) and each line (the surface, each layer's bottom, the water
    // line) the segment that holds it, read as a cursor reads it: ay + slope·(x − ax).
    // AtLine reads it as the line itself does (Polyline::At), by the segment's rise and run.
    struct Piece {
        double Ax = 0.0, Ay = 0.0, Slope = 0.0, Rise = 0.0, Run = 1.0;
        double At(double x) const { return Ay + Slope * (x - Ax); }
        double AtLine(double x) const { return Ay + Rise * (x - Ax) / Run; }
    };
    // Of each layer, what the column of a slice reads.
    struct LayerData {
        double Gamma = 0.0, GammaBelow = 0.0;
        bool HasBottom = false;
    };
    std::vector<LayerData> Layers;
    std::size_t Lines = 0;  // 1 + layers + 1
    std::vector<Piece> Pieces;
    const Piece* Interval(std::size_t k) const { return &Pieces[k * Lines]; }
    // Of each interval, the layers that can have thickness in it, in order: a layer whose
    // bottom lies at or above the surface all along the interval adds nothing to a
    // column there (a wall's body away from the wall, a backfill in front of it). The
    // search's factor passes over the others.
    std::vector<std::size_t> LiveFrom;  // interval k: Live[LiveFrom[k]] … Live[LiveFrom[k + 1] − 1]
    std::vector<std::size_t> Live;
};

PreparedGround Prepare(const Ground& g) {
    PreparedGround p;
    const auto add = [&](const Polyline& line) {
        for (const Point& q : line.Points()) p.Vertices.push_back(q.x);
    };
    add(g.Surface);
    for (const Layer& l : g.Layers) {
        if (l.Bottom) add(*l.Bottom);
        p.TanPhi.push_back(std::tan(l.PhiDeg * kDeg));
    }
    if (g.WaterTable.Kind == WaterKind::Piezometric) add(g.WaterTable.Line);
    for (const Surcharge& s : g.Surcharges) {
        p.Vertices.push_back(s.X1);
        p.Vertices.push_back(s.X2);
    }
    for (const LineLoad& l : g.LineLoads) p.Vertices.push_back(l.X);
    std::sort(p.Vertices.begin(), p.Vertices.end());
    p.Vertices.erase(std::unique(p.Vertices.begin(), p.Vertices.end()), p.Vertices.end());

    // A line's piece over an interval: level beyond its ends, else the segment from its
    // last point at or before the interval's start to the next point.
    const std::size_t intervals = p.Vertices.size() + 1;
    const auto pieceOf = [&](const Polyline* line, std::size_t k) {
        PreparedGround::Piece piece;
        if (!line || line->Empty()) return piece;
        const auto& pts = line->Points();
        // A point strictly inside the interval, to place it against the line's points.
        const double lo = k == 0 ? -std::numeric_limits<double>::infinity() : p.Vertices[k - 1];
        const double hi = k == p.Vertices.size() ? std::numeric_limits<double>::infinity() : p.Vertices[k];
        if (hi <= pts.front().x) {
            piece.Ay = pts.front().y;
            return piece;
        }
        if (lo >= pts.back().x) {
            piece.Ay = pts.back().y;
            return piece;
        }
        std::size_t j = 1;
        while (j + 1 < pts.size() && pts[j].x <= lo) ++j;
        piece.Ax = pts[j - 1].x;
        piece.Ay = pts[j - 1].y;
        piece.Rise = pts[j].y - pts[j - 1].y;
        piece.Run = pts[j].x - pts[j - 1].x;
        piece.Slope = piece.Rise / piece.Run;
        return piece;
    };
    for (const Layer& l : g.Layers)
        p.Layers.push_back({l.Gamma, g.WaterTable.Kind == WaterKind::Piezometric ? l.GammaSat : l.Gamma, l.Bottom.has_value()});
    p.Lines = g.Layers.size() + 2;
    p.Pieces.resize(intervals * p.Lines);
    for (std::size_t k = 0; k < intervals; ++k) {
        PreparedGround::Piece* row = &p.Pieces[k * p.Lines];
        row[0] = pieceOf(&g.Surface, k);
        for (std::size_t li = 0; li < g.Layers.size(); ++li)
            row[1 + li] = pieceOf(g.Layers[li].Bottom ? &*g.Layers[li].Bottom : nullptr, k);
        row[p.Lines - 1] = pieceOf(g.WaterTable.Kind == WaterKind::Piezometric ? &g.WaterTable.Line : nullptr, k);
    }
    // Every line is straight within an interval (level in the first and the last): a
    // bottom at or above the surface at both its ends is so all along it.
    p.LiveFrom.push_back(0);
    for (std::size_t k = 0; k < intervals; ++k) {
        const PreparedGround::Piece* row = p.Interval(k);
        const double x0 = p.Vertices.empty() ? 0.0 : p.Vertices[k == 0 ? 0 : k - 1];
        const double x1 = p.Vertices.empty() ? 0.0 : p.Vertices[std::min(k, p.Vertices.size() - 1)];
        for (std::size_t li = 0; li < g.Layers.size(); ++li) {
            const PreparedGround::Piece& bottom = row[1 + li];
            const bool dead = p.Layers[li].HasBottom && bottom.At(x0) >= row[0].At(x0) && bottom.At(x1) >= row[0].At(x1);
            if (!dead) p.Live.push_back(li);
        }
        p.LiveFrom.push_back(p.Live.size());
    }
    return p;
}

CircleFault SliceCircleOf(const Ground& g, const PreparedGround& prepared, const Circle& c, int slices,
                          SlicedCircle& out);

}  // namespace

CircleFault SliceCircle(const Ground& g, const Circle& c, int slices, SlicedCircle& out) {
    return SliceCircleOf(g, Prepare(g), c, slices, out);
}

namespace {

// The lower half of the circle at x.
double ArcY(const Circle& c, double x) {
    const double dx = x - c.Xc;
    return c.Yc - std::sqrt(std::max(0.0, c.R * c.R - dx * dx));
}

// Where one circle's slices are cut: the boundaries between which every line is straight
// and the arc wholly in the ground or wholly out of it, the angle of each, and which of
// the stretches between them cut soil.
struct Stretches {
    std::vector<double> Xs;
    std::vector<double> Angles;  // of each boundary from the centre's vertical, taken once
    std::vector<char> Soil;
    double SoilAngle = 0.0;      // the angle the stretches in soil sweep
    bool LeftIn = false, RightIn = false;
};

CircleFault StretchesOf(const Ground& g, const PreparedGround& prepared, const Circle& c, Stretches& st) {
    const double lo = c.Xc - c.R;
    const double hi = c.Xc + c.R;
    // A side of the circle below the surface (at the centre's height): the slip surface
    // rises from there as a vertical cut, without resistance, up to the surface (the
    // columns of the end slices reach up to the surface). That is a crack at the head of
    // the mass; at its toe the mass would have to push through the ground, so a circle
    // buried on that side, or on both, has no factor.
    st.LeftIn = g.Surface.At(lo) > c.Yc;
    st.RightIn = g.Surface.At(hi) > c.Yc;
    if (st.LeftIn && st.RightIn) return CircleFault::EndsInGround;

    // Boundaries: the circle's span, where the arc meets the surface, and every vertex
    // at which a line the slices read bends.
    // Where the base passes into another layer or under the water its c, φ and u change:
    // a slice across such a point would take one material for the whole base. The
    // vertices come sorted; the few crossings are merged into them.
    thread_local std::vector<double> crossings;
    crossings.clear();
    crossings.push_back(lo);
    crossings.push_back(hi);
    ForEachSegment(g.Surface, lo, hi, [&](const Point& a, const Point& b) { ArcCrossings(a, b, c, crossings); });
    for (const Layer& l : g.Layers)
        if (l.Bottom)
            ForEachSegment(*l.Bottom, lo, hi, [&](const Point& a, const Point& b) { ArcCrossings(a, b, c, crossings); });
    if (g.WaterTable.Kind == WaterKind::Piezometric)
        ForEachSegment(g.WaterTable.Line, lo, hi, [&](const Point& a, const Point& b) { ArcCrossings(a, b, c, crossings); });
    std::sort(crossings.begin(), crossings.end());
    std::vector<double>& xs = st.Xs;
    xs.clear();
    const auto first = std::upper_bound(prepared.Vertices.begin(), prepared.Vertices.end(), lo);
    const auto last = std::lower_bound(first, prepared.Vertices.end(), hi);
    std::merge(first, last, crossings.begin(), crossings.end(), std::back_inserter(xs));
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());

    // The angle of a point of the arc from the centre's vertical: slices are cut in equal
    // steps of it, so that they narrow where the base steepens. Even steps of x leave the
    // steep end of an arc (a vertical exit, a vertical cut) in a few wide slices whose
    // middles miss its steepness, and their sums converge slowly with the slices.
    const auto angleOf = [&](double x) { return std::asin(std::clamp((x - c.Xc) / c.R, -1.0, 1.0)); };
    // Between two boundaries the arc is either wholly below the surface or wholly above.
    double soilWidth = 0.0;
    st.SoilAngle = 0.0;
    st.Soil.assign(xs.size(), 0);
    st.Angles.resize(xs.size());
    for (std::size_t i = 0; i < xs.size(); ++i) st.Angles[i] = angleOf(xs[i]);
    std::size_t interval = static_cast<std::size_t>(
        std::upper_bound(prepared.Vertices.begin(), prepared.Vertices.end(), xs.front()) - prepared.Vertices.begin());
    for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
        while (interval < prepared.Vertices.size() && prepared.Vertices[interval] <= xs[i]) ++interval;
        const double mid = 0.5 * (xs[i] + xs[i + 1]);
        if (xs[i + 1] > xs[i] && prepared.Interval(interval)[0].AtLine(mid) > ArcY(c, mid)) {
            st.Soil[i] = 1;
            soilWidth += xs[i + 1] - xs[i];
            st.SoilAngle += st.Angles[i + 1] - st.Angles[i];
        }
    }
    if (!(soilWidth > 0.0)) return CircleFault::NoSoil;
    return CircleFault::None;
}

// The slices a stretch of soil is cut into: equal steps of the angle, about `target` each.
int SlicesOfStretch(double sweep, double target) {
    return target > 0.0 ? std::max(1, static_cast<int>(std::ceil(sweep / target - 1e-9))) : 1;
}

// A stretch in soil as it is sliced: the index of its left boundary, the angle there,
// the step of its slices and their number, and the interval of vertices it lies in.
struct SoilStretch {
    std::size_t I = 0;
    double A0 = 0.0, Step = 0.0;
    int N = 1;
    std::size_t Interval = 0;
};

// Calls f for each stretch in soil, left to right (about `slices` slices in all), until
// f returns false.
template <class F>
void ForEachSoilStretch(const Stretches& st, const PreparedGround& prepared, int slices, F&& f) {
    const double target = st.SoilAngle / slices;
    std::size_t interval = 0;
    for (std::size_t i = 0; i + 1 < st.Xs.size(); ++i) {
        if (!st.Soil[i]) continue;
        SoilStretch s;
        s.I = i;
        s.A0 = st.Angles[i];
        const double sweep = st.Angles[i + 1] - s.A0;
        s.N = SlicesOfStretch(sweep, target);
        s.Step = sweep / s.N;
        // Every vertex is a boundary: the stretch lies within one interval of them.
        while (interval < prepared.Vertices.size() && prepared.Vertices[interval] <= st.Xs[i]) ++interval;
        s.Interval = interval;
        if (!f(s)) return;
    }
}

// The soil of a slice's column from the arc up to the surface at xm, layer by layer,
// each part split at the water: γ above it, γsat below. Weight per unit width, its
// moment about y = 0, and the layer at the base (−1: the arc lies below the model).
struct Column {
    double W = 0.0, Wy = 0.0;
    int BaseLayer = -1;
};

// Without `WithMoment` Wy is left 0 (the search's factor needs it only for the seismic
// force's lever arm).
// With `layers` only those (PreparedGround::Live), else all.
template <bool WithMoment = true>
[[gnu::always_inline]] inline Column ColumnAt(const PreparedGround& prepared, const PreparedGround::Piece* lines,
                                              double xm, double yTop, double yBase, double yw,
                                              const std::size_t* layers = nullptr, std::size_t count = 0) {
    Column col;
    double top = yTop;
    if (!layers) count = prepared.Layers.size();
    for (std::size_t n = 0; n < count; ++n) {
        const std::size_t li = layers ? layers[n] : n;
        const PreparedGround::LayerData& l = prepared.Layers[li];
        const double bottom = l.HasBottom ? std::min(lines[1 + li].At(xm), top) : -std::numeric_limits<double>::infinity();
        const double partLo = std::max(bottom, yBase);
        if (top > partLo) {
            const double split = std::clamp(yw, partLo, top);
            col.W += l.Gamma * (top - split) + l.GammaBelow * (split - partLo);
            if constexpr (WithMoment)
                col.Wy += l.Gamma * (top - split) * 0.5 * (top + split) +
                          l.GammaBelow * (split - partLo) * 0.5 * (split + partLo);
        }
        if (bottom <= yBase) {
            col.BaseLayer = static_cast<int>(li);
            break;
        }
        top = bottom;
    }
    return col;
}

// The surcharges on [xl, xr]: their load and its moment about the centre (+x sense).
// Loads turn the mass by their own lever arms, not the slice's middle.
void SurchargesOn(const Ground& g, const Circle& c, double xl, double xr, double& q, double& qMoment) {
    for (const Surcharge& s : g.Surcharges) {
        const double from = std::max(s.X1, xl), to = std::min(s.X2, xr);
        if (to > from) {
            q += s.Q * (to - from);
            qMoment += s.Q * (to - from) * (c.Xc - 0.5 * (from + to));
        }
    }
}

// Water against a vertical face at an end of the mass: free water above the surface
// where the arc comes out of it, water in a vertical cut. Hydrostatic from the line
// down to the foot of the face, pushing into the mass: γw·d²/2 at d/3 above the foot.
// Its moment about the centre is (yc − y)·Fx, in the +x sense.
struct EndThrust {
    double X = 0.0;
    int Side = 0;  // −1 the mass's left end, +1 its right end
    double Moment = 0.0;
};

void EndThrusts(const Ground& g, const Circle& c, const Stretches& st, std::vector<EndThrust>& out) {
    out.clear();
    if (g.WaterTable.Kind != WaterKind::Piezometric) return;
    const std::vector<double>& xs = st.Xs;
    for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
        if (!st.Soil[i]) continue;
        const bool startsHere = i == 0 || !st.Soil[i - 1];
        const bool endsHere = i + 2 == xs.size() || !st.Soil[i + 1];
        for (const int side : {-1, 1}) {
            if ((side < 0 && !startsHere) || (side > 0 && !endsHere)) continue;
            const double x = side < 0 ? xs[i] : xs[i + 1];
            const double foot = std::min(ArcY(c, x), g.Surface.At(x));
            const double d = g.WaterTable.Line.At(x) - foot;
            if (!(d > 0.0)) continue;
            const double fx = -side * 0.5 * g.WaterTable.GammaW * d * d;  // into the mass
            out.push_back({x, side, (c.Yc - (foot + d / 3.0)) * fx});
        }
    }
}

int SenseOf(Direction dir, double turning) {
    switch (dir) {
    case Direction::LeftToRight: return 1;
    case Direction::RightToLeft: return -1;
    case Direction::Auto: break;
    }
    return turning >= 0.0 ? 1 : -1;
}

CircleFault SliceCircleOf(const Ground& g, const PreparedGround& prepared, const Circle& c, int slices,
                          SlicedCircle& out) {
    out.Arc = c;
    out.Slices.clear();
    if (!(std::isfinite(c.Xc) && std::isfinite(c.Yc) && std::isfinite(c.R)) || !(c.R >= kMinRadius) || slices < 1)
        return CircleFault::BadCircle;
    thread_local Stretches st;
    if (const CircleFault fault = StretchesOf(g, prepared, c, st); fault != CircleFault::None) return fault;
    const std::vector<double>& xs = st.Xs;

    const bool piezometric = g.WaterTable.Kind == WaterKind::Piezometric;
    // Every line is read left to right, slice after slice.
    const std::vector<double>& tanPhi = prepared.TanPhi;
    double turning = 0.0;  // Σ weight · (xc − x): positive turns the mass toward +x
    bool belowModel = false;
    ForEachSoilStretch(st, prepared, slices, [&](const SoilStretch& stretch) {
        const std::size_t i = stretch.I;
        const double a0 = stretch.A0, step = stretch.Step;
        const int n = stretch.N;
        double left = xs[i];
        const PreparedGround::Piece* lines = prepared.Interval(stretch.Interval);
        for (int k = 0; k < n; ++k) {
            Slice& s = out.Slices.emplace_back();
            s.XLeft = left;
            s.XRight = k + 1 == n ? xs[i + 1] : c.Xc + c.R * std::sin(a0 + step * (k + 1));
            left = s.XRight;
            s.L = c.R * step;  // the arc's own length: equal for the slices of a stretch
            s.B = s.XRight - s.XLeft;
            const double xm = 0.5 * (s.XLeft + s.XRight);
            s.YBase = ArcY(c, xm);
            s.YTop = lines[0].At(xm);
            const double yw = piezometric ? lines[prepared.Lines - 1].At(xm) : -std::numeric_limits<double>::infinity();
            const Column col = ColumnAt(prepared, lines, xm, s.YTop, s.YBase, yw);
            if (col.BaseLayer < 0) {
                belowModel = true;
                return false;
            }
            // Free water standing above the surface weighs on the slice: its pressure on
            // the surface is the weight of the column above it (and the thrusts at the
            // ends of the mass, below). The pore pressure at the base comes from the line
            // as everywhere.
            const double freeWater = piezometric && yw > s.YTop ? g.WaterTable.GammaW * (yw - s.YTop) : 0.0;
            const Layer& base = g.Layers[static_cast<std::size_t>(col.BaseLayer)];
            s.Layer = col.BaseLayer;
            s.C = base.C;
            s.PhiDeg = base.PhiDeg;
            s.TanPhi = tanPhi[static_cast<std::size_t>(col.BaseLayer)];
            s.WWater = freeWater * s.B;
            s.W = col.W * s.B + s.WWater;
            s.H = c.Yc - (col.W > 0.0 ? col.Wy / col.W : 0.5 * (s.YBase + s.YTop));
            switch (g.WaterTable.Kind) {
            case WaterKind::None: s.U = 0.0; break;
            case WaterKind::Piezometric: s.U = g.WaterTable.GammaW * std::max(0.0, yw - s.YBase); break;
            case WaterKind::Ru: s.U = g.WaterTable.Ru * col.W; break;
            }
            SurchargesOn(g, c, s.XLeft, s.XRight, s.Q, s.QSin);
            turning += s.W * (c.Xc - xm) + s.QSin;
        }
        return true;
    });
    if (belowModel) return CircleFault::BelowModel;
    // A line load lies on a boundary and belongs to the first slice that holds its x.
    for (const LineLoad& p : g.LineLoads) {
        for (Slice& s : out.Slices) {
            if (p.X >= s.XLeft && p.X <= s.XRight) {
                s.Q += p.P;
                s.QSin += p.P * (c.Xc - p.X);
                turning += p.P * (c.Xc - p.X);
                break;
            }
        }
    }

    // The water's thrusts at the ends of the mass, each on the slice at its end; in the
    // direction of sliding below.
    thread_local std::vector<EndThrust> ends;
    thread_local std::vector<std::pair<std::size_t, double>> thrusts;  // slice, moment (+x sense)
    EndThrusts(g, c, st, ends);
    thrusts.clear();
    for (const EndThrust& e : ends) {
        std::size_t k = 0;
        for (std::size_t n = 0; n < out.Slices.size(); ++n)
            if (e.Side < 0 ? out.Slices[n].XLeft == e.X : out.Slices[n].XRight == e.X) k = n;
        thrusts.emplace_back(k, e.Moment);
        turning += e.Moment;
    }

    out.Sense = SenseOf(g.Dir, turning);
    for (const auto& [k, moment] : thrusts) out.Slices[k].ThrustSin += out.Sense * moment / c.R;
    if (st.LeftIn && out.Sense < 0) return CircleFault::LeftEndInGround;
    if (st.RightIn && out.Sense > 0) return CircleFault::RightEndInGround;
    const double invR = 1.0 / c.R;
    for (Slice& s : out.Slices) {
        const double xm = 0.5 * (s.XLeft + s.XRight);
        s.SinA = std::clamp(out.Sense * (c.Xc - xm) * invR, -1.0, 1.0);
        s.CosA = (c.Yc - s.YBase) * invR;
        s.QSin *= out.Sense * invR;
    }
    return CircleFault::None;
}

// Over a stretch of a ground without a water line, the column above the arc is a
// polynomial in t = x − x0 where every running lowest line (the surface, the bottoms of
// the layers above the base) is one line all along the stretch: the arc crosses no line
// inside a stretch, so the layer at the base is one too. The search's factor then reads
// W = W0 + W1·t − γb·yBase and Wy = M0 + M1·t + M2·t² − γb·yBase²/2 instead of walking
// the layers slice by slice.
struct StretchColumn {
    double W0 = 0.0, W1 = 0.0, M0 = 0.0, M1 = 0.0, M2 = 0.0, GammaBase = 0.0;
    int BaseLayer = -1;
};

bool StretchColumnOf(const PreparedGround& prepared, const PreparedGround::Piece* lines, const std::size_t* live,
                     std::size_t liveCount, double x0, double x1, double yBaseMid, StretchColumn& out) {
    const double xMid = 0.5 * (x0 + x1);
    // The line that is lowest so far (index into `lines`) at the middle, checked to be so
    // at both ends: the lowest of straight lines is then that line all along.
    std::size_t lowest = 0;
    double lowMid = lines[0].At(xMid), low0 = lines[0].At(x0), low1 = lines[0].At(x1);
    if (!(lowMid > yBaseMid)) return false;
    out = StretchColumn{};
    double v = low0, sl = lines[0].Slope;  // the running lowest line at x0 and its slope
    for (std::size_t n = 0; n < liveCount; ++n) {
        const std::size_t li = live[n];
        const PreparedGround::LayerData& l = prepared.Layers[li];
        if (!l.HasBottom) {
            out.BaseLayer = static_cast<int>(li);
            break;
        }
        const PreparedGround::Piece& bottom = lines[1 + li];
        const double atMid = bottom.At(xMid), at0 = bottom.At(x0), at1 = bottom.At(x1);
        if (atMid < lowMid) lowest = 1 + li;
        lowMid = std::min(atMid, lowMid);
        low0 = std::min(at0, low0);
        low1 = std::min(at1, low1);
        // Two lines that meet all along (a layer's bottom drawn on the surface) agree to
        // their last bits only: the sliver between them weighs nothing.
        const PreparedGround::Piece& line = lines[lowest];
        const auto near = [](double a, double b) { return std::abs(a - b) <= 1e-12 * std::max(1.0, std::abs(b)); };
        if (!near(line.At(x0), low0) || !near(line.At(x1), low1)) return false;
        if (lowMid <= yBaseMid) {
            out.BaseLayer = static_cast<int>(li);
            break;
        }
        // A whole layer between the lowest line before it (v, sl) and its own lowest.
        const double v1 = line.At(x0), sl1 = line.Slope;
        out.W0 += l.Gamma * (v - v1);
        out.W1 += l.Gamma * (sl - sl1);
        out.M0 += l.Gamma * 0.5 * (v * v - v1 * v1);
        out.M1 += l.Gamma * (v * sl - v1 * sl1);
        out.M2 += l.Gamma * 0.5 * (sl * sl - sl1 * sl1);
        v = v1;
        sl = sl1;
    }
    if (out.BaseLayer < 0) return false;
    // The base's layer from the lowest line above it down to the arc.
    const double g = prepared.Layers[static_cast<std::size_t>(out.BaseLayer)].Gamma;
    out.GammaBase = g;
    out.W0 += g * v;
    out.W1 += g * sl;
    out.M0 += g * 0.5 * v * v;
    out.M1 += g * v * sl;
    out.M2 += g * 0.5 * sl * sl;
    return true;
}

// sin and cos of a slice's step of angle: by their series where it is small (to 0.1 rad
// the first terms left out are below 1e-17 of the value), else by the library.
void SinCosOfStep(double x, double& sinX, double& cosX) {
    if (std::abs(x) <= 0.1) {
        const double x2 = x * x;
        sinX = x * (1.0 + x2 * (-1.0 / 6.0 + x2 * (1.0 / 120.0 + x2 * (-1.0 / 5040.0 + x2 * (1.0 / 362880.0)))));
        cosX = 1.0 + x2 * (-0.5 + x2 * (1.0 / 24.0 + x2 * (-1.0 / 720.0 + x2 * (1.0 / 40320.0 + x2 * (-1.0 / 3628800.0)))));
        return;
    }
    sinX = std::sin(x);
    cosX = std::cos(x);
}

// The modified Fellenius factor of a circle for the search to rank circles by (+∞ where
// it has none): the slices SliceCircle cuts, summed as SafetyFactor sums them as they are
// cut, without keeping them. The edges of the slices of a stretch come by turning the
// previous edge through the stretch's step rather than from a sine each, and 1/R is
// multiplied rather than divided: the factor differs from SafetyFactor's in its last few
// bits only (relatively about 1e-14). The critical circle is sliced and computed again in
// full, so that what is reported is SafetyFactor's.
double QuickFellenius(const Ground& g, const PreparedGround& prepared, const Circle& c, int slices) {
    constexpr double kNone = std::numeric_limits<double>::infinity();
    if (!(std::isfinite(c.Xc) && std::isfinite(c.Yc) && std::isfinite(c.R)) || !(c.R >= kMinRadius) || slices < 1)
        return kNone;
    thread_local Stretches st;
    if (StretchesOf(g, prepared, c, st) != CircleFault::None) return kNone;
    // A direction given: a circle buried at its toe has no factor whatever its slices,
    // and only that sense's resistance is summed (0: the sense follows from the sums).
    const int givenSense = g.Dir == Direction::LeftToRight ? 1 : g.Dir == Direction::RightToLeft ? -1 : 0;
    if ((st.LeftIn && givenSense < 0) || (st.RightIn && givenSense > 0)) return kNone;
    const std::vector<double>& xs = st.Xs;
    const bool piezometric = g.WaterTable.Kind == WaterKind::Piezometric;
    const double kh = g.Kh;
    const bool seismicCase = kh != 0.0;
    const double invR = 1.0 / c.R;
    thread_local std::vector<char> lineLoadTaken;
    lineLoadTaken.assign(g.LineLoads.size(), 0);

    // The sums for either sense of movement (the seismic term of the normal force turns
    // with it), and what does not depend on it.
    double turning = 0.0;
    double drivingSensed = 0.0;  // Σ W·sin α + QSin at sense +1
    double drivingSeismic = 0.0; // Σ kh·W·h/R
    double drivingScale = 0.0;
    double resistingPlus = 0.0, resistingMinus = 0.0;
    bool belowModel = false;
    ForEachSoilStretch(st, prepared, slices, [&](const SoilStretch& stretch) {
        const std::size_t i = stretch.I;
        const double step = stretch.Step;
        const int n = stretch.N;
        const std::size_t stretchInterval = stretch.Interval;
        const double len = c.R * step;
        // The edge's position on the circle, turned through `step` slice after slice.
        double sinE = std::clamp((xs[i] - c.Xc) * invR, -1.0, 1.0);
        double cosE = std::sqrt(std::max(0.0, (1.0 - sinE) * (1.0 + sinE)));
        double sinStep = 0.0, cosStep = 1.0;
        if (n > 1) SinCosOfStep(step, sinStep, cosStep);
        double left = xs[i];
        const PreparedGround::Piece* lines = prepared.Interval(stretchInterval);
        const std::size_t* live = prepared.Live.data() + prepared.LiveFrom[stretchInterval];
        const std::size_t liveCount = prepared.LiveFrom[stretchInterval + 1] - prepared.LiveFrom[stretchInterval];
        const double x0 = xs[i];
        StretchColumn sc;
        const bool polynomial =
            !piezometric && StretchColumnOf(prepared, lines, live, liveCount, x0, xs[i + 1], ArcY(c, 0.5 * (x0 + xs[i + 1])), sc);
        for (int k = 0; k < n; ++k) {
            double right = xs[i + 1];
            if (k + 1 < n) {
                const double s1 = sinE * cosStep + cosE * sinStep;
                cosE = cosE * cosStep - sinE * sinStep;
                sinE = s1;
                right = c.Xc + c.R * sinE;
            }
            const double b = right - left;
            const double xm = 0.5 * (left + right);
            const double yBase = ArcY(c, xm);
            const double yTop = lines[0].At(xm);
            const double yw = piezometric ? lines[prepared.Lines - 1].At(xm) : -std::numeric_limits<double>::infinity();
            // Where the arc is not below the surface (at a stretch's end, by rounding)
            // the base's layer is the first one: every layer is read.
            const std::size_t* layers = yBase < yTop ? live : nullptr;
            Column col;
            if (polynomial && layers) {
                const double t = xm - x0;
                col.W = sc.W0 + sc.W1 * t - sc.GammaBase * yBase;
                if (seismicCase) col.Wy = sc.M0 + (sc.M1 + sc.M2 * t) * t - 0.5 * sc.GammaBase * yBase * yBase;
                col.BaseLayer = sc.BaseLayer;
            } else {
                col = seismicCase ? ColumnAt<true>(prepared, lines, xm, yTop, yBase, yw, layers, liveCount)
                                  : ColumnAt<false>(prepared, lines, xm, yTop, yBase, yw, layers, liveCount);
            }
            if (col.BaseLayer < 0) {
                belowModel = true;
                return false;
            }
            const double wWater = piezometric && yw > yTop ? g.WaterTable.GammaW * (yw - yTop) * b : 0.0;
            const double w = col.W * b + wWater;
            const double soil = w - wWater;
            double u = 0.0;
            switch (g.WaterTable.Kind) {
            case WaterKind::None: break;
            case WaterKind::Piezometric: u = g.WaterTable.GammaW * std::max(0.0, yw - yBase); break;
            case WaterKind::Ru: u = g.WaterTable.Ru * col.W; break;
            }
            double q = 0.0, qMoment = 0.0;
            SurchargesOn(g, c, left, right, q, qMoment);
            for (std::size_t p = 0; p < g.LineLoads.size(); ++p) {
                const LineLoad& load = g.LineLoads[p];
                if (!lineLoadTaken[p] && load.X >= left && load.X <= right) {
                    lineLoadTaken[p] = 1;
                    q += load.P;
                    qMoment += load.P * (c.Xc - load.X);
                }
            }
            turning += w * (c.Xc - xm) + qMoment;
            const double sinA = std::clamp((c.Xc - xm) * invR, -1.0, 1.0);  // at sense +1
            const double cosA = (c.Yc - yBase) * invR;
            // kh·W·h/R with h = yc − Wy/W, the soil's weight W = w·b: kh·b·(w·yc − Wy)/R
            // (nil without soil, as there W·h is).
            const double seismic = seismicCase ? kh * b * (col.W * c.Yc - col.Wy) * invR : 0.0;
            drivingSensed += w * sinA + qMoment * invR;
            drivingSeismic += seismic;
            drivingScale += std::abs(w * sinA) + std::abs(qMoment * invR) + std::abs(seismic);
            const Layer& base = g.Layers[static_cast<std::size_t>(col.BaseLayer)];
            const double tanPhi = prepared.TanPhi[static_cast<std::size_t>(col.BaseLayer)];
            const double normal = (w + q - u * b) * cosA;
            const double turned = kh * soil * sinA;
            if (givenSense >= 0) resistingPlus += base.C * len + std::max(0.0, normal - turned) * tanPhi;
            if (givenSense <= 0) resistingMinus += base.C * len + std::max(0.0, normal + turned) * tanPhi;
            left = right;
        }
        return true;
    });
    if (belowModel) return kNone;
    thread_local std::vector<EndThrust> ends;
    EndThrusts(g, c, st, ends);
    double thrustMoment = 0.0;
    for (const EndThrust& e : ends) {
        turning += e.Moment;
        thrustMoment += e.Moment;
        drivingScale += std::abs(e.Moment * invR);
    }
    const int sense = SenseOf(g.Dir, turning);
    if ((st.LeftIn && sense < 0) || (st.RightIn && sense > 0)) return kNone;
    const double driving = sense * (drivingSensed + thrustMoment * invR) + drivingSeismic;
    if (!(driving > 1e-9 * drivingScale)) return kNone;
    const double fs = (sense > 0 ? resistingPlus : resistingMinus) / driving;
    if (!std::isfinite(fs) || fs < 0.0) return kNone;
    return fs;
}

// Bishop's factor m_α = cos α + sin α·tan φ / F shrinks on a steep exit (α < 0) where
// friction acts: the normal force it divides grows without bound and turns negative past
// zero. m_α is kept at least this fraction of cos α, the value it has without friction:
// a capped slice has less resistance than any smaller m_α would give it. Where the base
// rises (α ≥ 0), or without friction, m_α ≥ cos α and the cap never acts.
constexpr double kMinMAlphaRatio = 0.2;

double MAlpha(double cosA, double sinTanPhi, double f) {
    return std::max(kMinMAlphaRatio * cosA, cosA + sinTanPhi / f);
}

}  // namespace

SafetyResult SafetyFactor(const Ground& g, const SlicedCircle& sc, Method method, bool withForces) {
    SafetyResult r;
    const double kh = g.Kh;
    const double R = sc.Arc.R;
    double driving = 0.0;
    double drivingScale = 0.0;  // Σ|term|: a sum that cancels to rounding is no moment
    double fellenius = 0.0;
    for (const Slice& s : sc.Slices) {
        const double sinA = s.SinA, cosA = s.CosA;
        const double wt = s.W + s.Q;
        const double soil = s.W - s.WWater;  // the seismic force acts on the soil only
        drivingScale += std::abs(s.W * sinA) + std::abs(s.QSin) + std::abs(s.ThrustSin) + std::abs(kh * soil * s.H / R);
        // Modified Fellenius, the form of the road earthwork guidelines (日本道路協会「道路土工
        // 盛土工指針」平成22年度版, 円弧すべり面法):
        //   Fs = Σ[c·l + {(W − u·b)·cos α − kh·W·sin α}·tan φ] / Σ[W·sin α + kh·W·h/R]
        // u·b, the pore pressure on the base's horizontal projection, is what it modifies:
        // the ordinary method's u·l over-counts it on a steep base.
        // W is the slice's weight with the loads on it, each turning the mass by its own
        // lever arm (W·sin α for the soil, QSin for the loads); the seismic force kh·W acts
        // on the soil's own weight at its centroid, h below the centre.
        driving += s.W * sinA + s.QSin + s.ThrustSin + kh * soil * s.H / R;
        // A base cannot pull: where the pore pressure (or the seismic term) leaves the
        // effective normal force negative, its friction is nil, not a negative resistance.
        const double n = (wt - s.U * s.B) * cosA - kh * soil * sinA;
        fellenius += s.C * s.L + std::max(0.0, n) * s.TanPhi;
    }
    if (!(driving > 1e-9 * drivingScale)) {
        r.Fault = CircleFault::NoDrivingMoment;
        return r;
    }
    double fs = fellenius / driving;
    if (method == Method::Bishop) {
        // Simplified Bishop (Bishop, A.W. 1955, The use of the slip circle in the stability
        // analysis of slopes, Géotechnique 5(1)): the side forces horizontal, so each slice's
        // normal force follows from its vertical equilibrium, in which the horizontal seismic
        // force has no part; kh enters through its moment about the centre only.
        //   F = Σ[{c·b + (W − u·b)·tan φ} / m_α] / Σ[W·sin α + kh·W·h/R],
        //   m_α = cos α + sin α·tan φ / F
        thread_local std::vector<double> numer, cosA, sinTan;
        const std::size_t count = sc.Slices.size();
        numer.resize(count);
        cosA.resize(count);
        sinTan.resize(count);
        for (std::size_t i = 0; i < count; ++i) {
            const Slice& s = sc.Slices[i];
            // The effective weight W − u·b cannot be negative (Fellenius' N ≥ 0 likewise).
            numer[i] = s.C * s.L * s.CosA + std::max(0.0, s.W + s.Q - s.U * s.B) * s.TanPhi;
            cosA[i] = s.CosA;
            sinTan[i] = s.SinA * s.TanPhi;
        }
        // Newton's method on F = R(F)/D, R(F) = Σ numer/m_α(F), from the Fellenius value:
        // it settles in three or four steps where the plain substitution F ← R(F)/D takes
        // eight or more, and its last step leaves an error of the order of the square of
        // the change. Where its step is not usable (a vanishing slope of F − R(F)/D, or a
        // value that is not positive) the plain substitution is taken instead.
        double f = fs > 0.0 ? fs : 1.0;
        bool settled = false;
        for (int it = 1; it <= 500; ++it) {
            double resisting = 0.0, slope = 0.0;
            const double inv = 1.0 / f;
            for (std::size_t i = 0; i < count; ++i) {
                const double m = cosA[i] + sinTan[i] * inv;
                const double floor = kMinMAlphaRatio * cosA[i];
                if (m > floor) {
                    const double invM = 1.0 / m;
                    const double q = numer[i] * invM;
                    resisting += q;
                    slope += q * invM * sinTan[i];  // d(numer/m)/dF · F²
                } else {
                    resisting += numer[i] / floor;
                }
            }
            const double next0 = resisting / driving;
            const double dg = slope * inv * inv / driving;
            double next = next0;
            if (dg < 1.0 - 1e-9) {
                const double newton = f - (next0 - f) / (dg - 1.0);
                if (std::isfinite(newton) && newton > 0.0) next = newton;
            }
            r.Iterations = it;
            if (!std::isfinite(next) || !(next > 0.0)) break;
            const bool done = std::abs(next - f) <= 1e-6 * next;
            f = next;
            if (done) {
                settled = true;
                break;
            }
        }
        if (!settled) {
            r.Fault = CircleFault::NotComputable;
            return r;
        }
        fs = f;
    }
    // A factor below zero or not finite is no result: it is never reported as one.
    if (!std::isfinite(fs) || fs < 0.0) {
        r.Fault = CircleFault::NotComputable;
        return r;
    }
    r.Fs = fs;
    if (withForces) {
        r.Forces.reserve(sc.Slices.size());
        for (const Slice& s : sc.Slices) {
            const double sinA = s.SinA, cosA = s.CosA;
            const double tanPhi = s.TanPhi;
            const double wt = s.W + s.Q;
            SliceForces f;
            const double soil = s.W - s.WWater;
            f.Driving = s.W * sinA + s.QSin + s.ThrustSin + kh * soil * s.H / R;
            if (method == Method::Fellenius) {
                f.N = (wt - s.U * s.B) * cosA - kh * soil * sinA;
                f.NegativeN = f.N < 0.0;
                f.Resisting = s.C * s.L + std::max(0.0, f.N) * tanPhi;
            } else {
                const double m = MAlpha(cosA, sinA * tanPhi, fs);
                const double effective = wt - s.U * s.B;
                f.NegativeN = effective < 0.0;
                f.N = (effective - s.C * s.L * sinA / fs) / m;
                f.Resisting = (s.C * s.L * cosA + std::max(0.0, effective) * tanPhi) / m;
            }
            r.Forces.push_back(f);
        }
    }
    return r;
}

double SearchFellenius(const Ground& g, const Circle& c, int slices) { return QuickFellenius(g, Prepare(g), c, slices); }

CircleResult AnalyseCircle(const Ground& g, const Circle& c, Method method, int slices) {
    CircleResult r;
    r.Fault = SliceCircle(g, c, slices, r.Sliced);
    if (r.Fault != CircleFault::None) return r;
    r.Safety = SafetyFactor(g, r.Sliced, method, true);
    r.Fault = r.Safety.Fault;
    return r;
}

namespace {

struct Extent {
    double X0, X1, YMin, YMax, Scale;
};

Extent GroundExtent(const Ground& g) {
    const auto& p = g.Surface.Points();
    Extent e{p.front().x, p.back().x, p.front().y, p.front().y, 0.0};
    for (const Point& q : p) {
        e.YMin = std::min(e.YMin, q.y);
        e.YMax = std::max(e.YMax, q.y);
    }
    // The height of the relief sets the size of the region; a level ground uses a
    // quarter of its length, and at least a metre.
    e.Scale = std::max({e.YMax - e.YMin, 0.25 * (e.X1 - e.X0), 1.0});
    return e;
}

double DistanceToSurface(const Polyline& surface, double x, double y, double lo, double hi) {
    double best = std::numeric_limits<double>::infinity();
    ForEachSegment(surface, lo, hi, [&](const Point& a, const Point& b) {
        const double dx = b.x - a.x, dy = b.y - a.y;
        const double len2 = dx * dx + dy * dy;
        double t = len2 > 0.0 ? ((x - a.x) * dx + (y - a.y) * dy) / len2 : 0.0;
        t = std::clamp(t, 0.0, 1.0);
        best = std::min(best, std::hypot(x - (a.x + t * dx), y - (a.y + t * dy)));
    });
    return best;
}

}  // namespace

SearchRegion ResolveSearchRegion(const Ground& g) {
    const Extent e = GroundExtent(g);
    const SearchSettings& s = g.Search;
    SearchRegion r;
    // Critical circles of a slope have their centres above it, within about twice its
    // height; the default grid covers the ground's length and that height.
    r.XcFrom = s.XcFrom.value_or(e.X0);
    r.XcTo = s.XcTo.value_or(e.X1);
    r.YcFrom = s.YcFrom.value_or(e.YMax + 0.1 * e.Scale);
    r.YcTo = s.YcTo.value_or(e.YMax + 2.0 * e.Scale);
    r.Nx = s.Nx;
    r.Ny = s.Ny;
    r.Nr = s.Nr;
    r.Refine = s.Refine;
    r.RFrom = s.RFrom;
    r.RTo = s.RTo;
    // Default radii reach one scale below the lowest ground, or the bottom of the lowest
    // layer where it has one (deeper circles leave the model).
    r.DeepestY = e.YMin - e.Scale;
    const Layer& last = g.Layers.back();
    if (last.Bottom) {
        double lowest = std::numeric_limits<double>::infinity();
        for (const Point& p : last.Bottom->Points()) lowest = std::min(lowest, p.y);
        r.DeepestY = std::min(lowest, e.YMin);
    }
    return r;
}

void DefaultRadii(const Ground& g, const SearchRegion& region, double xc, double yc, double& rFrom, double& rTo) {
    const Extent e = GroundExtent(g);
    const double reach = std::max(yc - region.DeepestY, 0.0) + (e.X1 - e.X0);
    rFrom = DistanceToSurface(g.Surface, xc, yc, xc - reach, xc + reach);
    rTo = yc - region.DeepestY;
}

namespace {

double Step(double from, double to, int n) { return n > 1 ? (to - from) / (n - 1) : 0.0; }

// The least of f(0) … f(n − 1) (+∞ where a circle has no factor), by golden-section search
// over the index: over a centre's radii Fs falls to one least value and rises after it,
// so each step keeps the part that holds it, and a handful of circles take the place of
// all. Where both probes have no factor the part between them says nothing of where the
// least lies, and all that is left is computed. Returns the index (−1: none has a factor).
template <class F>
std::pair<int, double> LeastOver(int n, F&& f) {
    constexpr double kInf = std::numeric_limits<double>::infinity();
    constexpr double kInvPhi = 0.6180339887498949;
    std::vector<double> memo(static_cast<std::size_t>(std::max(n, 0)), std::numeric_limits<double>::quiet_NaN());
    const auto at = [&](int k) {
        double& v = memo[static_cast<std::size_t>(k)];
        if (std::isnan(v)) v = f(k);
        return v;
    };
    int a = 0, b = n - 1;
    // Most often the least is the first circle (under a wall, the one passing just under
    // the base): where the second is no lower, the rest rise from it.
    if (n > 4) {
        const double f0 = at(0), f1 = at(1);
        if (f0 < kInf && f0 <= f1) return {0, f0};
        if (f0 < kInf || f1 < kInf) a = 1;
    }
    while (b - a > 3) {
        const int span = b - a;
        int c = b - static_cast<int>(std::lround(span * kInvPhi));
        int d = a + static_cast<int>(std::lround(span * kInvPhi));
        if (c >= d) d = c + 1;
        const double fc = at(c), fd = at(d);
        if (fc == kInf && fd == kInf) break;
        if (fc <= fd)
            b = d;
        else
            a = c;
    }
    int best = -1;
    double least = kInf;
    for (int k = a; k <= b; ++k)
        if (const double v = at(k); v < least) {
            least = v;
            best = k;
        }
    return {best, least};
}

}  // namespace

const char* RegionEdgeKey(RegionEdge edge) {
    switch (edge) {
    case RegionEdge::XcFrom: return "xc_from";
    case RegionEdge::XcTo: return "xc_to";
    case RegionEdge::YcFrom: return "yc_from";
    case RegionEdge::YcTo: return "yc_to";
    }
    return "";
}

const char* RegionEdgeCaption(RegionEdge edge) {
    switch (edge) {
    case RegionEdge::XcFrom: return "中心 x の始点";
    case RegionEdge::XcTo: return "中心 x の終点";
    case RegionEdge::YcFrom: return "中心 y の始点";
    case RegionEdge::YcTo: return "中心 y の終点";
    }
    return "";
}

namespace {

SearchResult SearchRegionOnce(const Ground& g, const SearchRegion& region, Method method, int slices);

// The edge of the region the centre lies on, if any (x before y, the start before the end).
std::optional<RegionEdge> EdgeOf(const SearchRegion& r, const Circle& c) {
    const double tx = 1e-9 * std::max({1.0, std::abs(r.XcFrom), std::abs(r.XcTo)});
    const double ty = 1e-9 * std::max({1.0, std::abs(r.YcFrom), std::abs(r.YcTo)});
    if (r.XcTo > r.XcFrom) {
        if (c.Xc <= r.XcFrom + tx) return RegionEdge::XcFrom;
        if (c.Xc >= r.XcTo - tx) return RegionEdge::XcTo;
    }
    if (r.YcTo > r.YcFrom) {
        if (c.Yc <= r.YcFrom + ty) return RegionEdge::YcFrom;
        if (c.Yc >= r.YcTo - ty) return RegionEdge::YcTo;
    }
    return std::nullopt;
}

}  // namespace

SearchResult SearchCritical(const Ground& g, Method method, int slices) {
    SearchRegion region = ResolveSearchRegion(g);
    SearchResult out = SearchRegionOnce(g, region, method, slices);
    long tried = out.CirclesTried, skipped = out.CirclesSkipped;
    std::vector<RegionExtension> extensions;
    while (out.Found) {
        const std::optional<RegionEdge> edge = EdgeOf(region, out.Critical.Sliced.Arc);
        out.OnEdge = edge.has_value();
        if (!edge || static_cast<int>(extensions.size()) >= kMaxRegionExtensions) break;
        // A minimum on the edge may lie beyond it: move that edge out by half the extent
        // (a region of no extent on that axis by a metre) and search the whole again.
        SearchRegion wider = region;
        const double halfX = std::max(0.5 * (region.XcTo - region.XcFrom), 1.0);
        const double halfY = std::max(0.5 * (region.YcTo - region.YcFrom), 1.0);
        RegionExtension e{*edge, 0.0, 0.0};
        switch (*edge) {
        case RegionEdge::XcFrom: e.From = region.XcFrom; wider.XcFrom = e.To = std::max(region.XcFrom - halfX, -1e6); break;
        case RegionEdge::XcTo: e.From = region.XcTo; wider.XcTo = e.To = std::min(region.XcTo + halfX, 1e6); break;
        case RegionEdge::YcFrom: e.From = region.YcFrom; wider.YcFrom = e.To = std::max(region.YcFrom - halfY, -1e6); break;
        case RegionEdge::YcTo: e.From = region.YcTo; wider.YcTo = e.To = std::min(region.YcTo + halfY, 1e6); break;
        }
        if (e.To == e.From) break;
        SearchResult again = SearchRegionOnce(g, wider, method, slices);
        tried += again.CirclesTried;
        skipped += again.CirclesSkipped;
        // Where the wider region finds nothing lower, the minimum lies on the edge itself
        // (beyond it the circles have no factor or a higher one): the search before stands.
        e.Lowered = again.Found && again.Critical.Safety.Fs < out.Critical.Safety.Fs;
        extensions.push_back(e);
        if (!e.Lowered) {
            out.OnEdge = true;
            break;
        }
        out = std::move(again);
        region = wider;
    }
    out.Extensions = std::move(extensions);
    out.CirclesTried = tried;
    out.CirclesSkipped = skipped;
    return out;
}

namespace {

SearchResult SearchRegionOnce(const Ground& g, const SearchRegion& region, Method method, int slices) {
    SearchResult out;
    out.Region = region;
    const SearchRegion& rg = out.Region;
    SlicedCircle work;
    const PreparedGround prepared = Prepare(g);
    constexpr double kNone = std::numeric_limits<double>::infinity();
    // The safety factor of a circle, or kNone when it has none.
    const auto beneath = [&](const Circle& c) {
        if (!g.Search.Beneath) return true;
        // The lower half of a circle is convex: at or below a level at both ends of a
        // span, it is so all along it.
        const auto under = [&](const SearchSettings::Span& s) {
            for (const double x : {s.X1, s.X2}) {
                const double d = c.R * c.R - (x - c.Xc) * (x - c.Xc);
                if (!(d > 0.0) || c.Yc - std::sqrt(d) > s.Y) return false;
            }
            return true;
        };
        if (!under(*g.Search.Beneath)) return false;
        for (const SearchSettings::Span& s : g.Search.BeneathToo)
            if (!under(s)) return false;
        return true;
    };
    const auto tryCircle = [&](const Circle& c) {
        if (!beneath(c)) return kNone;
        ++out.CirclesTried;
        if (method == Method::Fellenius) {
            const double fs = QuickFellenius(g, prepared, c, slices);
            if (!(fs < kNone)) ++out.CirclesSkipped;
            return fs;
        }
        if (SliceCircleOf(g, prepared, c, slices, work) != CircleFault::None) {
            ++out.CirclesSkipped;
            return kNone;
        }
        const SafetyResult s = SafetyFactor(g, work, method, false);
        if (s.Fault != CircleFault::None) {
            ++out.CirclesSkipped;
            return kNone;
        }
        return s.Fs;
    };

    // The grid; for each centre the best of its radii.
    struct Start {
        double Fs;
        Circle C;
        int I, J;
        int Through;  // the point the circle passes through, or −1
    };
    const std::vector<Point>& through = g.Search.Through;
    std::vector<Start> centres;
    std::vector<double> radii;
    const bool exhaustive = g.Search.Exhaustive;
    const double dx = Step(rg.XcFrom, rg.XcTo, rg.Nx);
    const double dy = Step(rg.YcFrom, rg.YcTo, rg.Ny);
    double dr = 0.0;
    out.CentreFs.assign(static_cast<std::size_t>(std::max(rg.Nx, 0)) * static_cast<std::size_t>(std::max(rg.Ny, 0)),
                        kNone);
    for (int i = 0; i < rg.Nx; ++i) {
        const double xc = rg.Nx > 1 ? rg.XcFrom + dx * i : rg.XcFrom;
        for (int j = 0; j < rg.Ny; ++j) {
            const double yc = rg.Ny > 1 ? rg.YcFrom + dy * j : rg.YcFrom;
            Start here{kNone, {}, i, j, -1};
            const auto consider = [&](const Circle& c, int point) {
                const double fs = tryCircle(c);
                if (fs < here.Fs) here = {fs, c, i, j, point};
            };
            if (!through.empty()) {
                for (std::size_t p = 0; p < through.size(); ++p)
                    consider({xc, yc, std::hypot(xc - through[p].x, yc - through[p].y)}, static_cast<int>(p));
            } else {
                radii.clear();
                if (rg.RFrom && rg.RTo) {
                    const double step = Step(*rg.RFrom, *rg.RTo, rg.Nr);
                    dr = std::max(dr, step);
                    for (int k = 0; k < rg.Nr; ++k) radii.push_back(*rg.RFrom + step * k);
                } else {
                    double r0 = 0.0, r1 = 0.0;
                    DefaultRadii(g, rg, xc, yc, r0, r1);
                    if (r1 > r0) {
                        const double step = (r1 - r0) / rg.Nr;
                        dr = std::max(dr, step);
                        for (int k = 1; k <= rg.Nr; ++k) radii.push_back(r0 + step * k);
                    }
                }
                if (exhaustive) {
                    for (const double r : radii) consider({xc, yc, r}, -1);
                } else {
                    // Circles not under the base are not tried at all; of the rest, the
                    // least by golden-section search over the radii.
                    std::erase_if(radii, [&](double r) { return !beneath(Circle{xc, yc, r}); });
                    const auto [k, fs] = LeastOver(static_cast<int>(radii.size()),
                                                   [&](int n) { return tryCircle({xc, yc, radii[static_cast<std::size_t>(n)]}); });
                    if (k >= 0 && fs < here.Fs) here = {fs, {xc, yc, radii[static_cast<std::size_t>(k)]}, i, j, -1};
                }
            }
            out.CentreFs[static_cast<std::size_t>(i) * static_cast<std::size_t>(rg.Ny) + static_cast<std::size_t>(j)] =
                here.Fs;
            if (here.Fs < kNone) centres.push_back(here);
        }
    }
    if (centres.empty()) return out;

    // A slope can have more than one valley of Fs over the centres: the finer grids start
    // from the best centre and from the next two best that are not its neighbours.
    std::stable_sort(centres.begin(), centres.end(), [](const Start& a, const Start& b) { return a.Fs < b.Fs; });
    std::vector<Start> starts;
    for (const Start& c : centres) {
        if (starts.size() == 3) break;
        bool apart = true;
        for (const Start& s : starts) apart = apart && (std::abs(c.I - s.I) > 1 || std::abs(c.J - s.J) > 1);
        if (apart) starts.push_back(c);
    }

    // Finer grids about each start, the centre kept within the region. A round's grid at
    // half the step holds every other circle of the round before wherever the best circle
    // stayed or moved to one of its points: those are not computed again.
    struct CircleKey {
        std::size_t operator()(const Circle& c) const {
            std::size_t h = std::hash<double>{}(c.Xc);
            h = h * 1000003u ^ std::hash<double>{}(c.Yc);
            return h * 1000003u ^ std::hash<double>{}(c.R);
        }
    };
    struct SameCircle {
        bool operator()(const Circle& a, const Circle& b) const { return a.Xc == b.Xc && a.Yc == b.Yc && a.R == b.R; }
    };
    std::unordered_map<Circle, double, CircleKey, SameCircle> refined;
    const auto refineCircle = [&](const Circle& c) {
        if (exhaustive) return tryCircle(c);
        const auto [it, fresh] = refined.try_emplace(c, kNone);
        if (fresh) it->second = tryCircle(c);
        return it->second;
    };
    const Extent e = GroundExtent(g);
    Circle best = starts.front().C;
    double bestFs = starts.front().Fs;
    for (const Start& start : starts) {
        Circle local = start.C;
        double localFs = start.Fs;
        double sx = dx > 0.0 ? dx : 0.05 * e.Scale;
        double sy = dy > 0.0 ? dy : 0.05 * e.Scale;
        double sr = dr > 0.0 ? dr : 0.05 * e.Scale;
        for (int round = 0; round < rg.Refine; ++round) {
            sx *= 0.5;
            sy *= 0.5;
            sr *= 0.5;
            const Circle centre = local;
            if (!exhaustive && start.Through < 0) {
                // Each centre of the 5 × 5 grid takes the least of its five radii by the
                // same search as the grid's, among the circles under the base.
                const double centreFs = localFs;
                std::vector<Circle> column;
                for (int i = -2; i <= 2; ++i)
                    for (int j = -2; j <= 2; ++j) {
                        column.clear();
                        for (int k = -2; k <= 2; ++k) {
                            const Circle c{centre.Xc + sx * i, centre.Yc + sy * j, centre.R + sr * k};
                            if (c.Xc < rg.XcFrom || c.Xc > rg.XcTo || c.Yc < rg.YcFrom || c.Yc > rg.YcTo) continue;
                            if (rg.RFrom && rg.RTo && (c.R < *rg.RFrom || c.R > *rg.RTo)) continue;
                            if (!beneath(c)) continue;
                            column.push_back(c);
                        }
                        const bool middle = i == 0 && j == 0;
                        const auto [n, fs] = LeastOver(static_cast<int>(column.size()), [&](int m) {
                            const Circle& c = column[static_cast<std::size_t>(m)];
                            if (middle && c.R == centre.R) return centreFs;
                            return refineCircle(c);
                        });
                        if (n >= 0 && fs < localFs) {
                            localFs = fs;
                            local = column[static_cast<std::size_t>(n)];
                        }
                    }
                continue;
            }
            for (int i = -2; i <= 2; ++i)
                for (int j = -2; j <= 2; ++j)
                    for (int k = -2; k <= 2; ++k) {
                        if (i == 0 && j == 0 && k == 0) continue;
                        Circle c{centre.Xc + sx * i, centre.Yc + sy * j, centre.R + sr * k};
                        if (start.Through >= 0) {
                            // The circle keeps passing through its point: only the centre moves.
                            if (k != 0) continue;
                            const Point& p = through[static_cast<std::size_t>(start.Through)];
                            c.R = std::hypot(c.Xc - p.x, c.Yc - p.y);
                        }
                        if (c.Xc < rg.XcFrom || c.Xc > rg.XcTo || c.Yc < rg.YcFrom || c.Yc > rg.YcTo) continue;
                        if (rg.RFrom && rg.RTo && (c.R < *rg.RFrom || c.R > *rg.RTo)) continue;
                        const double fs = refineCircle(c);
                        if (fs < localFs) {
                            localFs = fs;
                            local = c;
                        }
                    }
        }
        if (localFs < bestFs) {
            bestFs = localFs;
            best = local;
        }
    }
    out.Found = true;
    out.Critical = AnalyseCircle(g, best, method, slices);
    return out;
}

}  // namespace

}  // namespace stelvar::slope
