#include "slope/wall_check.h"

#include "engine/user_values.h"
#include "slope/wall_ground.h"

namespace stelvar::slope {

double DefaultRequiredSlipFactor(int loadCase) { return loadCase == 1 ? 1.0 : 1.2; }

Ground WallCheckGround(const TTeisu& run) {
    Ground g = WallRunGround(run);
    g.Kh = run.LoadCase == 1 ? run.Kh : 0.0;
    // The engineer's own region of centres, where given.
    const auto& own = run.Settings.User.SlipRegion;
    std::optional<double>* region[] = {&g.Search.XcFrom, &g.Search.XcTo, &g.Search.YcFrom, &g.Search.YcTo};
    for (std::size_t i = 0; i < own.size(); ++i)
        if (own[i]) *region[i] = *own[i];
    // Circles under the whole base: from its front edge to its back edge, at or below
    // its underside (the shear key's foot is then cut through or passed).
    g.Search.Beneath = SearchSettings::Span{0.0, run.PointX[9], 0.0};
    return g;
}

WallSlipCheck CheckWallSlip(const TTeisu& run) {
    WallSlipCheck out;
    out.Kh = run.LoadCase == 1 ? run.Kh : 0.0;
    const auto& ownFs = run.Settings.User[UserValue::FsSlip];
    out.RequiredOwn = ownFs.has_value();
    out.Required = ownFs ? *ownFs : DefaultRequiredSlipFactor(run.LoadCase);
    try {
        out.Model = WallCheckGround(run);
    } catch (const GroundError& e) {
        out.Failure = e.what();
        return out;
    }
    const auto& own = run.Settings.User.SlipRegion;
    for (std::size_t i = 0; i < own.size(); ++i) out.RegionOwn[i] = own[i].has_value();
    // One end given against the other's default may leave the region without width.
    const SearchRegion resolved = ResolveSearchRegion(out.Model);
    if (!(resolved.XcFrom < resolved.XcTo) || !(resolved.YcFrom < resolved.YcTo)) {
        out.Search.Region = resolved;
        out.Failure = "円弧中心の探索範囲の始点が終点以上です";
        return out;
    }
    out.Search = SearchCritical(out.Model, Method::Fellenius, kWallSlices);
    if (!out.Search.Found) {
        out.Failure = "探索範囲に安全率の求まる円弧がありません";
        return out;
    }
    // Bishop's factor of the same circle, on the same slices (the search has left the
    // critical circle's slices with their Fellenius forces).
    out.Bishop = SafetyFactor(out.Model, out.Search.Critical.Sliced, Method::Bishop, true);
    return out;
}

}  // namespace stelvar::slope
