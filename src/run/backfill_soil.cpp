/*
 * Ties the backfill-soil box to a row of the soil table. A key is looked up by its index. Choosing
 * it writes the row's unit weight, Ka and base friction into their boxes. The fault check later
 * compares those boxes with the same row before a run. Both paths share one lookup and one
 * unknown-key message, so a key one accepts the other accepts too.
 */
#include "run/backfill_soil.h"

#include <charconv>
#include <stdexcept>

#include "engine/user_values.h"
#include "text/charconv.h"
#include "text/number.h"

namespace stelvar {
namespace {


std::string Shortest(double v) {
    char buf[32];
    // Writes the digits into the stack buffer; r.ptr marks where they end, so the string takes
    // only the written characters.
    const auto r = ToChars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

std::string Box() { return "[" + std::string(kBackfillSoilLabel) + "]"; }

std::string UnknownMessage(std::string_view key) {
    return Box() + "の「" + std::string(key) +
           "」は選べません。gravel(砂利又は砂)、sandy(砂質土)、clay(シルト、粘土又はそれらを多量に含む土)の"
           "いずれかを入力するか、空欄にして下さい。";
}

}  // namespace

const standards::TableSoilRow* BackfillSoilRow(std::string_view key) {
    const int index = BackfillSoilIndex(key);
    // Index 0 is what the lookup gives for an unknown key; index k is the table's row k-1, so 1
    // gives the first row.
    if (index == 0) return nullptr;
    return &standards::CabinetOrderSoilTable()[static_cast<std::size_t>(index - 1)];
}

void ChooseBackfillSoil(DesignConditionsForm& conditions, std::string_view key) {
    // An empty key clears only the box; the three value boxes keep whatever they held.
    if (key.empty()) {
        conditions.SetText(kBackfillSoil, "");
        return;
    }
    const standards::TableSoilRow* row = BackfillSoilRow(key);
    // Throws before any box is written, so an unknown key leaves the form as it was.
    if (row == nullptr) throw std::invalid_argument(UnknownMessage(key));
    conditions.SetText(kBackfillSoil, key);
    conditions.SetText("Edit15", Shortest(row->Gamma));
    conditions.SetText(UserValueName(UserValue::Ka, 0), Shortest(row->Ka));
    conditions.SetText("Edit17", Shortest(row->Friction));
}

std::vector<std::string> BackfillSoilFaults(const ControlSource& c) {
    std::vector<std::string> out;
    const std::string key = c.Text(kBackfillSoil);
    if (key.empty()) return out;
    const standards::TableSoilRow* row = BackfillSoilRow(key);
    // An unknown key yields this one message and skips the box comparisons.
    if (row == nullptr) {
        out.push_back(UnknownMessage(key));
        return out;
    }
    const std::string soil = "「" + std::string(row->Short) + "」";
    // Each box holds the table's value; a number of the engineer's own beside the table
    // would be printed as the table's.
    const struct {
        std::string_view Name;
        const char* Caption;
        double Value;
        const char* Unit;
    } boxes[] = {{"Edit15", "土の単位重量", row->Gamma, "kN/m3"},
                 {UserValueName(UserValue::Ka, 0), "指定値 土圧係数 Ka(常時)", row->Ka, ""},
                 {"Edit17", "擁壁底面と地盤の摩擦係数", row->Friction, ""}};
    for (const auto& b : boxes) {
        double v = 0.0;
        // A box passes only when its text parses and equals the table value exactly; text that is
        // not a number is reported as differing too.
        if (TryStrToFloat(c.Text(b.Name), v) && v == b.Value) continue;
        out.push_back(Box() + "が" + soil + "のとき、[" + b.Caption + "]は政令の土質表の値 " + Shortest(b.Value) +
                      b.Unit + " です(入力値 " + c.Text(b.Name) + ")。裏込め土の種類を選び直すか、空欄にして下さい。");
    }
    // The table gives the friction of the base alone; an adhesion added to it is a value
    // the table does not give.
    double adhesion = 0.0;
    // Only a parsed nonzero adhesion is reported; empty or unparseable text in Edit18 passes here.
    if (TryStrToFloat(c.Text("Edit18"), adhesion) && adhesion != 0.0)
        out.push_back(Box() + "の摩擦係数を用いるときは、[擁壁底面と地盤との間の付着力]を0として下さい。");
    return out;
}

}  // namespace stelvar
