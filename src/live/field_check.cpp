/*
 * Gives the input window what it needs for each box: its label, its allowed range, the message its
 * text earns and a tooltip of its bounds. Labels come from one table, built on first use from
 * fixed entries plus the user-value and slip-region definitions. Ranges and checks go through
 * RangesRead of the conditions, so a box without a range is never checked. BoxCaption falls back
 * from the label to the range's caption to the bare name.
 */
#include "live/field_check.h"

#include <charconv>
#include <map>
#include <vector>

#include "engine/user_values.h"
#include "forms/design_conditions.h"
#include "text/charconv.h"
#include "text/number.h"

namespace stelvar {
namespace {

// Writes the bound in fixed notation into a stack buffer; the text ends at the pointer the
// conversion returns, so no terminating null is needed.
std::string Bound(double v) {
    char buffer[64];
    const auto result = ToChars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed);
    return std::string(buffer, result.ptr);
}

// The boxes by their labels as the window and the document name them, the unit in
// brackets as the run's messages write it; the same words as the run's range captions
// where a box has one.
const std::map<std::string, std::string, std::less<>>& Labels() {
    // Function-local static initialised once, on the first call, by this lambda; C++ makes that
    // first initialisation thread-safe. std::less<> lets find take a string_view without building
    // a std::string.
    static const std::map<std::string, std::string, std::less<>> labels = [] {
        std::map<std::string, std::string, std::less<>> m = {
            // Backfill, embedment ground, bearing ground.
            {"Edit15", "裏込め土 γs(kN/m3)"},
            {"Edit14", "裏込め土 φ(度)"},
            {"Edit21", "裏込め土 C(kN/m2)"},
            {"LabeledEdit4", "根入れ地盤 γ2(kN/m3)"},
            {"LabeledEdit7", "根入れ地盤 φ(度)"},
            {"LabeledEdit8", "根入れ地盤 c(kN/m2)"},
            {"LabeledEdit3", "根入れ地盤 Df(m)"},
            {"LabeledEdit5", "支持地盤 γ1(kN/m3)"},
            {"Edit42", "支持地盤 φ(度)"},
            {"Edit3", "支持地盤 c(kN/m2)"},
            {"LabeledEdit6", "支持地盤 Df'(m)"},
            {"Edit16", "qa0(kN/m2)"},
            {"Edit17", "μ"},
            {"Edit18", "Cb(kN/m2)"},
            // Concrete and the stability method.
            {"Edit50", "σck(N/mm2)"},
            {"Edit23", "σca(N/mm2)"},
            {"Edit24", "σcat(N/mm2)"},
            {"Edit25", "τca(N/mm2)"},
            {"LabeledEdit1", "安全率法の安全率 常時"},
            {"LabeledEdit2", "安全率法の安全率 地震時"},
            // Page (1): body and outline.
            {"ComboBox18", "擁壁ﾌﾞﾛｯｸ長 L(m)"},
            {"ComboBox7", "γc(kN/m3)"},
            {"Edit36", "前面勾配幅(mm)"},
            {"Edit37", "天端幅(mm)"},
            {"Edit2", "背面勾配幅(mm)"},
            {"Edit38", "たて壁高さ(mm)"},
            {"Edit39", "底板厚(mm)"},
            {"Edit34", "つま先版幅(mm)"},
            {"Edit31", "底版幅(mm)"},
            {"Edit30", "かかと版幅(mm)"},
            {"Edit51", "前面勾配幅(mm)"},
            {"Edit52", "天端幅(mm)"},
            {"Edit55", "たて壁高さ(mm)"},
            {"Edit56", "底板厚(mm)"},
            {"Edit58", "つま先版幅(mm)"},
            {"Edit59", "底版幅(mm)"},
            {"Edit60", "背面勾配幅(mm)"},
            {"Edit35", "突起 位置(mm)"},
            {"Edit40", "突起 幅(mm)"},
            {"Edit41", "突起 高さ(mm)"},
            // Page (2): backfill surface, surcharge, snow.
            {"ComboBox1", "法勾配"},
            {"Edit28", "盛土高(mm)"},
            {"Edit1", "載荷重 ｑ(kN/m2)"},
            {"Edit43", "雪荷重 平坦部(kN/m2)"},
            {"Edit13", "雪荷重 法面部(kN/m2)"},
            // Page (4): the other loads.
            {"Edit54", "H0(有効根入長m)"},
            {"Edit62", "H1(水深m)"},
            {"ComboBox8", "γw(重量kN/m3)"},
            {"ComboBox3", "H2(遮音壁高m)"},
            {"ComboBox2", "P(荷重強度kN/m2)"},
            {"ComboBox9", "H3(作用高さm)"},
            {"ComboBox4", "P(衝突荷重kN)"},
            {"Edit63", "L(擁壁長m)"},
            // Page (3): the design coefficient.
            {"ComboBox5", "設計水平震度の標準値 Kho"},
            {"ComboBox6", "補正係数 Cz"},
            {"Edit61", "設計水平震度 kh"},
            {"Edit53", "地盤特性値 Tg"},
            // Page (5): the engineer's own values.
            {std::string(kUserOmegaStems), "指定のすべり角をたて壁の各断面にも用いる"},
            {std::string(design_conditions::kTitle), "件名"},
            {std::string(kCrestLoadP), std::string(kCrestLoadPLabel)},
            {std::string(kCrestLoadH), std::string(kCrestLoadHLabel)},
            {std::string(kBackfillSoil), std::string(kBackfillSoilLabel)},
            {std::string(kStandardProfile), "保存された設計基準"},
            {std::string(kStandardInputs), "保存された設計基準の入力"},
        };
        // The engineer's own values as the run's check names them, with the unit (built by
        // appending: GCC 12 warns falsely on chains of string additions).
        const auto label = [](std::string_view caption, std::string_view which, std::string_view unit) {
            // The label is "指定値 ", then the caption, the case suffix and the unit in brackets when
            // the unit is not empty, e.g. caption "X", "(常時)", unit "kN" gives "指定値 X(常時)(kN)".
            std::string out = "指定値 ";
            out.append(caption).append(which);
            if (!unit.empty()) out.append("(").append(unit).append(")");
            return out;
        };
        // emplace leaves an existing key alone, so a name already in the fixed list keeps its
        // fixed label. A definition whose ordinary or seismic name is empty adds nothing for that
        // case.
        for (const UserValueDef& d : UserValueDefs()) {
            if (!d.Ordinary.empty()) m.emplace(std::string(d.Ordinary), label(d.Caption, "(常時)", d.Unit));
            if (!d.Seismic.empty()) m.emplace(std::string(d.Seismic), label(d.Caption, "(地震時)", d.Unit));
        }
        // Slip-region boxes get no case suffix and always the unit m.
        for (const SlipRegionBox& b : kSlipRegionBoxes) m.emplace(std::string(b.Name), label(b.Caption, "", "m"));
        return m;
    }();
    return labels;
}

}  // namespace

// An empty string means the box has no label; BoxCaption relies on that to fall through.
std::string BoxLabel(std::string_view name) {
    const auto it = Labels().find(name);
    return it == Labels().end() ? std::string() : it->second;
}

// Reads all ranges on every call and returns the first whose name matches; nullopt when none does.
std::optional<InputRange> RangeOfBox(const ControlSource& conditions, std::string_view name) {
    for (const InputRange& range : RangesRead(conditions))
        if (range.Name == name) return range;
    return std::nullopt;
}

// The checks run in order, and the first that fails gives the message: no range (empty, nothing to
// check), text that is not a number, outside Low–High, then too small. An empty result means the
// text passes.
std::string CheckBoxText(const ControlSource& conditions, std::string_view name) {
    const std::optional<InputRange> range = RangeOfBox(conditions, name);
    if (!range) return {};
    double value = 0.0;
    if (!TryStrToFloat(conditions.Text(name), value)) return NotANumberMessage(*range);
    // As the run's check: NaN fails both comparisons and so lies outside.
    const bool below = range->Low != kCheckedBelow && !(value >= range->Low);
    if (below || !(value <= range->High)) return OutOfRangeMessage(*range);
    // Zero and negative values within the range pass; only a positive value under kSmallestFigure
    // is refused.
    if (value > 0.0 && value < kSmallestFigure) return TooSmallMessage(*range);
    return {};
}

std::string RangeTip(const InputRange& range) {
    std::string tip(range.Caption);
    tip.append(": ");
    // With no lower bound checked the tip reads "caption: High以下", otherwise "caption: Low～High".
    if (range.Low == kCheckedBelow)
        tip.append(Bound(range.High)).append("以下");
    else
        tip.append(Bound(range.Low)).append("～").append(Bound(range.High));
    return tip;
}

std::string BoxCaption(const ControlSource& conditions, std::string_view name) {
    // The table's label wins over the range's caption, so a box keeps the same words whether or
    // not it has a range.
    if (std::string label = BoxLabel(name); !label.empty()) return label;
    if (const std::optional<InputRange> range = RangeOfBox(conditions, name)) return std::string(range->Caption);
    return std::string(name);
}

}  // namespace stelvar
