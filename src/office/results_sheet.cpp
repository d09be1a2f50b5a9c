#include "office/results_sheet.h"

#include <algorithm>
#include <array>

#include "text/safe_text.h"

namespace stelvar::office {
namespace {

constexpr std::array<SummaryCheck, 9> kChecks = {SummaryCheck::Sliding,  SummaryCheck::Overturning,
                                                 SummaryCheck::GroundReaction, SummaryCheck::Bearing,
                                                 SummaryCheck::StemMid,  SummaryCheck::StemFixed,
                                                 SummaryCheck::Toe,      SummaryCheck::Heel,
                                                 SummaryCheck::Key};

std::optional<double> Figure(bool present, double x) {
    return present ? std::optional<double>(x) : std::nullopt;
}

// A reason on one line: a message box's line breaks become spaces.
std::string OneLine(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            if (!out.empty() && out.back() != ' ') out += ' ';
        } else {
            out += c;
        }
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

// Columns a text takes in a spreadsheet cell.
double TextWidth(std::string_view text) { return static_cast<double>(EastAsianWidth(text)); }

// Figures shown to three decimals; a column of them takes up to 11 characters.
constexpr const char* kFigureFormat = "0.000";
constexpr double kFigureWidth = 11;
// A long name or reason is not allowed to make its column wider than this; the cell
// shows the rest when it is selected.
constexpr double kWidestColumn = 60;

}  // namespace

const std::vector<std::string>& ResultsColumns() {
    static const std::vector<std::string> columns = [] {
        std::vector<std::string> c = {"入力", "ケース", "状態", "滑動", "転倒", "地盤反力度", "鉛直支持力",
                                      "支配照査", "最大比率"};
        for (SummaryCheck k : kChecks) c.push_back("比率:" + std::string(SummaryCheckTitle(k)));
        for (const char* f :
             {"Pa(kN/m)", "Vo(kN/m)", "Ho(kN/m)", "e(m)", "q1(kN/m2)", "q2(kN/m2)", "qu(kN/m2)", "Fs",
              "たて壁中間部σc1(N/mm2)", "たて壁中間部σc2(N/mm2)", "たて壁固定部σc1(N/mm2)", "たて壁固定部σc2(N/mm2)",
              "つま先版σct(N/mm2)", "つま先版τc(N/mm2)", "かかと版σct(N/mm2)", "かかと版τc(N/mm2)", "突起σct(N/mm2)",
              "突起τc(N/mm2)"})
            c.emplace_back(f);
        return c;
    }();
    return columns;
}

XlsxWorkbook ResultsWorkbook(const std::vector<ResultsRow>& rows) {
    XlsxSheet sheet;
    sheet.Name = "計算結果";
    sheet.FrozenRows = 1;
    // Printed on A4 across, the titles again on every page (the columns are too many for
    // one page's width at a readable size).
    sheet.Print.A4 = true;
    sheet.Print.Landscape = true;
    sheet.Print.RepeatRows = 1;
    sheet.Print.Header = "&L擁壁計算結果&R&P / &N";
    std::vector<XlsxCell> header;
    for (const std::string& c : ResultsColumns()) header.push_back(TextCell(c, true));
    sheet.Rows.push_back(std::move(header));

    for (const ResultsRow& r : rows) {
        std::vector<XlsxCell> row = {TextCell(r.File.empty() ? std::string(kDefaultConditionsName) : r.File),
                                     TextCell(r.Case)};
        if (!r.Outcome) {
            row.push_back(TextCell(r.Failure.empty() ? std::string("計算できません") : OneLine(r.Failure)));
            sheet.Rows.push_back(std::move(row));
            continue;
        }
        row.push_back(TextCell("計算済"));
        const RunOutcome& o = *r.Outcome;
        const Verdicts& v = o.Checks;
        // A design standard's case (its rows name the case): the verdicts are the
        // standard's, as its summary gives them, never the run's own factors of safety. 転倒
        // holds every overturning rule of the case (the moment ratio, the resultant's
        // position, |e|): NO when a judged one fails, 参考 when the standard only shows them.
        const bool standard =
            std::any_of(r.Summary.begin(), r.Summary.end(), [](const SummaryRow& s) { return !s.CaseName.empty(); });
        if (standard) {
            const std::vector<std::vector<SummaryCheck>> columns = {
                {SummaryCheck::Sliding},
                {SummaryCheck::Overturning, SummaryCheck::OverturningMoment, SummaryCheck::OverturningEccentricity,
                 SummaryCheck::ResultantPosition},
                {SummaryCheck::GroundReaction},
                {SummaryCheck::Bearing}};
            for (const auto& checks : columns) {
                bool any = false, judged = false, failed = false;
                for (const SummaryRow& s : r.Summary) {
                    if (std::find(checks.begin(), checks.end(), s.Check) == checks.end()) continue;
                    any = true;
                    if (!s.Judged) continue;
                    judged = true;
                    failed = failed || !s.Ok;
                }
                row.push_back(TextCell(!any ? "---" : !judged ? "参考" : failed ? "NO" : "OK"));
            }
        } else {
            for (bool ok : {v.Sliding, v.Overturning, v.GroundReaction, v.Bearing})
                row.push_back(TextCell(ok ? "OK" : "NO"));
        }
        // The governing check: the highest ratio, as the summary (照査結果一覧) marks it;
        // but when no ratio exceeds 1 and a check fails whose ratio cannot be formed (no
        // safety factor, no reaction to compare), that check, its ratio "---" as the
        // summary shows it: a failing wall never names a check it passes, nor nothing.
        const SummaryRow* governing = nullptr;
        for (const SummaryRow& s : r.Summary)
            if (s.Governing) governing = &s;
        if (governing == nullptr || !(*governing->Ratio > 1.0))
            for (const SummaryRow& s : r.Summary)
                if (!s.Ok && !s.Ratio && s.Judged) {
                    governing = &s;
                    break;
                }
        row.push_back(TextCell(governing ? std::string(SummaryCheckTitle(governing->Check)) : std::string()));
        if (governing != nullptr && !governing->Ratio) row.push_back(TextCell("---"));
        else row.push_back(OptionalNumberCell(governing ? governing->Ratio : std::nullopt, "0.000"));
        for (SummaryCheck k : kChecks) {
            std::optional<double> ratio;
            for (const SummaryRow& s : r.Summary)
                if (s.Check == k) ratio = s.Ratio;
            row.push_back(OptionalNumberCell(ratio, "0.000"));
        }
        const TAntei& a = o.Object;
        const TPa& w = o.WholeWall;
        // Each figure keeps every digit in the cell; it is shown to three decimals.
        for (double x : {w.Pa, a.Vo, a.Ho, a.E, a.Q1, a.Q2, a.Qu, a.Fs}) row.push_back(NumberCell(x, kFigureFormat));
        const auto stem = [&](const std::optional<StemSection>& s) {
            row.push_back(OptionalNumberCell(Figure(s.has_value(), s ? s->SigmaC1 : 0.0), kFigureFormat));
            row.push_back(OptionalNumberCell(Figure(s.has_value(), s ? s->SigmaC2 : 0.0), kFigureFormat));
        };
        const auto member = [&](const std::optional<MemberCheck>& m) {
            row.push_back(OptionalNumberCell(Figure(m.has_value(), m ? m->SigmaCt : 0.0), kFigureFormat));
            row.push_back(OptionalNumberCell(Figure(m.has_value(), m ? m->TauC : 0.0), kFigureFormat));
        };
        stem(a.StemMid);
        stem(a.StemFixed);
        member(a.ToeCheck);
        member(a.HeelCheck);
        member(a.KeyCheck);
        sheet.Rows.push_back(std::move(row));
    }
    // Every column as wide as its title, its texts (up to a limit) and its figures.
    const std::size_t columns = ResultsColumns().size();
    sheet.ColumnWidths.assign(columns, 0.0);
    for (const auto& row : sheet.Rows)
        for (std::size_t c = 0; c < row.size() && c < columns; ++c) {
            double w = 0;
            if (const auto* text = std::get_if<std::string>(&row[c].Value)) w = TextWidth(*text);
            else if (std::holds_alternative<double>(row[c].Value)) w = kFigureWidth;
            sheet.ColumnWidths[c] = std::max(sheet.ColumnWidths[c], std::min(w, kWidestColumn));
        }
    // A margin: a bold title takes a little more than its characters.
    for (double& w : sheet.ColumnWidths) w += 2;

    XlsxWorkbook book;
    book.Title = "擁壁計算結果";
    book.Sheets.push_back(std::move(sheet));
    return book;
}

}  // namespace stelvar::office
