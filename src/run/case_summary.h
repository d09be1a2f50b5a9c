#pragma once
// The verdicts of one run as rows of a summary: per check the governing figure, its
// limit, the ratio demand/capacity and OK/NO, so that the check that governs the design
// and its margin can be read at a glance. The verdict of a row is the one the run's own
// document prints; the ratio is ≤ 1 exactly when that verdict is OK.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "run/calculation.h"

namespace stelvar {

enum class DesignCase { Ordinary, Seismic };

// CircularSlip (円弧すべり) only when the run checked it; it stands after Bearing. The last
// three are rules of a design standard judged from a run's own figures (never rows of a
// single run): overturning as Mr/Mo ≥ F, overturning as |e| < B/n (the leaning wall: its
// check on d), and the resultant's position |e| < B/n.
enum class SummaryCheck {
    Sliding, Overturning, GroundReaction, Bearing, StemMid, StemFixed, Toe, Heel, Key, CircularSlip,
    OverturningMoment, OverturningEccentricity, ResultantPosition
};

struct SummaryRow {
    DesignCase Case = DesignCase::Ordinary;
    SummaryCheck Check = SummaryCheck::Sliding;
    std::optional<double> Value;  // the governing figure; none when the check has none
    std::optional<double> Limit;  // what the figure is held to
    std::optional<double> Ratio;  // demand/capacity; none when it cannot be computed
    std::string_view Unit;        // of value and limit: "m", "kN/m2", "N/mm2"; "" for a factor
    // What the check asks of the figure against its limit: "≦" (at most), "≧" (at
    // least), "<" and ">" where the limit itself is not enough (|e| < B/6, d > B/2).
    std::string_view Relation;
    bool Ok = false;
    bool Governing = false;       // the highest ratio of its case
    bool UserValues = false;      // the case used values of the engineer's own (指定値)
    // A design standard's load case ("レベル1地震時"); empty: the design case's name.
    std::string CaseName;
    // False for a check the standard only shows (中地震時's stability, members it does
    // not judge by allowable stresses): printed with "参考", never OK/NO, never governing.
    bool Judged = true;
};

// The case's name as the summary prints it: CaseName, else 常時 / 地震時.
std::string_view CaseLabel(const SummaryRow& r);

// "常時" / "地震時".
std::string_view DesignCaseName(DesignCase c);
// The check's name in JSON: "Sliding", "Overturning", …, "Key".
std::string_view SummaryCheckKey(SummaryCheck c);
// The check's name in the documents: "滑動", "転倒", …, "突起".
std::string_view SummaryCheckTitle(SummaryCheck c);

// The rows of one run: the four stability checks, the circular slip when the run checked
// it, then the member checks that ran (stem
// mid-height and fixed section, toe slab, heel slab, shear key), the governing row marked.
std::vector<SummaryRow> SummariseCase(const RunOutcome& outcome, DesignCase designCase);

// Overturning as Mr/Mo ≥ F from the run's Mr and Mo about the toe, as the safety-factor
// method judges it (a figure exactly on F satisfies it; no overturning moment Mo ≤ 0:
// nothing tips the wall, ratio 0).
SummaryRow MomentRatioRow(const RunOutcome& outcome, DesignCase designCase, double required);
// |e| < B/n from the run's e and B (a figure exactly on the limit does not satisfy it, as
// the program's eccentricity check), under `check` (OverturningEccentricity or
// ResultantPosition). For the gravity wall only.
SummaryRow EccentricityRow(const RunOutcome& outcome, DesignCase designCase, SummaryCheck check, double divisor);
// The leaning wall's overturning check on d as the program makes it: d > B/2 (ordinary),
// d ≥ B/3 (seismic), under OverturningEccentricity.
SummaryRow LeaningOverturningRow(const RunOutcome& outcome, DesignCase designCase);
// Marks the judged row with the highest ratio as governing (and no other).
void MarkGoverning(std::vector<SummaryRow>& rows);

}  // namespace stelvar
