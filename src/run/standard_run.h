#pragma once
// Every load case of a design standard (設計基準) in one run: each case of the profile
// resolved for the engineer's inputs and run as the single run with the equivalent
// settings — its design case, its kh in the design conditions' seismic coefficient box,
// its limits as the engineer's own limits of that design case, the allowable stresses of
// its members as the pair takes them, and its crest load. Rules the program cannot check
// yet are run, printed and listed per case as not checked; never claimed as checked.

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "forms/allowable_stress.h"
#include "forms/design_conditions.h"
#include "run/calculation.h"
#include "run/case_summary.h"
#include "run/validation.h"
#include "standards/profile.h"

#include <nlohmann/json.hpp>

namespace stelvar {

// A rule of the case the single run does not check itself, judged from its figures:
// overturning as Mr/Mo ≥ F where the conditions check the eccentricity, as |e| < B/n
// where they check by the safety factor, the resultant's position |e| < B/n.
struct StandardRule {
    SummaryCheck Check = SummaryCheck::OverturningMoment;
    double Value = 0.0;  // F of Mr/Mo ≥ F, or n of B/n
    std::string Source;  // the cited document, edition and clause
};

// What a case asks of the single run beyond its own checks.
struct StandardCaseRules {
    std::vector<StandardRule> Checked;
    std::vector<std::string> Unchecked;  // rules not checked, with the reason
    bool StabilityShown = false;         // sliding, overturning, bearing shown, not judged
    bool MembersNotJudged = false;       // members shown, not judged by allowable stresses
};

// One case as a single run: the windows with the equivalent settings, and the case's
// rules beyond the single run's own checks.
struct StandardCaseInputs {
    std::string Name;
    double Kh = 0.0;
    DesignCase Case = DesignCase::Ordinary;
    DesignConditionsForm Conditions;
    AllowableStressForm Stresses;
    StandardCaseRules Rules;
};

// A case that cannot be set up for this wall (an input the case needs is missing or out
// of range, the members' stresses cannot be told): what() names the case.
class StandardCaseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The control names of the engineer's inputs that only a profile reads (not boxes of the
// design conditions yet): RegionalFactor, GroundClass, SeismicZone.
bool IsProfileOnlyInput(std::string_view name);

// The engineer's inputs with the crest load of the conditions' boxes (⑤天端水平荷重, where
// filled) over theirs: a load the file holds is the engineer's as much as one typed or
// given with --set. Throws standards::ResolveError for a box that is no valid value.
standards::EngineerInputs WithCrestLoadOf(standards::EngineerInputs inputs, const DesignConditionsForm& conditions);

// The cases that apply for these inputs, in the profile's order, each with its single
// run's settings. A case of the rule "entered" (the classic seismic case) needs
// conditions in the seismic case; on conditions in the ordinary case it is left out, as
// the single run of such conditions has no seismic case (`skipped` names it).
std::vector<StandardCaseInputs> StandardCasesOf(const standards::Profile& profile,
                                                const standards::EngineerInputs& inputs,
                                                const DesignConditionsForm& conditions,
                                                const AllowableStressForm& stresses,
                                                std::vector<std::string>* skipped = nullptr);

struct StandardCaseRun {
    std::string Name;
    double Kh = 0.0;
    RunOutcome Outcome;
    StandardCaseRules Rules;
};

// One case calculated as the single run of its settings (validated beforehand by the
// caller, as CheckInputs validates a single run).
StandardCaseRun RunStandardCase(const StandardCaseInputs& c);

// One rule of the standard judged from the case's run: a row of the summary, its name as
// the standard states it ("転倒: Mr/Mo ≧ 1.5") and its source.
struct StandardCheck {
    std::string Name;
    SummaryRow Row;
    std::string Source;
};

// The case's rules judged from its run's own figures (Mr, Mo, e, d, B), the run untouched.
std::vector<StandardCheck> JudgeStandardRules(const StandardCaseRun& run);

// The summary rows of one case: the single run's rows named by the case, its standard
// checks after them, the rows the standard only shows marked as not judged, and the
// governing row among those judged.
std::vector<SummaryRow> StandardCaseSummary(const StandardCaseRun& run);
// Every case's rows, in the profile's order.
std::vector<SummaryRow> StandardSummary(const std::vector<StandardCaseRun>& runs);
// The judged row with the highest ratio of all cases: the check that governs the wall.
const SummaryRow* WallGoverning(const std::vector<SummaryRow>& rows);

// The design standard kept in the design conditions (StandardProfile, StandardInputs).
// The profile read from its stored line, refused as a profile file is (ProfileError
// naming the key; its "file" is "保存された設計基準(StandardProfile)").
standards::Profile StoredProfileOf(std::string_view line);
// The engineer's inputs from their stored text "RegionalFactor=0.8,GroundClass=2,…":
// each a name and value SetEngineerInput takes; refused naming it (ResolveError).
standards::EngineerInputs StoredInputsOf(std::string_view text);
// The text of the inputs a profile reads (the profile-only ones: RegionalFactor,
// GroundClass, SeismicZone), as StoredInputsOf reads it back.
std::string StoredInputsText(const standards::EngineerInputs& inputs);
// Keeps the profile and the inputs in the conditions, to be saved with them.
void StoreStandard(DesignConditionsForm& conditions, const standards::Profile& profile,
                   const standards::EngineerInputs& inputs);

// The checks the standard only shows, as the case lists them ("部材: 基準では許容応力度で
// 判定しない").
std::vector<std::string> NotJudgedOf(const StandardCaseRules& rules);

// Summary rows as the standard's JSON gives them: each row of SummaryToJson with "Case"
// the case's name and "Judged", and "Verdict" "NotJudged" for a row only shown.
nlohmann::ordered_json StandardSummaryToJson(const std::vector<SummaryRow>& rows);

// {"File", "Standard": {"Id", "Name"}, "Cases": [{"Name", "Kh", …the single run's JSON…,
// "StandardChecks", "NotJudged", "Unchecked"}], "Summary": [rows with "Case" the case's
// name and "Judged"], "Governing": the wall's governing row or null}.
nlohmann::ordered_json StandardRunToJson(const standards::Profile& profile, const std::vector<StandardCaseRun>& cases,
                                         const std::string& file);

}  // namespace stelvar
