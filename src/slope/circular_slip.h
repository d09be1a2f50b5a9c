#pragma once
// Circular slip: the slices of one circle, its safety factor by the modified Fellenius
// method and by the simplified Bishop method, and the search for the least safety
// factor over a grid of centres and radii.

#include <optional>
#include <string>
#include <vector>

#include "slope/ground.h"

namespace stelvar::slope {

// Radii below this (m) have no meaning in a ground and only invite rounding to nothing.
inline constexpr double kMinRadius = 0.01;

struct Circle {
    double Xc = 0.0;
    double Yc = 0.0;
    double R = 0.0;
};

enum class Method { Fellenius, Bishop };

// One slice. Its base is the arc, taken at the slice's middle: α the inclination there
// (positive where the base rises against the direction of movement), l = b / cos α.
struct Slice {
    double XLeft = 0.0;
    double XRight = 0.0;
    double B = 0.0;      // width
    double YBase = 0.0;  // the arc at the middle
    double YTop = 0.0;   // the ground surface at the middle
    double SinA = 0.0;   // of α
    double CosA = 1.0;
    double L = 0.0;      // base length
    double W = 0.0;      // weight of the slice (kN/m): its soil and the free water standing on it
    double WWater = 0.0; // of W, the free water above the surface (kN/m): no seismic force on it
    double Q = 0.0;      // surcharge and line loads on it (kN/m)
    double QSin = 0.0;   // their moment about the centre over R (kN/m), positive driving
    // The moment over R of the water's horizontal thrust on the vertical face at an end of
    // the mass (free water above the surface where the arc comes out, water in a vertical
    // cut), positive driving; part of the driving term.
    double ThrustSin = 0.0;
    double U = 0.0;      // pore pressure at the base (kN/m2)
    double C = 0.0;      // of the layer at the base
    double PhiDeg = 0.0;
    double TanPhi = 0.0;
    double H = 0.0;      // vertical distance from the centre down to the soil's centroid (free water apart)
    int Layer = 0;       // index of the layer at the base
};

// α in radians.
double SliceAlpha(const Slice& s);

struct SlicedCircle {
    Circle Arc;
    int Sense = 1;  // +1 the mass moves toward +x, −1 toward −x
    std::vector<Slice> Slices;
};

// Why a circle has no safety factor. The search skips such circles; a single circle
// given by the user reports it.
enum class CircleFault {
    None,
    BadCircle,          // radius below kMinRadius or figures not finite
    NoSoil,             // the arc does not cut into the ground
    EndsInGround,       // both sides of the circle lie below the ground: the arc does not come out
    LeftEndInGround,    // the left side lies below the ground, and the mass moves toward it
    RightEndInGround,   // the right side lies below the ground, and the mass moves toward it
    BelowModel,         // the arc passes below the bottom of the lowest layer
    NoDrivingMoment,    // nothing turns the mass the way it is to move
    NotComputable,      // the iteration did not settle or gave no positive value
};

const char* CircleFaultText(CircleFault fault);

// Slices the mass above the arc. Slice boundaries lie at every vertex of the surface, of
// the layer bottoms and of the water line, at the ends of surcharges and line loads, and
// where the arc meets the surface, a layer bottom or the water line; between them the
// width is split evenly so that the mass has about `slices` slices in all.
CircleFault SliceCircle(const Ground& ground, const Circle& circle, int slices, SlicedCircle& out);

struct SliceForces {
    double N = 0.0;          // effective normal force on the base, as computed (may be negative)
    double Resisting = 0.0;  // c·l + max(0, N)·tan φ (the numerator's term)
    double Driving = 0.0;    // W·sin α + (moment of Q)/R + kh·W·h/R (the denominator's term)
    // The effective normal force came out negative (the pore pressure lifts more than the
    // slice weighs): the base cannot pull, so its friction is taken as nil, not negative.
    bool NegativeN = false;
};

struct SafetyResult {
    CircleFault Fault = CircleFault::None;
    double Fs = 0.0;
    std::vector<SliceForces> Forces;
    int Iterations = 0;
};

// The safety factor of sliced circle; `withForces` fills the per-slice terms.
SafetyResult SafetyFactor(const Ground& ground, const SlicedCircle& sliced, Method method, bool withForces);

// The modified Fellenius factor the search ranks circles by: SafetyFactor's of the slices
// SliceCircle cuts, summed as they are cut without keeping them (+∞ where the circle has
// no factor). It equals SafetyFactor's but for its last bits; the critical circle the
// search reports is sliced and computed again in full.
double SearchFellenius(const Ground& ground, const Circle& circle, int slices);

// The whole of one circle: slicing and safety factor.
struct CircleResult {
    CircleFault Fault = CircleFault::None;
    SlicedCircle Sliced;
    SafetyResult Safety;
};
CircleResult AnalyseCircle(const Ground& ground, const Circle& circle, Method method, int slices);

// The region searched, as resolved from the settings and the ground.
struct SearchRegion {
    double XcFrom = 0.0, XcTo = 0.0, YcFrom = 0.0, YcTo = 0.0;
    int Nx = 0, Ny = 0, Nr = 0, Refine = 0;
    std::optional<double> RFrom, RTo;  // empty: per centre, from the ground
    double DeepestY = 0.0;             // how deep default radii reach
};
SearchRegion ResolveSearchRegion(const Ground& ground);

// Radii tried about a centre when the settings give none: from just below the nearest
// point of the surface down to the deepest level of the region.
void DefaultRadii(const Ground& ground, const SearchRegion& region, double xc, double yc, double& rFrom,
                  double& rTo);

// One widening of the region: the critical centre lay on its edge, so that edge was moved
// out (by half the region's extent on that axis) and the whole region searched again.
enum class RegionEdge { XcFrom, XcTo, YcFrom, YcTo };
struct RegionExtension {
    RegionEdge Edge = RegionEdge::XcFrom;
    double From = 0.0;  // the edge before
    double To = 0.0;    // and after
    // The wider region gave a lower factor and its search stands; false: it gave none
    // lower, the minimum lies on the edge itself, and the region before stands.
    bool Lowered = true;
};
inline constexpr int kMaxRegionExtensions = 5;
const char* RegionEdgeKey(RegionEdge edge);      // "xc_from", "xc_to", "yc_from", "yc_to"
const char* RegionEdgeCaption(RegionEdge edge);  // "中心 x の始点" …

struct SearchResult {
    bool Found = false;
    // The widenings made, in order (at most kMaxRegionExtensions); Region is the last.
    std::vector<RegionExtension> Extensions;
    // The critical centre lies on the edge of the final region (after the widenings, or
    // where widening found no lower factor).
    bool OnEdge = false;
    CircleResult Critical;
    SearchRegion Region;
    long CirclesTried = 0;
    long CirclesSkipped = 0;
    // The least Fs of each centre of the grid over the radii the search computed (or its
    // circles through the points), index i·Ny + j for the i-th x and j-th y; +∞ where none
    // has a factor.
    // What a contour of Fs over the centres is drawn from.
    std::vector<double> CentreFs;
};

// The least safety factor over the grid of centres × radii (each centre's radii under the
// base by golden-section search; all of them with SearchSettings::Exhaustive), then
// `Refine` rounds of a finer grid (5 × 5 × 5, half the step each round) around the best
// circle, and around the best circles of the next two best centres that are not grid
// neighbours of a chosen one.
// With `Through` points each centre takes the circles through them instead of radii, and
// the finer grids move the centre only.
// When the critical centre lies on an edge of the region, that edge is moved out and the
// search made again, at most kMaxRegionExtensions times, and not again once a widening
// finds no lower factor.
SearchResult SearchCritical(const Ground& ground, Method method, int slices);

}  // namespace stelvar::slope
