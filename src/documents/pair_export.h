#pragma once
// The text export of both design cases: one "擁壁.txt" with the summary first, then the
// ordinary document, then the seismic document, each exactly as its single run writes it.

#include <filesystem>
#include <string>
#include <vector>

#include "documents/printed_report.h"
#include "documents/text_export.h"
#include "forms/dialogs.h"
#include "report/pair_report.h"
#include "run/case_summary.h"

namespace stelvar {

// One case's document as the text export needs it.
struct CaseDocument {
    const ResultsStore& Store;
    TextExportConditions Conditions;
};

// A case's document under its name ("常時", "レベル1地震時").
struct NamedCaseDocument {
    std::string Name;
    CaseDocument Document;
};

// The text export of several cases: the summary lines, an empty line, then per case a
// line "【name】" followed by that case's TextExportBytes unchanged. Code page 932, CR LF.
std::string CasesTextExportBytes(const std::vector<std::string>& summaryLines,
                                 const std::vector<NamedCaseDocument>& cases);

// The file's bytes: the summary lines, an empty line, then per case a line "【常時】" /
// "【地震時】" followed by that case's TextExportBytes unchanged. Code page 932, CR LF.
std::string PairTextExportBytes(const std::vector<SummaryRow>& summary, const CaseDocument& ordinary,
                                const CaseDocument& seismic);

// Writes the file, replacing `target` only once it is complete (FileError otherwise).
void WritePairTextExport(const std::vector<SummaryRow>& summary, const CaseDocument& ordinary,
                         const CaseDocument& seismic, const std::filesystem::path& target);

// "1.テキスト出力..." after a pair run: reads both cases' conditions (a ConversionError
// stops it before anything is asked), asks the single document's question and on Yes
// writes the pair's file and shows the single document's closing message. Returns false
// when the answer was No (nothing written).
bool ExportPairText(const PairDocuments& pair, Dialogs& dialogs, const std::filesystem::path& target);

// The printed summary page "照査結果一覧": the title band, the summary lines as one text
// block in the page font (fixed pitch, so the columns stay aligned), no page label.
PrintedPage PairSummaryPage(const std::vector<SummaryRow>& summary);
// The same page for the rows of a single run, without the pair's closing note.
PrintedPage SummaryPage(const std::vector<SummaryRow>& summary);

// The summary page of several cases from the summary's lines (the heading first, as
// SummaryTextLines gives it, and any lines under the table), closed by the order of the
// cases "以下、常時、中地震時、大地震時の順に各ケースの計算書を示す。".
PrintedPage CasesSummaryPage(const std::vector<std::string>& summaryLines, const std::vector<std::string>& names);

// The printed report of several cases: the summary page, then the print-all pages
// `numbers` of each case from its store, in order, each report keeping its own labels.
std::vector<PrintedPage> CasesPrintedPages(PrintedPage summary, const std::vector<const ResultsStore*>& stores,
                                           const std::vector<int>& numbers, const SlabMenu& slabs);

// The printed report of a pair: the summary page, then the print-all pages `numbers` of
// the ordinary case, then the same pages of the seismic case, each filled from its own
// store. Each report keeps its own page labels, so the numbers restart with each case.
std::vector<PrintedPage> PairPrintedPages(const PairDocuments& pair, const std::vector<int>& numbers,
                                          const SlabMenu& slabs);

}  // namespace stelvar
