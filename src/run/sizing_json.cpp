/*
 * Turns a sizing scan and its guidance into one JSON object whose keys keep the order they are
 * written in: the file and range first, then each candidate with its controls, verdict, governing
 * check, summary and reason, then one item per guidance width. The standard's id, name and cases
 * are written only when the scan ran under a standard, and that same test picks which summary
 * writer each candidate uses.
 */
#include "run/sizing_json.h"

#include "run/result_json.h"
#include "run/standard_run.h"

namespace stelvar {
namespace {

// An absent value becomes JSON null rather than a missing key, so every object has the same keys.
nlohmann::ordered_json Number(const std::optional<double>& x) {
    if (!x) return nullptr;
    return *x;
}

}  // namespace

nlohmann::ordered_json SizingToJson(const SizingResult& result, const Guidance& guidance, const std::string& file) {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    j["File"] = file;
    if (result.Standard) {
        // Only under a standard: the scan without one prints exactly what it always has.
        j["Standard"] = {{"Id", result.Standard->first}, {"Name", result.Standard->second}};
        j["Cases"] = result.StandardCases;
    }
    j["Vary"] = std::string(result.Box.Name);
    j["From"] = result.Range.From;
    j["To"] = result.Range.To;
    j["Step"] = result.Range.Step;
    // Smallest is an index into Candidates; the JSON gives that candidate's value, not the index.
    j["Smallest"] = result.Smallest ? nlohmann::ordered_json(result.Candidates[*result.Smallest].Value) : nullptr;
    nlohmann::ordered_json candidates = nlohmann::ordered_json::array();
    for (const SizingCandidate& c : result.Candidates) {
        nlohmann::ordered_json cj = nlohmann::ordered_json::object();
        cj["Value"] = c.Value;
        nlohmann::ordered_json apply = nlohmann::ordered_json::object();
        for (const auto& [name, text] : c.Apply) apply[name] = text;
        cj["Apply"] = std::move(apply);
        cj["AllOK"] = c.AllOk;
        if (c.Governing) {
            // Governing is an index into this candidate's own Summary rows.
            const SummaryRow& g = c.Summary[*c.Governing];
            nlohmann::ordered_json gj = nlohmann::ordered_json::object();
            gj["Case"] = std::string(CaseLabel(g));
            gj["Check"] = std::string(SummaryCheckKey(g.Check));
            gj["Ratio"] = Number(g.Ratio);
            cj["Governing"] = std::move(gj);
        } else {
            cj["Governing"] = nullptr;
        }
        // Under a standard each row also carries its case name and whether it is judged.
        cj["Summary"] = result.Standard ? StandardSummaryToJson(c.Summary) : SummaryToJson(c.Summary);
        // A candidate that ran gets a null Reason even if its Reason text is not empty; only
        // refused or failed ones show their messages.
        cj["Reason"] = c.Status == CandidateStatus::Ran ? nlohmann::ordered_json(nullptr)
                                                         : nlohmann::ordered_json(c.Reason);
        candidates.push_back(std::move(cj));
    }
    j["Candidates"] = std::move(candidates);
    nlohmann::ordered_json items = nlohmann::ordered_json::array();
    for (const GuidanceItem& item : guidance.Items) {
        nlohmann::ordered_json ij = nlohmann::ordered_json::object();
        ij["Vary"] = std::string(item.Box.Name);
        ij["Caption"] = std::string(item.Box.Caption);
        ij["Current"] = item.Current;
        ij["To"] = item.To;
        ij["Passing"] = Number(item.Passing);
        ij["Text"] = item.Text;
        items.push_back(std::move(ij));
    }
    j["Guidance"] = std::move(items);
    return j;
}

}  // namespace stelvar
