/*
 * Builds the block of engineer-specified values and the soil-table source mark used in the
 * design-conditions section. SoilOf turns the backfill-soil setting into a row of the soil table.
 * SoilTableMark gives that row's source only outside the seismic case. UserValueLines calls
 * SoilTableMark to decide whether the table's Ka should be left out of the engineer's own values.
 * It then lists the remaining own values and slip-region boxes, padded to a fixed column, and ends
 * with the soil-table lines, numbered (1) or (2) depending on whether own values came first.
 */
#include "report/user_marks.h"

#include <cstdio>

#include "standards/soil_table.h"
#include "text/cp932.h"

namespace stelvar {

namespace {

// BackfillSoil 1 to 3 maps to table rows 0 to 2. Any other value, 0 included, means no table soil
// and returns null, so no soil-table text is produced at all.
const standards::TableSoilRow* SoilOf(const TTeisu& t) {
    const int i = t.Settings.BackfillSoil;
    if (i < 1 || i > 3) return nullptr;
    return &standards::CabinetOrderSoilTable()[static_cast<std::size_t>(i - 1)];
}

// The table's clause without its parenthesis: "別表第二".
std::string ClauseOf(const standards::Citation& c) { return c.Clause.substr(0, c.Clause.find('(')); }

void SoilTableLines(const TTeisu& t, std::vector<std::string>& out, int number) {
    const standards::TableSoilRow* row = SoilOf(t);
    if (row == nullptr) return;
    // number is 1 when the soil-table lines stand alone and 2 when they follow the engineer's own
    // values (see UserValueLines).
    out.push_back(" (" + std::to_string(number) + ")政令の土質表による値");
    out.push_back("　裏込め土の種類: " + std::string(row->Name));
    char figures[160];
    std::snprintf(figures, sizeof figures, "　　γs=%gkN/m3、土圧係数 Ka=%.2f(常時)", row->Gamma, row->Ka);
    out.push_back(std::string(figures) + "(" + row->BackfillFrom.Document + " " + ClauseOf(row->BackfillFrom) + ")");
    std::snprintf(figures, sizeof figures, "　　擁壁底面と地盤の摩擦係数 μ=%.1f", row->Friction);
    out.push_back(std::string(figures) + "(" + row->FrictionFrom.Document + " " + ClauseOf(row->FrictionFrom) + ")");
    if (!row->FrictionNote.empty()) out.push_back("　　(μ=0.3は、" + std::string(row->FrictionNote) + ")");
    // LoadCase 1 is the seismic case. This matches SoilTableMark, which gives no mark there
    // because the table's Ka is not used.
    if (t.LoadCase == 1) out.push_back("　　(地震時の土圧は試行くさび法により求め、表の土圧係数は用いない)");
    else out.push_back("　　(土圧は表の土圧係数により求め、試行くさび法によらない)");
}

}  // namespace

std::string SoilTableMark(const TTeisu& t) {
    const standards::TableSoilRow* row = SoilOf(t);
    // An empty result in the seismic case also keeps UserValueLines from removing an engineer's Ka
    // there.
    if (row == nullptr || t.LoadCase == 1) return {};
    return "(" + row->BackfillFrom.Document + " " + ClauseOf(row->BackfillFrom) + ")";
}

std::vector<std::string> UserValueLines(const TTeisu& t) {
    std::vector<std::string> out;
    // The ordinary Ka the soil table gives is the table's, listed with it, not as the
    // engineer's own.
    const bool tableKa = !SoilTableMark(t).empty();
    UserValues own = t.Settings.User;
    // Only the copy is reset, so t.Settings.User still holds Ka for the rest of the report.
    if (tableKa) own[UserValue::Ka].reset();
    // For example, a table soil whose Ka is the only user value leaves own empty, so the block is
    // just the soil-table lines numbered (1). It is empty altogether when there is no table row.
    if (!own.Any()) {
        SoilTableLines(t, out, 1);
        return out;
    }
    out.push_back(" (1)設計者の指定による値(導出値に代えて用いる)");
    const char* caseName = t.LoadCase == 1 ? "(地震時)" : "(常時)";
    for (std::size_t i = 0; i < kUserValueCount; ++i) {
        const auto v = static_cast<UserValue>(i);
        const auto& value = own[v];
        if (!value) continue;
        std::string label = "　";
        label.append(DefOf(v).Caption).append(caseName);
        // Aligned on the "=" in the report's fixed pitch (Shift-JIS byte widths).
        const std::size_t width = Cp932Length(label);
        // Pads to 40 Shift-JIS byte columns. A label already 40 bytes or wider gets no padding,
        // and its "=" follows it directly.
        if (width < 40) label.append(40 - width, ' ');
        char figure[64];
        std::snprintf(figure, sizeof figure, "=%g", *value);
        label.append(figure).append(DefOf(v).Unit);
        out.push_back(label);
    }
    // Slip-region boxes are read from t.Settings.User itself, not from the copy, and always print
    // in metres.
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
    if (own[UserValue::Ka])
        out.push_back("　　(土圧は指定の土圧係数により求め、試行くさび法によらない)");
    // Appended after the own values, numbered (2). Nothing is added when the backfill setting
    // picks no table row.
    SoilTableLines(t, out, 2);
    return out;
}

}  // namespace stelvar
