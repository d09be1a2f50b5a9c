#include "live/field_check.h"

#include <charconv>
#include <vector>

#include "text/number.h"

namespace stelvar {
namespace {

std::string Bound(double v) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed);
    return std::string(buffer, result.ptr);
}

}  // namespace

std::optional<InputRange> RangeOfBox(const ControlSource& conditions, std::string_view name) {
    for (const InputRange& range : RangesRead(conditions))
        if (range.Name == name) return range;
    return std::nullopt;
}

std::string CheckBoxText(const ControlSource& conditions, std::string_view name) {
    const std::optional<InputRange> range = RangeOfBox(conditions, name);
    if (!range) return {};
    double value = 0.0;
    if (!TryStrToFloat(conditions.Text(name), value)) return NotANumberMessage(*range);
    // As the run's check: NaN fails both comparisons and so lies outside.
    const bool below = range->Low != kCheckedBelow && !(value >= range->Low);
    if (below || !(value <= range->High)) return OutOfRangeMessage(*range);
    if (value > 0.0 && value < kSmallestFigure) return TooSmallMessage(*range);
    return {};
}

std::string RangeTip(const InputRange& range) {
    std::string tip(range.Caption);
    tip.append(": ");
    if (range.Low == kCheckedBelow)
        tip.append(Bound(range.High)).append("以下");
    else
        tip.append(Bound(range.Low)).append("～").append(Bound(range.High));
    return tip;
}

std::string BoxCaption(const ControlSource& conditions, std::string_view name) {
    if (const std::optional<InputRange> range = RangeOfBox(conditions, name)) return std::string(range->Caption);
    return std::string(name);
}

}  // namespace stelvar
