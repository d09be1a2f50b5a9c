#include "report/pair_report.h"

#include <algorithm>
#include <array>

#include "report/format_number.h"
#include "report/report_run.h"
#include "text/cp932.h"

namespace stelvar {
namespace {

// Display cells of a text: its code page 932 bytes, so that a full-width character
// counts two, as in the rest of the text document.
std::size_t Cells(std::string_view utf8) { return Utf8ToCp932(utf8).size(); }

std::string PadRight(std::string_view text, std::size_t width) {
    std::string out(text);
    const std::size_t n = Cells(text);
    if (n < width) out.append(width - n, ' ');
    return out;
}

std::string PadLeft(std::string_view text, std::size_t width) {
    const std::size_t n = Cells(text);
    std::string out = n < width ? std::string(width - n, ' ') : std::string();
    out += text;
    return out;
}

constexpr std::array<std::string_view, kSummaryColumns> kColumns = {
    "区分", "照査項目", "照査値", "関係", "許容値", "単位", "比率", "判定", "支配"};

std::array<std::string, kSummaryColumns> Cells(const SummaryRow& r) {
    SummaryComparisonTexts t = SummaryComparison(r);
    return {std::string(CaseLabel(r)), std::string(SummaryCheckTitle(r.Check)),
            std::move(t.Value), std::move(t.Relation), std::move(t.Limit), std::string(r.Unit),
            SummaryFigure(r.Ratio), !r.Judged ? "参考" : r.Ok ? "OK" : "NO", r.Governing ? "＊" : ""};
}

constexpr std::string_view kAtMost = "≦";
constexpr std::string_view kAtLeast = "≧";
constexpr std::string_view kBelow = "<";
constexpr std::string_view kAbove = ">";

std::string Decimals(double x, int decimals) {
    return FormatNumber("0." + std::string(static_cast<std::size_t>(decimals), '0'), x);
}

bool FigureColumn(std::size_t c) {
    return c == kSummaryValueColumn || c == kSummaryLimitColumn || c == kSummaryRatioColumn;
}

}  // namespace

PairOutcome RunPairWithReport(const PairInputs& inputs, ResultsStore& ordinary, ResultsStore& seismic,
                              std::string_view projectTitle) {
    return RunPair(inputs, [&](DesignCase c, const ControlSource& controls) {
        return RunWithReport(controls, c == DesignCase::Ordinary ? ordinary : seismic, projectTitle);
    });
}

std::string SummaryFigure(const std::optional<double>& x) { return x ? FormatNumber("0.000", *x) : "---"; }

SummaryComparisonTexts SummaryComparison(const SummaryRow& r) {
    std::string value = SummaryFigure(r.Value);
    std::string limit = SummaryFigure(r.Limit);
    std::string_view relation = r.Relation;
    const auto texts = [&] { return SummaryComparisonTexts{value, std::string(relation), limit}; };
    if (!r.Value || !r.Limit || value != limit) return texts();
    const bool strict = relation == kBelow || relation == kAbove;
    const bool atMost = relation == kAtMost || relation == kBelow;
    if (!strict && !atMost && relation != kAtLeast) return texts();
    const double v = *r.Value;
    const double l = *r.Limit;
    // A figure exactly on a limit it may reach, and the check satisfied: true as it reads.
    if (r.Ok && !strict && v == l) return texts();
    // A verdict the figures do not bear out is left as the check reads; no relation
    // between them could be true and agree with it.
    const bool holds = atMost ? (strict ? v < l : v <= l) : (strict ? v > l : v >= l);
    if (holds != r.Ok) return texts();
    // More decimals while the two read alike. Rounding keeps the order of the figures, so
    // once they read apart they read in the order of the figures themselves.
    for (int d = 4; v != l && value == limit && d <= kSummaryMostDecimals; ++d) {
        value = Decimals(v, d);
        limit = Decimals(l, d);
    }
    if (value != limit) {
        // A satisfied check holds of figures in this order as it reads; a failed one
        // shows the order itself.
        if (!r.Ok) relation = v < l ? kBelow : kAbove;
    } else {
        // Alike still (the figures equal, or apart by less than the last decimal shown):
        // only a relation that equal figures bear, the check's own where it holds, its
        // opposite where it fails.
        relation = atMost == r.Ok ? kAtMost : kAtLeast;
    }
    return texts();
}

std::vector<std::string> SummaryTextLines(const std::vector<SummaryRow>& rows) {
    // Widths: the titles' and every row's cells, at least.
    std::array<std::size_t, kSummaryColumns> width{};
    for (std::size_t c = 0; c < kColumns.size(); ++c) width[c] = Cells(kColumns[c]);
    for (const SummaryRow& r : rows) {
        const auto cells = Cells(r);
        for (std::size_t c = 0; c < cells.size(); ++c) width[c] = std::max(width[c], Cells(cells[c]));
    }
    // Text columns left-aligned, figures right-aligned, two spaces apart.
    const auto line = [&](const std::array<std::string, kSummaryColumns>& cells) {
        std::string out = "  ";
        for (std::size_t c = 0; c < cells.size(); ++c) {
            if (c > 0) out += "  ";
            const bool figure = FigureColumn(c);
            out += figure ? PadLeft(cells[c], width[c]) : PadRight(cells[c], width[c]);
        }
        while (!out.empty() && out.back() == ' ') out.pop_back();
        return out;
    };

    std::vector<std::string> out;
    out.emplace_back(kSummaryTitle);
    out.emplace_back("  比率＝作用／抵抗（照査値と許容値の比、1.000以下でOK）");
    out.emplace_back("  ＊＝各ケースで比率が最大の照査、---＝計算できない値");
    out.emplace_back("");
    std::array<std::string, kSummaryColumns> titles;
    for (std::size_t c = 0; c < kColumns.size(); ++c) titles[c] = std::string(kColumns[c]);
    out.push_back(line(titles));
    std::size_t total = 2;
    for (std::size_t c = 0; c < width.size(); ++c) total += width[c] + (c > 0 ? 2 : 0);
    out.push_back("  " + std::string(total - 2, '-'));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // A rule between the cases.
        if (i > 0 && CaseLabel(rows[i]) != CaseLabel(rows[i - 1])) out.push_back("  " + std::string(total - 2, '-'));
        out.push_back(line(Cells(rows[i])));
    }
    // A case checked with values of the engineer's own says so under the table.
    std::string own;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].UserValues && (i == 0 || CaseLabel(rows[i]) != CaseLabel(rows[i - 1]))) {
            if (!own.empty()) own += "・";
            own += CaseLabel(rows[i]);
        }
    if (!own.empty()) out.push_back("  ※" + own + "は指定値(設計者の指定による値)を用いた照査である。");
    // Checks a standard only shows are marked, never given a verdict.
    if (std::any_of(rows.begin(), rows.end(), [](const SummaryRow& r) { return !r.Judged; }))
        out.push_back("  参考＝基準では表示のみで判定しない照査(比率は参考値)");
    return out;
}

StringGridContent SummaryGrid(const std::vector<SummaryRow>& rows) {
    StringGridContent g;
    g.Resize(static_cast<int>(kColumns.size()), static_cast<int>(rows.size()) + 1);
    static constexpr std::array<int, kSummaryColumns> kWidths = {50, 100, 70, 30, 70, 50, 60, 40, 40};
    for (std::size_t c = 0; c < kColumns.size(); ++c) {
        g.SetColWidth(static_cast<int>(c), kWidths[c]);
        g.SetCell(static_cast<int>(c), 0, std::string(kColumns[c]));
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto cells = Cells(rows[i]);
        for (std::size_t c = 0; c < cells.size(); ++c)
            g.SetCell(static_cast<int>(c), static_cast<int>(i) + 1, cells[c]);
    }
    return g;
}

}  // namespace stelvar
