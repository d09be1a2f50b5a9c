#pragma once
// Design values of the engineer's own (指定値): each replaces one value the method would
// derive — the wall friction angle, the slip angle, the earth-pressure coefficient, the
// bearing-capacity factors, the required safety factors, the allowable eccentricity and
// the seismic increase of qa. They are controls of the design conditions named
// `UserDelta` (ordinary case) and `UserDeltaE` (seismic case) and so on; an empty text is
// no override. A run takes those of its own design case.

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace stelvar {

class ControlSource;

// One override: its control names for the two cases and what it replaces.
struct UserValueDef {
    std::string_view Ordinary;  // "UserDelta"; empty: no ordinary-case value
    std::string_view Seismic;   // "UserDeltaE"
    std::string_view Caption;   // as the window and the document name it
    std::string_view Unit;      // "度", "" …
    double Low;                 // range of the entered value, bounds included
    double High;
    bool LowExclusive;          // true: the low bound itself is refused (a divisor, a factor)
};

enum class UserValue { Delta, Omega, Ka, Nc, Nq, Ngamma, FsSliding, FsBearing, EccDivisor, QaFactor, FsSlip };
inline constexpr std::size_t kUserValueCount = 11;

// Every override in the order of the window and the document.
const std::array<UserValueDef, kUserValueCount>& UserValueDefs();
const UserValueDef& DefOf(UserValue v);

// The check box of the circular-slip check of wall and ground (円弧すべりの照査), off by
// default. The required safety factor of that check is the override FsSlip, which counts
// only while the check is on.
inline constexpr std::string_view kCheckSlip = "CheckSlip";

// The region of the centres the circular-slip search covers, in m in the outline's
// coordinates (x from the base's front edge toward the backfill, y up from its
// underside): empty boxes keep the wall ground's own region. Read only while the check
// is on; a pair's From must lie below its To.
struct SlipRegionBox {
    std::string_view Name;
    std::string_view Caption;
};
inline constexpr std::array<SlipRegionBox, 4> kSlipRegionBoxes = {{
    {"SlipXcFrom", "円弧中心の探索範囲 x(始点)"},
    {"SlipXcTo", "円弧中心の探索範囲 x(終点)"},
    {"SlipYcFrom", "円弧中心の探索範囲 y(始点)"},
    {"SlipYcTo", "円弧中心の探索範囲 y(終点)"},
}};
inline constexpr double kSlipRegionLimit = 1000.0;  // m either way

// A horizontal line load on the crest (天端水平荷重): P kN/m acting h m above the crest,
// a fence or a guard fence's collision. It adds P to every horizontal total below it and
// P times its height above the point taken to every overturning moment. An empty box or
// P = 0 is no load, and the run is then exactly the run without the boxes.
inline constexpr std::string_view kCrestLoadP = "CrestLoadP";
inline constexpr std::string_view kCrestLoadH = "CrestLoadH";
inline constexpr std::string_view kCrestLoadPLabel = "天端水平荷重 P(kN/m)";
inline constexpr std::string_view kCrestLoadHLabel = "天端水平荷重の作用高さ h(m)";
inline constexpr std::string_view kCrestLoadName = "天端水平荷重";
inline constexpr double kCrestLoadPMax = 10000.0;  // kN/m
inline constexpr double kCrestLoadHMax = 100.0;    // m above the crest

// The kind of backfill of the cabinet order's soil table (宅地造成及び特定盛土等規制法施行令
// 別表第二・第三), for walls designed without soil tests: "gravel" (砂利又は砂), "sandy"
// (砂質土), "clay" (シルト、粘土又はそれらを多量に含む土); empty: none. Choosing it sets the
// unit weight, the ordinary case's earth-pressure coefficient (through UserKa) and the
// base friction to the table's values; the run is refused while they differ from them.
inline constexpr std::string_view kBackfillSoil = "BackfillSoil";
inline constexpr std::string_view kBackfillSoilLabel = "裏込め土の種類(政令の土質表)";
// 1 gravel, 2 sandy, 3 clay; 0 for an empty text or one that names no soil of the table.
int BackfillSoilIndex(std::string_view key);
std::string_view BackfillSoilKey(int index);  // "gravel", "sandy", "clay"; "" for 0

// The design standard a file was run with, kept whole so that the file reproduces its run
// without the profile file: the profile as one line of JSON (ProfileLine) and the
// engineer's inputs it asks for ("RegionalFactor=0.8,GroundClass=2,SeismicZone=B").
// Empty: none, and the file is the file without them.
inline constexpr std::string_view kStandardProfile = "StandardProfile";
inline constexpr std::string_view kStandardInputs = "StandardInputs";

// "TRUE": the fixed slip angle applies to the stem sections too (else they are searched).
inline constexpr std::string_view kUserOmegaStems = "UserOmegaStems";

// The control name of an override in a design case (1 seismic); empty when the override
// has no value of that case (the increase of qa is seismic only).
std::string_view UserValueName(UserValue v, int loadCase);

// The values of one design case as entered (degrees for the angles), read through the
// control queries. A text that is not a number throws the conversion's error.
struct UserValues {
    std::array<std::optional<double>, kUserValueCount> Values{};
    bool OmegaStems = false;
    // The circular slip's search region (x from, x to, y from, y to), only with the check.
    std::array<std::optional<double>, 4> SlipRegion{};

    const std::optional<double>& operator[](UserValue v) const { return Values[static_cast<std::size_t>(v)]; }
    std::optional<double>& operator[](UserValue v) { return Values[static_cast<std::size_t>(v)]; }
    bool Any() const;
};

UserValues ReadUserValues(const ControlSource& controls, int loadCase);

}  // namespace stelvar
