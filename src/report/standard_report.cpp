#include "report/standard_report.h"

#include "report/pair_report.h"
#include "report/report_run.h"

namespace stelvar {

std::vector<StandardCaseRun> RunStandardWithReport(std::vector<StandardCaseInputs>& cases,
                                                   std::vector<ResultsStore>& stores, std::string_view projectTitle) {
    std::vector<StandardCaseRun> runs;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        StandardCaseInputs& c = cases[i];
        try {
            runs.push_back({c.Name, c.Kh, RunWithReport(c.Conditions.Controls(), stores[i], projectTitle), c.Rules});
        } catch (const std::exception& e) {
            throw StandardCaseError(c.Name + ": " + e.what());
        }
    }
    return runs;
}

std::vector<std::string> StandardNoteLines(const standards::Profile& profile, const std::vector<StandardCaseRun>& runs,
                                           const std::vector<SummaryRow>& summary) {
    std::vector<std::string> out;
    out.push_back("  設計基準: " + profile.Name);
    if (const SummaryRow* g = WallGoverning(summary))
        out.push_back("  擁壁全体の支配照査: " + std::string(CaseLabel(*g)) + " " + std::string(SummaryCheckTitle(g->Check)) +
                      "(比率 " + SummaryFigure(g->Ratio) + " " + (g->Ok ? "OK" : "NO") + ")");
    // Every judged check that fails, those without a ratio included; never a claim on
    // the checks only shown or not checked.
    std::string failing;
    for (const SummaryRow& r : summary)
        if (r.Judged && !r.Ok) {
            if (!failing.empty()) failing += "、";
            failing += std::string(CaseLabel(r)) + " " + std::string(SummaryCheckTitle(r.Check));
        }
    out.push_back(failing.empty() ? "  判定した照査はすべてOK" : "  判定NOの照査: " + failing);
    for (const StandardCaseRun& r : runs) {
        for (const StandardCheck& c : JudgeStandardRules(r))
            out.push_back("  " + r.Name + " 基準の照査: " + c.Name + (c.Source.empty() ? "" : "(" + c.Source + ")"));
        for (const std::string& n : NotJudgedOf(r.Rules)) out.push_back("  " + r.Name + " 判定しない照査: " + n);
        for (const std::string& u : r.Rules.Unchecked) out.push_back("  " + r.Name + " 未対応の照査: " + u);
    }
    return out;
}

std::vector<std::string> StandardSummaryTextLines(const standards::Profile& profile,
                                                  const std::vector<StandardCaseRun>& runs,
                                                  const std::vector<SummaryRow>& summary) {
    std::vector<std::string> out = SummaryTextLines(summary);
    out.emplace_back("");
    for (std::string& l : StandardNoteLines(profile, runs, summary)) out.push_back(std::move(l));
    return out;
}

}  // namespace stelvar
