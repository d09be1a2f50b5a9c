/*
 * Builds the combined outputs of several design cases. The first is a code page 932 text export
 * that puts the summary lines before each case's own text export. The second is a printed report
 * whose first page is the summary as one text block, followed by each case's report pages. The
 * pair text and the pair printed report go through the several-case functions with the fixed names
 * 常時 and 地震時.
 */
#include "documents/pair_export.h"

#include "documents/file_io.h"
#include "report/pair_report.h"
#include "text/cp932.h"

namespace stelvar {

std::string CasesTextExportBytes(const std::vector<std::string>& summaryLines,
                                 const std::vector<NamedCaseDocument>& cases) {
    std::string bytes;
    // The summary holds only the system's own texts and the names of the cases, all of
    // which have a code page 932 form.
    const auto line = [&bytes](std::string_view utf8) {
        bytes += Utf8ToCp932(utf8);
        bytes += "\r\n";
    };
    for (const std::string& l : summaryLines) line(l);
    line("");
    for (const NamedCaseDocument& c : cases) {
        line("【" + c.Name + "】");
        // The case's bytes are already code page 932 with their own line ends, so they are
        // appended as they are rather than through line.
        bytes += TextExportBytes(c.Document.Store, c.Document.Conditions);
    }
    return bytes;
}

std::string PairTextExportBytes(const std::vector<SummaryRow>& summary, const CaseDocument& ordinary,
                                const CaseDocument& seismic) {
    return CasesTextExportBytes(SummaryTextLines(summary), {{"常時", ordinary}, {"地震時", seismic}});
}

void WritePairTextExport(const std::vector<SummaryRow>& summary, const CaseDocument& ordinary,
                         const CaseDocument& seismic, const std::filesystem::path& target) {
    WriteFileReplacing(target, PairTextExportBytes(summary, ordinary, seismic));
}

bool ExportPairText(const PairDocuments& pair, Dialogs& dialogs, const std::filesystem::path& target) {
    // Both cases' conditions are read before the question, so a conversion failure stops the
    // command before any dialog appears.
    const CaseDocument ordinary{pair.Ordinary, ReadTextExportConditions(pair.Inputs.Ordinary.Conditions.Controls())};
    const CaseDocument seismic{pair.Seismic, ReadTextExportConditions(pair.Inputs.Seismic.Conditions.Controls())};
    if (!dialogs.Confirm("計算結果をテキスト出力しますか。\r\r出力ファイル名は\r　擁壁.txt\rです。")) return false;
    WritePairTextExport(pair.Summary, ordinary, seismic, target);
    dialogs.Info("テキスト出力終わりました。");
    return true;
}

namespace {

PrintedPage SummaryPageOfLines(const std::vector<std::string>& text, std::string_view closingNote) {
    PrintedPage page;
    page.Number = 0;
    page.FormName = "TFormSummary";
    page.Title = std::string(kSummaryTitle);
    PrintedTextBlock block;
    block.Source = "Summary";
    block.Left = 100;
    block.Top = 100;
    ListBoxContent lines;
    // The heading is the page's title already.
    for (std::size_t i = 1; i < text.size(); ++i) lines.Add(text[i]);
    // The closing note, when one is given, follows an empty line after the summary table.
    if (!closingNote.empty()) {
        lines.Add("");
        lines.Add(std::string(closingNote));
    }
    CopyListToText(lines, block);
    // A line longer than the frame allows is set narrower, as on every page.
    const double room = kFrameRight - 10 - block.Left;
    const double width = TextBlockWidth(block);
    // For example, a room of 600 and a widest line of 750 give Condense 0.8; a block that fits
    // keeps the Condense it was built with.
    if (width > room) block.Condense = room / width;
    page.Texts.push_back(std::move(block));
    return page;
}

PrintedPage SummaryPageWith(const std::vector<SummaryRow>& summary, std::string_view closingNote) {
    return SummaryPageOfLines(SummaryTextLines(summary), closingNote);
}

}  // namespace

PrintedPage CasesSummaryPage(const std::vector<std::string>& summaryLines, const std::vector<std::string>& names) {
    std::string order = "  以下、";
    // Names {"常時", "地震時"} are joined with 、 after 以下、, giving "  以下、常時、地震時の順に…"; with no names the
    // page gets no closing note.
    for (std::size_t i = 0; i < names.size(); ++i) order += (i > 0 ? "、" : "") + names[i];
    return SummaryPageOfLines(summaryLines, names.empty() ? std::string() : order + "の順に各ケースの計算書を示す。");
}

std::vector<PrintedPage> CasesPrintedPages(PrintedPage summary, const std::vector<const ResultsStore*>& stores,
                                           const std::vector<int>& numbers, const SlabMenu& slabs) {
    std::vector<PrintedPage> pages;
    // The pages are one summary page plus every number for every store, store by store: 2 stores
    // and 12 numbers give 25 pages, each filled from its own store.
    pages.reserve(1 + stores.size() * numbers.size());
    pages.push_back(std::move(summary));
    for (const ResultsStore* store : stores)
        for (int n : numbers) pages.push_back(FilledReportPage(n, *store, slabs));
    return pages;
}

PrintedPage PairSummaryPage(const std::vector<SummaryRow>& summary) {
    return SummaryPageWith(summary, "  以下、常時、地震時の順に各ケースの計算書を示す。");
}

PrintedPage SummaryPage(const std::vector<SummaryRow>& summary) { return SummaryPageWith(summary, {}); }

std::vector<PrintedPage> PairPrintedPages(const PairDocuments& pair, const std::vector<int>& numbers,
                                          const SlabMenu& slabs) {
    return CasesPrintedPages(PairSummaryPage(pair.Summary), {&pair.Ordinary, &pair.Seismic}, numbers, slabs);
}

}  // namespace stelvar
