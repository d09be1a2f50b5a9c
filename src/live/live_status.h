#pragma once
// The verdicts as the engineer types: the design conditions and allowable stresses as
// they stand are validated and calculated exactly as 計算開始 (ordinary conditions) or
// 一括計算 (seismic conditions: both cases) would calculate them, without a dialog and
// without touching the document. What comes back is what a panel beside the window shows:
// the summary rows, or the messages that would refuse the run.
//
// The wall outline of the same conditions, from the run's own gathering (the points the
// document's figure is drawn from), and the width check of the gravity wall's base.

#include <optional>
#include <string>
#include <vector>

#include "engine/control_source.h"
#include "forms/allowable_stress.h"
#include "forms/design_conditions.h"
#include "run/case_summary.h"
#include "run/standard_choice.h"

namespace stelvar {

struct LiveStatus {
    bool Seismic = false;                // both cases were calculated
    bool Refused = false;                // an error of the validation, or a failed run
    std::vector<std::string> Messages;   // the errors (a CR is a line break), in order
    std::vector<std::string> Warnings;   // what the run would only warn about
    std::vector<SummaryRow> Rows;        // empty when refused
    // The design standard whose cases were calculated (a standard other than 従来の照査
    // chosen); empty: 計算開始's or 一括計算's cases.
    std::string StandardName;
};

// Validation and run of the conditions as they stand; never throws for what a user can
// type (a text that is not a number, a stage that cannot go on: a message).
LiveStatus ComputeLiveStatus(const DesignConditionsForm& conditions, const AllowableStressForm& stresses);
// With a design standard chosen: every case of it that applies, as 計算開始 then runs them
// (StandardCasesOf, each case validated and calculated), its summary rows (StandardSummary)
// or the messages that would refuse the run; with 従来の照査 chosen, as above.
LiveStatus ComputeLiveStatus(const DesignConditionsForm& conditions, const AllowableStressForm& stresses,
                             const StandardChoice& standard);

// The gravity wall's base against the widths it is made of (mm, as typed): 前面勾配幅,
// 天端幅, 背面勾配幅, つま先版幅 and かかと版幅 against 底版幅. None on the leaning-wall page
// (its base has no such sum) or while a box holds no number.
struct WidthSum {
    double Base = 0;  // 底版幅
    double Sum = 0;   // 各幅の合計
    // The run refuses a difference of 1 mm or more ("擁壁形状(幅)を再確認して下さい。").
    bool Mismatch() const;
};
std::optional<WidthSum> GravityWidthSum(const ControlSource& conditions);

// "底版幅 2400 mm ≠ 各幅の合計 3100 mm"
std::string WidthSumText(const WidthSum& w);
// The question after the run's own message: the text above and whether 底版幅 shall be
// set to the sum.
std::string WidthSumQuestion(const WidthSum& w);
// The sum as the box takes it ("3100", "3100.5").
std::string WidthSumBoxText(const WidthSum& w);

// The section drawn to scale, in metres, x from the toe's front edge, y up from the
// base's underside.
struct Point2 {
    double X = 0;
    double Y = 0;
};
struct LiveOutline {
    std::vector<Point2> Body;      // the concrete, closed (shear key included)
    std::vector<Point2> Backfill;  // the backfill surface from the crest's back edge on
    double FrontGround = 0;        // the ground in front, at Df above the underside
    double FrontGroundEnd = 0;     // where it meets the front face (x)
    std::optional<double> Water;   // the water level, when there is one above the underside
    double Height = 0;             // H
    double Base = 0;               // B
};
// None when the conditions cannot be gathered (a box that is no number, no stem height).
std::optional<LiveOutline> OutlineOf(const ControlSource& conditions);

}  // namespace stelvar
