#pragma once
// The design of a wall along its length (延長方向の設計): per station the template's
// section at the station's height, one outline box sized to the smallest value with
// every check OK; the stations grouped into height classes, each class taking the sized
// section of its tallest station (its standard section, 標準断面); every station then
// run under its class section at its own height, and the quantities of the wall built so.
// Nothing here changes the template: every run is a copy of it with boxes set as `--set`
// sets them, validated and calculated as the sizing scan does it.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "forms/allowable_stress.h"
#include "forms/design_conditions.h"
#include "line/section.h"
#include "line/stations.h"
#include "run/sizing.h"

namespace stelvar::line {

using Controls = std::vector<std::pair<std::string, std::string>>;

// A class the user names: the stations with H ≤ Upper (and above the previous class's).
struct NamedClass {
    std::string Name;
    double Upper = 0.0;  // m
    bool operator==(const NamedClass&) const = default;
};

// How the stations fall into height classes: by a step (H in (k−1)·Step, k·Step] is the
// class "H≦k·Step"), or by the user's named classes, ascending.
struct ClassRule {
    double Step = 0.5;  // m
    std::vector<NamedClass> Named;
    bool operator==(const ClassRule&) const = default;
};

inline constexpr double kDefaultClassStep = 0.5;

// Named classes as the user writes them, "A=3.0,B=4.5" (name = upper H in m), and back.
// LineError for an item without its "=" or a bound that is no number.
std::vector<NamedClass> ParseNamedClasses(std::string_view text);
std::string NamedClassesText(const std::vector<NamedClass>& classes);

struct LineInput {
    DesignConditionsForm Conditions;   // the template section's design conditions
    AllowableStressForm Stresses;
    std::string TemplateTitle;         // the template's project title
    std::vector<Station> Stations;
    std::string Vary;                  // box name or caption; empty: the natural one
    ClassRule Classes;
    // The search for each station's smallest value starts at the template's value at the
    // station's height (never below it) instead of at the box's lower bound 0 mm.
    bool KeepTemplate = false;
    // A design standard every run of the line follows (each station's sizing and its run
    // under its class section): every case of the profile, as the sizing runs it under a
    // standard. None: the single run or the pair, as the template's conditions say.
    std::optional<SizingStandard> Standard;
};

// The design standard the template's conditions keep (the desktop's 設計基準 choice, saved
// with them: StandardProfile and its inputs), as `--standard stored` reads it; none when
// they keep none (従来の照査). A kept profile that cannot be read is refused (ProfileError).
std::optional<SizingStandard> StoredStandardOf(const DesignConditionsForm& conditions);

// The box sized when none is named: the crest width 天端幅 (Edit37) of the gravity wall,
// whose base width follows it; the base width 底版幅 (Edit59) of the leaning wall.
std::string_view NaturalBox(const ControlSource& conditions);

// The boxes the line may size: the sizing dialog's boxes of the active page without the
// stem height, which each station's H gives.
std::vector<SizingBox> LineBoxesOf(int page);

// Checks the rule: a step within 0.01 – 100 m, or named classes with names, ascending
// bounds within 0 – 100 m. Throws LineError.
void CheckClassRule(const ClassRule& rule);

// The class of a height: its index (ascending) and name. Step classes are numbered by
// k = ⌈H/Step⌉ (a height on a bound belongs to the lower class, within 1e-9 m); named ones
// by their order. LineError when H lies above the last named class.
struct ClassKey {
    long long Index = 0;
    std::string Name;
    double Upper = 0.0;
};
ClassKey ClassOf(const ClassRule& rule, double h);

// One run of a station: the boxes set, and the verdicts as the sizing records a candidate.
struct StationRun {
    Controls Apply;          // section boxes, then the station's load boxes
    SizingCandidate Result;  // Summary, AllOk, Governing, Status, Reason
};

struct StationResult {
    Station Input;
    std::size_t Class = 0;  // index into LineResult::Classes
    // The sizing at the station's own height.
    std::optional<double> Sized;  // the smallest value (mm) with every check OK
    double SizedFrom = 0.0, SizedTo = 0.0;  // the range scanned (mm)
    std::size_t Tried = 0;
    std::optional<Guidance> Guide;  // when no value passes: the sizing's guidance
    // Under its class section.
    SectionAt Built;
    StationRun Run;
    double Area = 0.0;      // m2
    double Formwork = 0.0;  // m (m2 per m of wall)
};

struct ClassResult {
    // Step classes are named by the height they were proved at, their tallest station
    // ("H≦3.2m"); named classes keep the user's name.
    std::string Name;
    double Lower = 0.0;  // the band the class gathers: Lower < H ≦ Upper (m)
    double Upper = 0.0;
    bool Named = false;  // a class the user named
    std::size_t Tallest = 0;           // station index
    double HMax = 0.0;
    std::vector<std::size_t> Stations;
    bool Sized = false;                // the tallest station's sizing found a value
    Section Standard;                  // the standard section (the template's when not sized)
    SectionAt AtHMax;
    StationRun Run;                    // the full run at its tallest station
    double Concrete = 0.0;             // m3
    double FormworkArea = 0.0;         // m2
};

struct Interval {
    std::size_t From = 0, To = 0;  // station indices
    double Length = 0.0;           // m
    double Concrete = 0.0;         // m3, L·(A1 + A2)/2
    double FormworkArea = 0.0;     // m2, L·(F1 + F2)/2
};

struct LineResult {
    SizingBox Box;
    bool BothCases = false;
    // Under a standard: its id and name and the cases every run made, in its order.
    std::optional<std::pair<std::string, std::string>> Standard;
    std::vector<std::string> StandardCases;
    std::vector<StationResult> Stations;
    std::vector<ClassResult> Classes;
    std::vector<Interval> Intervals;
    double Concrete = 0.0;
    double FormworkArea = 0.0;
};

// How a station's smallest value is searched for over its range of values. Bisect runs
// the top of the range, then halves the bracket between a failing and a passing value;
// the answer is a value that ran with every check OK whose next smaller value ran and
// failed. Scan runs every value upward to the first that passes, as the sizing dialog
// does. Both give the same smallest value where the verdict rises with the value, which
// holds for the outline widths over their ranges (checked against the scan in the tests).
enum class Search { Bisect, Scan };

struct DesignOptions {
    unsigned Jobs = 1;
    Search Method = Search::Bisect;  // stations run at the same time; the result does not depend on it
    // Called after each station of each stage with done/total; false cancels (LineError).
    std::function<bool(std::size_t done, std::size_t total)> Progress;
};

// The template's section with one box set at a height, as the sizing sets it (on the
// gravity page a width moves the base width by as much; on the leaning page the crest
// and toe widths do), then taken as the section with that height as its reference. The
// base thickness keeps H: the stem becomes H − hB with the faces' gradients.
Section WithBox(const Section& s, Tenths height, std::string_view box, Tenths value);

// The station's boxes of loads: surcharge (CheckBox1, Edit1) and water (CheckBox3,
// Edit62) where the station gives them.
Controls StationLoads(const Station& s);

// The whole design. Throws LineError or SizingError for input that cannot be designed
// (no station, a box that cannot be sized, a height not above the base thickness…).
LineResult DesignLine(const LineInput& input, const DesignOptions& options = {});

// The quantities of the built sections: intervals by the average-end-area method,
// totals per class (each interval's half to the class of each end) and for the wall.
void ComputeQuantities(LineResult& result);

// The class name of a height proved: "H≦3.2m" (the height to the millimetre, at least one
// decimal).
std::string ProvedClassName(double h);

// The band of a class as the engineer reads it: "3.0 < H ≦ 3.5" (m), "H ≦ 0.5" for the first.
std::string ClassBandText(const ClassResult& c);

// "地震時 滑動" and "1.234" (or "---") of a run, as the sizing's table shows them.
std::string GoverningText(const SizingCandidate& c);
std::string RatioText(const SizingCandidate& c);
std::optional<double> GoverningRatio(const SizingCandidate& c);

}  // namespace stelvar::line
