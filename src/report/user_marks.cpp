#include "report/user_marks.h"

#include <cstdio>

#include "text/cp932.h"

namespace stelvar {

std::vector<std::string> UserValueLines(const TTeisu& t) {
    std::vector<std::string> out;
    if (!t.Settings.User.Any()) return out;
    out.push_back(" (1)設計者の指定による値(導出値に代えて用いる)");
    const char* caseName = t.LoadCase == 1 ? "(地震時)" : "(常時)";
    for (std::size_t i = 0; i < kUserValueCount; ++i) {
        const auto v = static_cast<UserValue>(i);
        const auto& value = t.Settings.User[v];
        if (!value) continue;
        std::string label = "　";
        label.append(DefOf(v).Caption).append(caseName);
        // Aligned on the "=" in the report's fixed pitch (Shift-JIS byte widths).
        const std::size_t width = Cp932Length(label);
        if (width < 40) label.append(40 - width, ' ');
        char figure[64];
        std::snprintf(figure, sizeof figure, "=%g", *value);
        label.append(figure).append(DefOf(v).Unit);
        out.push_back(label);
    }
    for (std::size_t i = 0; i < kSlipRegionBoxes.size(); ++i) {
        const auto& value = t.Settings.User.SlipRegion[i];
        if (!value) continue;
        std::string label = "　";
        label.append(kSlipRegionBoxes[i].Caption);
        const std::size_t width = Cp932Length(label);
        if (width < 40) label.append(40 - width, ' ');
        char figure[64];
        std::snprintf(figure, sizeof figure, "=%gm", *value);
        out.push_back(label + figure);
    }
    if (t.Settings.User[UserValue::Omega])
        out.push_back(t.Settings.User.OmegaStems ? "　　(すべり角の指定値はたて壁の各断面にも用いる)"
                                                 : "　　(たて壁の各断面ではすべり角を試行して求める)");
    if (t.Settings.User[UserValue::Ka])
        out.push_back("　　(土圧は指定の土圧係数により求め、試行くさび法によらない)");
    return out;
}

}  // namespace stelvar
