#include "slope/wall_check.h"

#include "engine/user_values.h"
#include "slope/wall_ground.h"

namespace stelvar::slope {

double DefaultRequiredSlipFactor(int loadCase) { return loadCase == 1 ? 1.0 : 1.2; }

WallSlipCheck CheckWallSlip(const TTeisu& run) {
    WallSlipCheck out;
    out.Kh = run.LoadCase == 1 ? run.Kh : 0.0;
    const auto& own = run.Settings.User[UserValue::FsSlip];
    out.RequiredOwn = own.has_value();
    out.Required = own ? *own : DefaultRequiredSlipFactor(run.LoadCase);
    try {
        out.Model = WallRunGround(run);
    } catch (const GroundError& e) {
        out.Failure = e.what();
        return out;
    }
    out.Model.Kh = out.Kh;
    // Circles under the whole base: from its front edge to its back edge, at or below
    // its underside (the shear key's foot is then cut through or passed).
    out.Model.Search.Beneath = SearchSettings::Span{0.0, run.PointX[9], 0.0};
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
