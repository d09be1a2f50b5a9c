#pragma once
// The documents of a design standard's run (--standard): every case written into its own
// results store as its single run writes it, and the summary "照査結果一覧" of all cases
// with the standard's own lines under it.

#include <string>
#include <string_view>
#include <vector>

#include "report/results_store.h"
#include "run/standard_run.h"

namespace stelvar {

// Runs each case into its store (stores.size() == cases.size(), each store's one-time
// set-up done), as RunWithReport writes a single run. Throws StandardCaseError naming
// the case that failed.
std::vector<StandardCaseRun> RunStandardWithReport(std::vector<StandardCaseInputs>& cases,
                                                   std::vector<ResultsStore>& stores,
                                                   std::string_view projectTitle = {});

// The lines printed under the summary table: the profile, the check that governs the
// whole wall (the judged row with the highest ratio of every case), and per case the
// standard's checks with their sources, the checks only shown and the rules not checked.
std::vector<std::string> StandardNoteLines(const standards::Profile& profile, const std::vector<StandardCaseRun>& runs,
                                           const std::vector<SummaryRow>& summary);

// The summary table's lines (SummaryTextLines) followed by the note lines.
std::vector<std::string> StandardSummaryTextLines(const standards::Profile& profile,
                                                  const std::vector<StandardCaseRun>& runs,
                                                  const std::vector<SummaryRow>& summary);

}  // namespace stelvar
