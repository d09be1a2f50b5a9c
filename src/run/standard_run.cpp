/*
 * Turns each load case of a design-standard profile into a copy of the design-conditions and
 * allowable-stress windows set up as the equivalent single run, then judges and reports those
 * runs. StandardCasesOf resolves each applicable case, switches the design case, rewrites member
 * stresses and raises limits in the engineer's own boxes. It collects the rules the single run
 * does not check in StandardCaseRules. RunStandardCase runs each copy, JudgeStandardRules
 * evaluates the collected rules from its figures, and StandardCaseSummary and StandardRunToJson
 * merge them with the single run's rows, marking rows not judged. The stored-standard helpers keep
 * the profile and the profile-only inputs as text in the conditions, written by StoredInputsText
 * in the form StoredInputsOf reads.
 */
#include "run/standard_run.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "engine/user_values.h"
#include "run/result_json.h"
#include "text/charconv.h"
#include "text/number.h"

namespace stelvar {
namespace {

using standards::MemberKind;
using standards::OverturningKind;

// The shortest text that reads back to the same double, so that a value set through a
// box reaches the run bit for bit.
std::string Exact(double v) {
    char buf[64];
    const auto r = ToChars(buf, buf + sizeof buf, v);
    // The string is taken from buf up to r.ptr, the end the conversion reports.
    return std::string(buf, r.ptr);
}

std::optional<double> Number(const ControlSource& c, std::string_view name) {
    double v = 0.0;
    const std::string text = c.Text(name);
    // An empty box and text that does not parse both give nullopt, so callers treat them alike as
    // no number.
    if (text.empty() || !TryStrToFloat(text, v)) return std::nullopt;
    return v;
}

// The three allowable stresses equal those the allowable-stress window gives for σck in
// that case, as it shows them (two decimals).
bool StressesAre(const ControlSource& c, double sigmaCk, bool seismic) {
    const AllowableStresses table = ComputeAllowableStresses(sigmaCk, seismic);
    const std::pair<const char*, float> boxes[] = {
        {"Edit23", table.SigmaCa}, {"Edit24", table.SigmaCat}, {"Edit25", table.TauCa}};
    for (const auto& [name, value] : boxes) {
        double entered = 0.0, shown = 0.0;
        // Box and table are compared as parsed doubles of the two-decimal text, so a box holding 8
        // matches a table figure shown as 8.00; an unreadable box makes the whole check false.
        if (!TryStrToFloat(c.Text(name), entered) || !TryStrToFloat(FormatTwoDecimals(value), shown) ||
            entered != shown)
            return false;
    }
    return true;
}

// The members' allowable stresses of the wanted case. Where the conditions hold the
// table's values of the other case for their σck, the wanted ones replace them, as the
// pair does for its ordinary copy; values of the engineer's own cannot be told apart and
// refuse the case.
void MemberStresses(const std::string& caseName, DesignConditionsForm& c, bool seismic) {
    double sigmaCk = 0.0;
    if (!TryStrToFloat(c.Controls().Text("Edit50"), sigmaCk)) return;  // validation says so
    if (StressesAre(c.Controls(), sigmaCk, seismic)) return;
    // Reaching here, the boxes are not the wanted case's table; only a match with the other case's
    // table shows them to be the program's values, which may be replaced.
    if (!StressesAre(c.Controls(), sigmaCk, !seismic))
        throw StandardCaseError(caseName + ": [許容応力度](σca,σcat,τca)がσckから求まる常時・地震時の値のいずれとも"
                                           "異なるため、" + (seismic ? "地震時" : "常時") + "の許容応力度を決められません。");
    const AllowableStresses table = ComputeAllowableStresses(sigmaCk, seismic);
    // Written through the same two-decimal formatting that StressesAre compares against, so a
    // later check for this case on this form returns true.
    c.SetText("Edit23", FormatTwoDecimals(table.SigmaCa));
    c.SetText("Edit24", FormatTwoDecimals(table.SigmaCat));
    c.SetText("Edit25", FormatTwoDecimals(table.TauCa));
}

// A limit of the case into the engineer's own box of its design case: where the box is
// empty, only when it differs from the program's described limit (so that a case with the
// described limits is the run without own values); where the engineer entered one, the
// stricter of the two (every such limit is stricter the higher it is).
void Limit(DesignConditionsForm& c, UserValue which, int loadCase, double value, double described) {
    const std::string_view name = UserValueName(which, loadCase);
    const std::string text = c.Controls().Text(name);
    // Example: with a described limit of 1.5, a case value of 1.5 leaves the box empty, while 2.0
    // writes the shortest text of 2.0.
    if (text.empty()) {
        if (value != described) c.SetText(name, Exact(value));
        return;
    }
    const std::optional<double> own = Number(c.Controls(), name);
    // An unreadable own value is left for validation to refuse; a readable one is only raised. Own
    // 1.8 against a case value of 2.0 becomes the case's value, and own 2.5 stays.
    if (own && *own < value) c.SetText(name, Exact(value));
}

}  // namespace

standards::Profile StoredProfileOf(std::string_view line) {
    // The stored key's label stands in as the file name, so errors point at the saved standard
    // rather than a profile file.
    return standards::ParseProfile(line, "保存された設計基準(" + std::string(kStandardProfile) + ")");
}

standards::EngineerInputs StoredInputsOf(std::string_view text) {
    standards::EngineerInputs in;
    std::size_t at = 0;
    // Empty text gives default inputs. A single trailing comma ends the loop, because the next
    // start lies past the text.
    while (at < text.size()) {
        std::size_t end = text.find(',', at);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view item = text.substr(at, end - at);
        const std::size_t eq = item.find('=');
        const std::string_view name = item.substr(0, eq);
        // An item without '=' or with a name outside the three profile-only inputs throws. A
        // leading or doubled comma yields an empty item and so throws too.
        if (eq == std::string_view::npos || !IsProfileOnlyInput(name))
            throw standards::ResolveError("保存された設計基準の入力(" + std::string(kStandardInputs) + ")の「" +
                                          std::string(item) + "」は読めません(RegionalFactor、GroundClass、SeismicZone)。");
        standards::SetEngineerInput(in, name, item.substr(eq + 1));
        at = end + 1;
    }
    return in;
}

std::string StoredInputsText(const standards::EngineerInputs& in) {
    std::string out;
    const auto add = [&out](std::string_view name, const std::string& value) {
        if (!out.empty()) out += ',';
        out.append(name).append("=").append(value);
    };
    // A regional factor of 1.0 is left out, so default inputs store as empty text; Exact keeps any
    // other factor exact when read back.
    if (in.RegionalFactor != 1.0) add("RegionalFactor", Exact(in.RegionalFactor));
    if (in.GroundClass) add("GroundClass", std::to_string(*in.GroundClass));
    if (in.SeismicZone) add("SeismicZone", *in.SeismicZone);
    return out;
}

void StoreStandard(DesignConditionsForm& conditions, const standards::Profile& profile,
                   const standards::EngineerInputs& inputs) {
    conditions.SetText(kStandardProfile, standards::ProfileLine(profile));
    conditions.SetText(kStandardInputs, StoredInputsText(inputs));
}

bool IsProfileOnlyInput(std::string_view name) {
    return name == "RegionalFactor" || name == "GroundClass" || name == "SeismicZone";
}

standards::EngineerInputs WithCrestLoadOf(standards::EngineerInputs inputs, const DesignConditionsForm& conditions) {
    // Only filled boxes override. An empty box keeps whatever crest load the inputs already carry.
    for (const std::string_view name : {kCrestLoadP, kCrestLoadH}) {
        const std::string text = conditions.Controls().Text(name);
        if (!text.empty()) standards::SetEngineerInput(inputs, name, text);
    }
    return inputs;
}

std::vector<StandardCaseInputs> StandardCasesOf(const standards::Profile& profile,
                                                const standards::EngineerInputs& given,
                                                const DesignConditionsForm& conditions,
                                                const AllowableStressForm& stresses,
                                                std::vector<std::string>* skipped) {
    // Index 1 of RadioGroup5 is the seismic case, as validation also reads it.
    const bool seismicConditions = conditions.Controls().Index("RadioGroup5") == 1;
    standards::EngineerInputs inputs = given;
    // The entered kh comes from Edit61 only for seismic conditions; for ordinary conditions it is
    // cleared, so that box never reaches a case.
    if (seismicConditions) inputs.EnteredKh = Number(conditions.Controls(), "Edit61");
    else inputs.EnteredKh.reset();

    std::vector<StandardCaseInputs> out;
    for (const standards::LoadCase& lc : profile.Cases) {
        // Cases that do not apply are dropped silently; only entered-kh cases on ordinary
        // conditions are reported through skipped, when given.
        if (!standards::CaseApplies(lc, inputs)) continue;
        if (lc.Kh.Rule == standards::KhRule::Entered && !seismicConditions) {
            if (skipped != nullptr) skipped->push_back(lc.Name);
            continue;
        }
        standards::ResolvedCase r;
        // A ResolveError is rethrown as StandardCaseError with the same message, so callers catch
        // a single type for a case that cannot be set up.
        try {
            r = standards::ResolveCase(profile, lc, inputs);
        } catch (const standards::ResolveError& e) {
            throw StandardCaseError(e.what());
        }
        const bool seismic = r.Pressure == standards::EarthPressure::Seismic;
        const int loadCase = seismic ? 1 : 0;
        // The forms are copied into the case, so the edits below change only this case's windows,
        // never the caller's.
        StandardCaseInputs in{r.Name, r.Kh.Value, seismic ? DesignCase::Seismic : DesignCase::Ordinary,
                              conditions, stresses, {}};
        DesignConditionsForm& c = in.Conditions;

        // The design case, as a click on 常時 / 地震時 makes it, the stresses following.
        if (seismic != seismicConditions) {
            c.SetIndex("RadioGroup5", loadCase);
            // The stress window takes its design case from the radio just set, so both windows
            // name the same case, as validation requires.
            in.Stresses.SetIndex(allowable_stress::kDesignCase, c.Controls().Index("RadioGroup5"));
        }
        // An entered-kh case keeps the engineer's Edit61 value, the one EnteredKh was read from;
        // every other seismic case writes its resolved kh.
        if (seismic && lc.Kh.Rule != standards::KhRule::Entered) c.SetValue("Edit61", Exact(r.Kh.Value));

        // The members: the conditions' stresses where the case is theirs, else those of
        // the case the rule names (not judged: those of the run's design case).
        const bool seismicMembers = r.Members == MemberKind::Seismic || (r.Members == MemberKind::NotJudged && seismic);
        // Stresses are rewritten only when the design case was switched or the members need the
        // other case. Otherwise the engineer's boxes stand as entered.
        if (seismic != seismicConditions || seismicMembers != seismic) MemberStresses(r.Name, c, seismicMembers);

        // The limits.
        if (r.FsSliding) Limit(c, UserValue::FsSliding, loadCase, r.FsSliding->Value, seismic ? 1.2 : 1.5);
        if (r.BearingN) Limit(c, UserValue::FsBearing, loadCase, r.BearingN->Value, seismic ? 2.0 : 3.0);
        const bool safetyFactorMethod = c.Controls().Index("RadioGroup11") == 1;
        // Index 1 of PageControl2 is the leaning wall, the layout whose base width validation
        // reads from Edit59.
        const bool leaning = c.Controls().Index("PageControl2") == 1;
        StandardCaseRules& rules = in.Rules;
        // Both the rule's kind and its value are needed; a case lacking either adds nothing about
        // overturning.
        if (r.Overturning && r.OverturningValue) {
            const double v = r.OverturningValue->Value;
            const std::string source = r.OverturningValue->From.Text();
            if (*r.Overturning == OverturningKind::Eccentricity) {
                // Checked by the run itself where the conditions check the eccentricity;
                // otherwise judged from the run's e (the leaning wall: its check on d).
                if (safetyFactorMethod)
                    rules.Checked.push_back({SummaryCheck::OverturningEccentricity, v, source});
                else
                    Limit(c, UserValue::EccDivisor, loadCase, v, seismic ? 3.0 : 6.0);
            } else if (safetyFactorMethod) {
                const char* box = seismic ? "LabeledEdit2" : "LabeledEdit1";
                const std::optional<double> own = Number(c.Controls(), box);
                // Unlike Limit, an empty or unreadable own safety factor is always filled, even
                // with a value equal to the program's.
                if (!own || *own < v) c.SetText(box, Exact(v));
            } else {
                rules.Checked.push_back({SummaryCheck::OverturningMoment, v, source});
            }
        }
        if (r.Resultant != standards::ResultantKind::None) {
            if (leaning) {
                // The leaning wall rests on the ground behind it: where its resultant
                // falls toward the heel the base reaction is shared with a reaction on
                // the back face, so the resultant's place on the base is not the one the
                // rule is written for. Not judged rather than judged on a figure that
                // does not mean it.
                rules.Unchecked.push_back(std::string("合力の作用位置: ") + standards::ResultantCaption(r.Resultant) +
                                          "(もたれ式擁壁では背面の反力を受けるため、この規定では照査しない)");
            } else {
                // Example: middle third gives |e| < B/6, so a base of 3 m allows |e| up to 0.5 m.
                // Middle two-thirds gives B/3, and any other kind gives B/2.
                const double n = r.Resultant == standards::ResultantKind::MiddleThird       ? 6.0
                                 : r.Resultant == standards::ResultantKind::MiddleTwoThirds ? 3.0
                                                                                             : 2.0;
                rules.Checked.push_back({SummaryCheck::ResultantPosition, n,
                                         r.ResultantFrom ? r.ResultantFrom->Text() : std::string()});
            }
        }
        rules.StabilityShown = r.Stability == standards::StabilityKind::Shown;
        rules.MembersNotJudged = r.Members == MemberKind::NotJudged;

        // The crest load of the case, or none.
        if (r.Crest) {
            c.SetText(kCrestLoadP, Exact(r.Crest->P.Value));
            c.SetText(kCrestLoadH, Exact(r.Crest->H.Value));
        } else {
            c.SetText(kCrestLoadP, "");
            c.SetText(kCrestLoadH, "");
        }
        out.push_back(std::move(in));
    }
    return out;
}

namespace {

std::string RuleName(const StandardRule& rule, const RunOutcome& o) {
    const std::string v = Exact(rule.Value);
    switch (rule.Check) {
        // Example: a rule value of 1.5 names the row "転倒: Mr/Mo ≧ 1.5".
        case SummaryCheck::OverturningMoment: return "転倒: Mr/Mo ≧ " + v;
        case SummaryCheck::OverturningEccentricity:
            // A nonzero WallType takes the leaning wall's d check, whose wording follows the load
            // case; the rule's value is not used in it.
            if (o.Object.WallType != 0)
                return o.Object.LoadCase == 1 ? "転倒: d ≧ B/3(もたれ式擁壁の照査)" : "転倒: d > B/2(もたれ式擁壁の照査)";
            return "転倒: |e| < B/" + v;
        // Reached for ResultantPosition, the only other kind StandardCasesOf puts in Checked.
        default: return "合力の作用位置: |e| < B/" + v;
    }
}

// The checks switched to not judged when the standard only shows stability, including the three
// added by this file.
bool IsStability(SummaryCheck c) {
    return c == SummaryCheck::Sliding || c == SummaryCheck::Overturning || c == SummaryCheck::GroundReaction ||
           c == SummaryCheck::Bearing || c == SummaryCheck::OverturningMoment ||
           c == SummaryCheck::OverturningEccentricity || c == SummaryCheck::ResultantPosition;
}

// The member checks switched to not judged when the standard does not judge members by allowable
// stresses.
bool IsMember(SummaryCheck c) {
    return c == SummaryCheck::StemMid || c == SummaryCheck::StemFixed || c == SummaryCheck::Toe ||
           c == SummaryCheck::Heel || c == SummaryCheck::Key;
}

// Load case 1 of the run is seismic; any other value counts as ordinary.
DesignCase CaseOf(const RunOutcome& o) { return o.Object.LoadCase == 1 ? DesignCase::Seismic : DesignCase::Ordinary; }

}  // namespace

std::vector<std::string> NotJudgedOf(const StandardCaseRules& rules) {
    std::vector<std::string> out;
    if (rules.StabilityShown) out.emplace_back("安定(滑動・転倒・地盤反力度・鉛直支持力): 基準では表示のみで判定しない");
    if (rules.MembersNotJudged) out.emplace_back("部材: 基準では許容応力度で判定しない");
    return out;
}

std::vector<StandardCheck> JudgeStandardRules(const StandardCaseRun& run) {
    std::vector<StandardCheck> out;
    const RunOutcome& o = run.Outcome;
    const DesignCase dc = CaseOf(o);
    for (const StandardRule& rule : run.Rules.Checked) {
        SummaryRow row;
        // The leaning wall's eccentricity rule goes to LeaningOverturningRow, which takes no rule
        // value; every other rule passes its F or n on.
        if (rule.Check == SummaryCheck::OverturningMoment) row = MomentRatioRow(o, dc, rule.Value);
        else if (rule.Check == SummaryCheck::OverturningEccentricity && o.Object.WallType != 0)
            row = LeaningOverturningRow(o, dc);
        else row = EccentricityRow(o, dc, rule.Check, rule.Value);
        row.CaseName = run.Name;
        // Every rule row is a stability check, so a case that only shows stability leaves all of
        // them unjudged.
        row.Judged = !run.Rules.StabilityShown;
        // Flags the row when the run used any of the engineer's own values, including those that
        // Limit wrote.
        row.UserValues = o.Object.Settings.User.Any();
        out.push_back({RuleName(rule, o), std::move(row), rule.Source});
    }
    return out;
}

std::vector<SummaryRow> StandardCaseSummary(const StandardCaseRun& run) {
    // The case's rule rows are judged again here, after the single run's rows, so they appear last
    // in the case.
    std::vector<SummaryRow> rows = SummariseCase(run.Outcome, CaseOf(run.Outcome));
    for (StandardCheck& c : JudgeStandardRules(run)) rows.push_back(std::move(c.Row));
    for (SummaryRow& r : rows) {
        r.CaseName = run.Name;
        if ((run.Rules.StabilityShown && IsStability(r.Check)) || (run.Rules.MembersNotJudged && IsMember(r.Check)))
            r.Judged = false;
    }
    // Runs after the Judged flags are final, so the governing row is chosen with the not-judged
    // rows already known.
    MarkGoverning(rows);
    return rows;
}

std::vector<SummaryRow> StandardSummary(const std::vector<StandardCaseRun>& runs) {
    std::vector<SummaryRow> rows;
    for (const StandardCaseRun& r : runs)
        for (SummaryRow& row : StandardCaseSummary(r)) rows.push_back(std::move(row));
    return rows;
}

const SummaryRow* WallGoverning(const std::vector<SummaryRow>& rows) {
    const SummaryRow* g = nullptr;
    for (const SummaryRow& r : rows)
        if (r.Judged && r.Ratio && (!g || *r.Ratio > *g->Ratio)) g = &r;
    return g;
}

StandardCaseRun RunStandardCase(const StandardCaseInputs& c) {
    return {c.Name, c.Kh, RunCalculation(c.Conditions.Controls()), c.Rules};
}

nlohmann::ordered_json StandardSummaryToJson(const std::vector<SummaryRow>& rows) {
    // Each element of SummaryToJson's array is paired with the row of the same index.
    const nlohmann::ordered_json json = SummaryToJson(rows);
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        nlohmann::ordered_json named = json[i];
        named["Case"] = std::string(CaseLabel(rows[i]));
        named["Judged"] = rows[i].Judged;
        // A row only shown gets "NotJudged" in place of the verdict SummaryToJson gave it.
        if (!rows[i].Judged) named["Verdict"] = "NotJudged";
        out.push_back(std::move(named));
    }
    return out;
}

nlohmann::ordered_json StandardRunToJson(const standards::Profile& profile, const std::vector<StandardCaseRun>& cases,
                                         const std::string& file) {
    // Absent figures become JSON null instead of a number.
    const auto figure = [](const std::optional<double>& x) -> nlohmann::ordered_json {
        if (!x) return nullptr;
        return *x;
    };
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    j["File"] = file;
    j["Standard"] = {{"Id", profile.Id}, {"Name", profile.Name}};
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    nlohmann::ordered_json summary = nlohmann::ordered_json::array();
    std::vector<SummaryRow> all;
    for (const StandardCaseRun& c : cases) {
        nlohmann::ordered_json one = nlohmann::ordered_json::object();
        one["Name"] = c.Name;
        one["Kh"] = c.Kh;
        const nlohmann::ordered_json run = RunOutcomeToJson(c.Outcome, file);
        // The single run's keys follow Name and Kh in the case object, since ordered_json keeps
        // insertion order.
        for (auto it = run.begin(); it != run.end(); ++it) one[it.key()] = it.value();
        nlohmann::ordered_json checks = nlohmann::ordered_json::array();
        for (const StandardCheck& sc : JudgeStandardRules(c)) {
            nlohmann::ordered_json k = nlohmann::ordered_json::object();
            k["Name"] = sc.Name;
            k["Check"] = std::string(SummaryCheckKey(sc.Row.Check));
            k["Value"] = figure(sc.Row.Value);
            k["Relation"] = std::string(sc.Row.Relation);
            k["Limit"] = figure(sc.Row.Limit);
            k["Ratio"] = figure(sc.Row.Ratio);
            k["Ok"] = sc.Row.Ok;
            k["Judged"] = sc.Row.Judged;
            k["Source"] = sc.Source;
            checks.push_back(std::move(k));
        }
        one["StandardChecks"] = std::move(checks);
        one["NotJudged"] = NotJudgedOf(c.Rules);
        one["Unchecked"] = c.Rules.Unchecked;
        list.push_back(std::move(one));
        // Each case's rows feed both the flat summary and the list that decides the wall's
        // governing check across all cases.
        const std::vector<SummaryRow> rows = StandardCaseSummary(c);
        for (nlohmann::ordered_json& named : StandardSummaryToJson(rows)) summary.push_back(std::move(named));
        all.insert(all.end(), rows.begin(), rows.end());
    }
    j["Cases"] = std::move(list);
    j["Summary"] = std::move(summary);
    if (const SummaryRow* g = WallGoverning(all))
        j["Governing"] = {{"Case", std::string(CaseLabel(*g))},
                          {"Check", std::string(SummaryCheckKey(g->Check))},
                          {"Ratio", figure(g->Ratio)},
                          {"Verdict", g->Ok ? "OK" : "NO"}};
    else
        j["Governing"] = nullptr;
    return j;
}

}  // namespace stelvar
