#pragma once
// Section "Ⅲ-3.円弧すべりの照査" of the calculation document, written only when the run
// checks the circular slip of wall and ground: the method and its formula, the ground,
// the search region and the critical circle against the required factor (ListBoxSlip),
// the critical circle's slices (ListBoxSlipSlices), and the figure of the section with
// the critical circle and the contours of Fs over the centres searched (ChartSlip).

#include <string>
#include <string_view>

#include "engine/antei.h"
#include "report/results_store.h"
#include "slope/wall_check.h"

namespace stelvar {

// The section's heading, in the text document, the printed pages and the PDF.
inline constexpr std::string_view kSlipSectionTitle = "Ⅲ-3.円弧すべりの照査";
// The caption the printed pages read to know that the section's two pages stand before
// Ⅳ-1 (its text is the number of pages, empty when the run did not check the slip).
inline constexpr std::string_view kSlipPagesCaption = "SlipPages";
inline constexpr int kSlipPageCount = 2;
// What the preview of the section says when the last run did not check the circular slip.
inline constexpr std::string_view kNoSlipPagesMessage =
    "円弧すべりの照査の結果がありません。\r[(5)指定値]の「円弧すべりの照査」をチェックして計算して下さい。";

void WriteCircularSlipReport(const TAntei& a, const slope::WallSlipCheck& check, ResultsStore& store);

// Levels at which the contours of Fs are drawn: round figures above the least factor of
// the grid and below its largest, at most `most` of them, spread over that range.
std::vector<double> ContourLevels(double least, double largest, int most);

}  // namespace stelvar
