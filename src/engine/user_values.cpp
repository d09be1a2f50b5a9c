#include "engine/user_values.h"

#include "engine/control_source.h"
#include "text/number.h"

namespace stelvar {

const std::array<UserValueDef, kUserValueCount>& UserValueDefs() {
    // Ranges: angles short of 90°, coefficients and factors positive, a divisor of the
    // base width of at least 1 (the resultant within the base).
    static const std::array<UserValueDef, kUserValueCount> defs = {{
        {"UserDelta", "UserDeltaE", "壁面摩擦角 δ", "度", 0, 89, false},
        {"UserOmega", "UserOmegaE", "すべり角 ω", "度", 0, 89, true},
        {"UserKa", "UserKaE", "土圧係数 Ka", "", 0, 10, true},
        {"UserNc", "UserNcE", "支持力係数 Nc", "", 0, 10000, false},
        {"UserNq", "UserNqE", "支持力係数 Nq", "", 0, 10000, false},
        {"UserNgamma", "UserNgammaE", "支持力係数 Nγ", "", 0, 10000, false},
        {"UserFsSliding", "UserFsSlidingE", "滑動の所要安全率 Fs", "", 0, 100, true},
        {"UserFsBearing", "UserFsBearingE", "支持力の安全率 n", "", 0, 100, true},
        {"UserEccDivisor", "UserEccDivisorE", "許容偏心量 B/n の n", "", 1, 100, false},
        {"", "UserQaFactorE", "地震時のqa割増し係数", "", 0, 10, true},
        {"UserFsSlip", "UserFsSlipE", "円弧すべり所要安全率 Fs", "", 0, 100, true},
    }};
    return defs;
}

const UserValueDef& DefOf(UserValue v) { return UserValueDefs()[static_cast<std::size_t>(v)]; }

int BackfillSoilIndex(std::string_view key) {
    if (key == "gravel") return 1;
    if (key == "sandy") return 2;
    if (key == "clay") return 3;
    return 0;
}

std::string_view BackfillSoilKey(int index) {
    switch (index) {
        case 1: return "gravel";
        case 2: return "sandy";
        case 3: return "clay";
        default: return "";
    }
}

std::string_view UserValueName(UserValue v, int loadCase) {
    const UserValueDef& d = DefOf(v);
    return loadCase == 1 ? d.Seismic : d.Ordinary;
}

bool UserValues::Any() const {
    for (const auto& v : Values)
        if (v) return true;
    for (const auto& v : SlipRegion)
        if (v) return true;
    return false;
}

UserValues ReadUserValues(const ControlSource& controls, int loadCase) {
    UserValues out;
    // The required factor of the circular slip belongs to that check: without it the
    // value is no part of the run.
    const bool slip = controls.Checked(kCheckSlip);
    for (std::size_t i = 0; i < kUserValueCount; ++i) {
        if (static_cast<UserValue>(i) == UserValue::FsSlip && !slip) continue;
        const std::string_view name = UserValueName(static_cast<UserValue>(i), loadCase);
        if (name.empty()) continue;
        const std::string text = controls.Text(name);
        if (text.empty()) continue;
        out.Values[i] = StrToFloat(text);
    }
    out.OmegaStems = controls.Text(kUserOmegaStems) == "TRUE";
    if (slip)
        for (std::size_t i = 0; i < kSlipRegionBoxes.size(); ++i) {
            const std::string text = controls.Text(kSlipRegionBoxes[i].Name);
            if (!text.empty()) out.SlipRegion[i] = StrToFloat(text);
        }
    return out;
}

}  // namespace stelvar
