#include "line/line_output.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>

#include "documents/pair_export.h"
#include "documents/printed_report.h"
#include "report/pair_report.h"
#include "report/report_run.h"
#include "report/results_setup.h"
#include "run/pair_run.h"
#include "text/cp932.h"
#include "text/number.h"

namespace stelvar::line {
namespace {

using Json = nlohmann::ordered_json;

Json Governing(const SizingCandidate& c) {
    if (!c.Governing) return nullptr;
    const SummaryRow& g = c.Summary[*c.Governing];
    Json j = Json::object();
    j["Case"] = std::string(CaseLabel(g));
    j["Check"] = std::string(SummaryCheckKey(g.Check));
    return j;
}

// The cases every run made: the standard's, else 常時 (and 地震時 for seismic conditions).
std::string CasesText(const LineResult& r) {
    if (!r.Standard) return r.BothCases ? "常時・地震時" : "常時";
    std::string out;
    for (const std::string& n : r.StandardCases) out += (out.empty() ? "" : "・") + n;
    return out;
}

Json Ratio(const SizingCandidate& c) {
    const std::optional<double> r = GoverningRatio(c);
    return r ? Json(*r) : Json(nullptr);
}

std::string Fixed(double x, int decimals) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, x + 0.0);
    return buffer;
}

// Display cells: a full-width character takes two, as its code page 932 bytes do.
std::size_t Cells(const std::string& s) {
    try {
        return Cp932Length(s);
    } catch (const EncodingError&) {
        return s.size();
    }
}

// Rows of cells as aligned lines: a column marked 'L' in `align` left-aligned, the
// others (the numbers) right-aligned.
std::vector<std::string> Aligned(const std::vector<std::vector<std::string>>& rows, std::string_view align,
                                 const std::string& indent = "  ") {
    std::vector<std::size_t> widths;
    for (const auto& row : rows)
        for (std::size_t k = 0; k < row.size(); ++k) {
            if (widths.size() <= k) widths.push_back(0);
            widths[k] = std::max(widths[k], Cells(row[k]));
        }
    std::vector<std::string> lines;
    for (const auto& row : rows) {
        std::string line = indent;
        for (std::size_t k = 0; k < row.size(); ++k) {
            const std::string pad(widths[k] - Cells(row[k]), ' ');
            if (k > 0) line += "  ";
            line += k < align.size() && align[k] == 'L' ? row[k] + pad : pad + row[k];
        }
        while (!line.empty() && line.back() == ' ') line.pop_back();
        lines.push_back(std::move(line));
    }
    return lines;
}

std::string Verdict(const SizingCandidate& c) { return CandidateTableCells(c).Verdict; }

std::string OneLine(std::string s) {
    for (char& c : s)
        if (c == '\r' || c == '\n') c = ' ';
    return s;
}

std::string BoxValueText(const LineResult& r, const SectionAt& a) {
    for (const auto& [name, text] : SectionBoxes(a))
        if (name == r.Box.Name) return text;
    return "---";
}

double Mm(Tenths t) { return static_cast<double>(t) / 10.0; }

std::optional<double> BoxValue(const LineResult& r, const SectionAt& a) {
    for (const auto& [name, text] : SectionBoxes(a))
        if (name == r.Box.Name) {
            double v = 0.0;
            if (TryStrToFloat(text, v)) return v;
        }
    return std::nullopt;
}

// The boxes a run sets, as the window labels them with their units: "前面勾配幅 200 mm、
// 天端幅 400 mm、…、載荷重 5 kN/m2".
std::string SettingsText(const Controls& c) {
    static const std::map<std::string, std::string, std::less<>> mm = {
        {"Edit36", "前面勾配幅"}, {"Edit37", "天端幅"},     {"Edit2", "背面勾配幅"},  {"Edit38", "たて壁高さ"},
        {"Edit39", "底板厚"},     {"Edit34", "つま先版幅"}, {"Edit30", "かかと版幅"}, {"Edit31", "底版幅"},
        {"Edit51", "前面勾配幅"}, {"Edit52", "天端幅"},     {"Edit55", "たて壁高さ"}, {"Edit56", "底板厚"},
        {"Edit58", "つま先版幅"}, {"Edit59", "底版幅"},     {"Edit60", "背面勾配幅"}};
    std::map<std::string, std::string, std::less<>> value(c.begin(), c.end());
    std::string out;
    const auto add = [&](const std::string& t) {
        if (!out.empty()) out += "、";
        out += t;
    };
    for (const auto& [name, text] : c) {
        if (const auto it = mm.find(name); it != mm.end()) {
            add(it->second + " " + text + " mm");
        } else if (name == "CheckBox1" && text != "TRUE") {
            add("載荷重 なし");
        } else if (name == "Edit1" && value["CheckBox1"] != "FALSE") {
            add("載荷重 " + text + " kN/m2");
        } else if (name == "CheckBox3" && text != "TRUE") {
            add("水位 なし");
        } else if (name == "Edit62" && value["CheckBox3"] != "FALSE") {
            add("水位(底版下面から) " + text + " m");
        }
    }
    return out;
}

// A face's gradient as drawings give it, 1:n (n = width / stem height).
std::string Gradient(Tenths width, Tenths stem) {
    if (stem <= 0) return "---";
    return "1:" + Fixed(static_cast<double>(width) / static_cast<double>(stem), 3);
}

// The standard sections as a table: per class its outline at its tallest station.
std::vector<std::vector<std::string>> SectionRows(const LineResult& r) {
    std::vector<std::vector<std::string>> rows = {{"区分", "Hmax(m)", "底版幅B", "つま先版幅", "前面勾配幅", "前面勾配",
                                                   "天端幅", "背面勾配幅", "背面勾配", "かかと版幅", "底板厚",
                                                   "たて壁高さ"}};
    for (const ClassResult& c : r.Classes) {
        const SectionAt& a = c.AtHMax;
        rows.push_back({c.Name, Fixed(c.HMax, 3), TenthsText(a.BaseWidth), TenthsText(a.Toe),
                        TenthsText(a.FrontSlope), Gradient(a.FrontSlope, a.Stem), TenthsText(a.Crest),
                        TenthsText(a.BackBox), Gradient(a.BackBox, a.Stem),
                        a.Page == 0 ? TenthsText(a.Heel) : std::string("---"), TenthsText(a.BaseThickness),
                        TenthsText(a.Stem)});
    }
    return rows;
}

// "&" is the page header's code character: a title's own is doubled.
std::string HeaderText(const std::string& s) {
    std::string out;
    for (char ch : s) {
        out += ch;
        if (ch == '&') out += '&';
    }
    return out;
}

office::XlsxPrintSetup PrintSetup(const std::string& title, const std::string& sheet) {
    office::XlsxPrintSetup p;
    p.A4 = true;
    p.Landscape = true;
    p.FitToWidth = true;
    p.RepeatRows = 1;
    p.Header = "&L" + HeaderText(title) + "&C延長方向の設計 " + HeaderText(sheet) + "&R&D";
    return p;
}


// The longitudinal figure of the window on a page: the wall's height along the chainage
// with the class boundaries and names, and below it the governing ratio of every station
// under its class section against the limit 1.0 (a failing station in red).
PrintedPage LongitudinalPage(const LineResult& r) {
    PrintedPage page;
    page.FormName = "TFormLine";
    page.Title = "延長方向の設計　縦断図";
    const double x0 = r.Stations.front().Input.Chainage;
    double x1 = r.Stations.back().Input.Chainage;
    if (!(x1 > x0)) x1 = x0 + 1.0;
    double hMax = 0.0;
    for (const StationResult& s : r.Stations) hMax = std::max(hMax, s.Input.H);
    hMax = std::max(1.0, std::ceil(hMax * 1.2 * 2.0) / 2.0);

    PrintedFigure height;
    height.Source = "LineHeight";
    height.Left = 90;
    height.Top = 110;
    height.Width = 650;
    height.Height = 440;
    Chart& h = height.Figure;
    h.Name = "LineHeight";
    h.Title = "図：壁高Hと高さ区分";
    h.Bottom.Title = "追加距離(m)";
    h.Left.Title = "H(m)";
    h.SetRange(x1, x0, hMax, 0.0);
    ChartSeries& bounds = h.Get("Bounds");
    bounds.Title = "区分の境";
    bounds.SeriesColour = Colour{0x808080};
    ChartSeries& names = h.Get("Names");
    names.MarksVisible = true;
    names.ShowInLegend = false;
    names.LineWidth = 0;
    for (std::size_t i = 0; i < r.Stations.size();) {
        std::size_t j = i;
        while (j + 1 < r.Stations.size() && r.Stations[j + 1].Class == r.Stations[i].Class) ++j;
        if (j + 1 < r.Stations.size()) {
            const double edge = (r.Stations[j].Input.Chainage + r.Stations[j + 1].Input.Chainage) / 2.0;
            bounds.Add(edge, 0.0);
            bounds.Add(edge, hMax);
            bounds.AddNull();
        }
        names.Add((r.Stations[i].Input.Chainage + r.Stations[j].Input.Chainage) / 2.0, hMax * 0.92,
                  r.Classes[r.Stations[i].Class].Name);
        names.AddNull();
        i = j + 1;
    }
    ChartSeries& wall = h.Get("Wall");
    wall.Title = "壁高H";
    wall.LineWidth = 2;
    for (const StationResult& s : r.Stations) wall.Add(s.Input.Chainage, s.Input.H);
    h.Legend = true;

    PrintedFigure ratio;
    ratio.Source = "LineRatio";
    ratio.Left = 90;
    ratio.Top = 580;
    ratio.Width = 650;
    ratio.Height = 440;
    Chart& c = ratio.Figure;
    c.Name = "LineRatio";
    c.Title = "図：支配照査の比率(標準断面、各測点の高さで)";
    c.Bottom.Title = "追加距離(m)";
    c.Left.Title = "比率";
    double rMax = 1.2;
    for (const StationResult& s : r.Stations)
        if (const auto g = GoverningRatio(s.Run.Result)) rMax = std::max(rMax, std::min(*g, 5.0));
    rMax = std::ceil(rMax * 1.1 * 5.0) / 5.0;
    c.SetRange(x1, x0, rMax, 0.0);
    ChartSeries& limit = c.Get("Limit");
    limit.Title = "上限 1.0";
    limit.SeriesColour = Colour{0x0000C8};
    limit.Add(x0, 1.0);
    limit.Add(x1, 1.0);
    ChartSeries& ratios = c.Get("Ratio");
    ratios.Title = "比率 (赤●NG)";
    ratios.SeriesColour = Colour{0x000000};
    ratios.MarksVisible = true;
    for (const StationResult& s : r.Stations) {
        const auto g = GoverningRatio(s.Run.Result);
        if (!g) {
            ratios.AddNull();
            continue;
        }
        ratios.Add(s.Input.Chainage, std::min(*g, rMax), s.Run.Result.AllOk ? "" : "●",
                   s.Run.Result.AllOk ? std::nullopt : std::optional<Colour>(Colour{0x0000C8}));
    }
    c.Legend = true;
    page.Figures.push_back(std::move(height));
    page.Figures.push_back(std::move(ratio));
    return page;
}

}  // namespace

std::vector<std::string> NoteLines(const LineResult& r) {
    std::vector<std::string> out;
    if (r.Stations.size() == 1)
        out.push_back("注: 測点が1点のため数量は計算していません(平均断面法の数量には2点以上の測点が必要です)。");
    return out;
}

std::string CellText(const std::string& text) {
    constexpr std::size_t kMaxUnits = 32767;
    static const std::string kMark = "…(以下省略)";
    // UTF-16 units of a UTF-8 text: one per character, two above U+FFFF (4-byte forms).
    const auto units = [](std::string_view s, std::size_t* cut, std::size_t limit) {
        std::size_t n = 0;
        for (std::size_t i = 0; i < s.size();) {
            const auto b = static_cast<unsigned char>(s[i]);
            const std::size_t len = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
            const std::size_t u = len == 4 ? 2 : 1;
            if (cut && n + u > limit) {
                *cut = i;
                return n;
            }
            n += u;
            i += len;
        }
        if (cut) *cut = s.size();
        return n;
    };
    if (units(text, nullptr, 0) <= kMaxUnits) return text;
    std::size_t cut = 0;
    units(text, &cut, kMaxUnits - units(kMark, nullptr, 0));
    return text.substr(0, cut) + kMark;
}

std::vector<std::string> ControlTexts(const Controls& c) {
    std::vector<std::string> out;
    for (const auto& [name, text] : c) out.push_back(name + "=" + text);
    return out;
}

std::vector<Json> LineJson(const LineResult& r) {
    std::vector<Json> out;
    for (const StationResult& s : r.Stations) {
        Json j = Json::object();
        j["Station"] = s.Input.Name;
        j["Chainage"] = s.Input.Chainage;
        j["H"] = s.Input.H;
        j["Class"] = r.Classes[s.Class].Name;
        j["Controls"] = ControlTexts(s.Run.Apply);
        j["AllOK"] = s.Run.Result.AllOk;
        j["Governing"] = Governing(s.Run.Result);
        j["Ratio"] = Ratio(s.Run.Result);
        j["Area"] = s.Area;
        j["Formwork"] = s.Formwork;
        out.push_back(std::move(j));
    }
    for (const ClassResult& c : r.Classes) {
        Json j = Json::object();
        j["Class"] = c.Name;
        j["HMax"] = c.HMax;
        Json names = Json::array();
        for (const std::size_t i : c.Stations) names.push_back(r.Stations[i].Input.Name);
        j["Stations"] = std::move(names);
        j["Controls"] = ControlTexts(c.Run.Apply);
        j["AllOK"] = c.Run.Result.AllOk;
        j["Governing"] = Governing(c.Run.Result);
        j["Ratio"] = Ratio(c.Run.Result);
        out.push_back(std::move(j));
    }
    Json totals = Json::object();
    totals["Concrete"] = r.Concrete;
    totals["Formwork"] = r.FormworkArea;
    Json last = Json{{"Totals", std::move(totals)}};
    if (r.Standard)
        last["Standard"] = {{"Id", r.Standard->first}, {"Name", r.Standard->second}, {"Cases", r.StandardCases}};
    out.push_back(std::move(last));
    return out;
}

std::vector<std::string> FailureLines(const LineResult& r) {
    std::vector<std::string> lines;
    for (const StationResult& s : r.Stations) {
        const std::string who = "測点 " + s.Input.Name + " (H=" + NumberText(s.Input.H) + "m)";
        if (!s.Sized)
            lines.push_back(who + ": [" + std::string(r.Box.Caption) + "] " + MillimetreText(s.SizedFrom) + " 〜 " +
                            MillimetreText(s.SizedTo) + " mm の範囲に全照査OKとなる値なし");
        if (!s.Run.Result.AllOk) {
            std::string why = s.Run.Result.Status == CandidateStatus::Ran
                                  ? GoverningText(s.Run.Result) + " 比率 " + RatioText(s.Run.Result)
                                  : Verdict(s.Run.Result) + ": " + OneLine(s.Run.Result.Reason);
            lines.push_back(who + ": 標準断面 " + r.Classes[s.Class].Name + " で全照査OKとならない (" + why + ")");
        }
        if (s.Guide)
            for (const GuidanceItem& g : s.Guide->Items) lines.push_back("    " + g.Text);
    }
    return lines;
}

std::vector<std::string> LineTextLines(const LineResult& r) {
    std::vector<std::string> out;
    // The box by its label and unit, as the window and the documents name it.
    out.push_back("延長方向の設計  寸法: " + std::string(r.Box.Caption) + "(mm)  " + CasesText(r));
    if (r.Standard) out.push_back(SizingStandardLine(r.Standard->second));
    out.push_back("");
    out.push_back("標準断面(高さ区分)");
    std::vector<std::vector<std::string>> rows = {
        {"区分", "Hmax(m)", "測点数", std::string(r.Box.Caption) + "(mm)", "判定", "支配照査", "比率",
         "コンクリート(m3)", "型枠(m2)"}};
    for (const ClassResult& c : r.Classes)
        rows.push_back({c.Name, Fixed(c.HMax, 3), std::to_string(c.Stations.size()),
                        c.Sized ? BoxValueText(r, c.AtHMax) : "寸法未定", Verdict(c.Run.Result),
                        GoverningText(c.Run.Result), RatioText(c.Run.Result), Fixed(c.Concrete, 3),
                        Fixed(c.FormworkArea, 3)});
    for (auto& l : Aligned(rows, "LRRRLLR")) out.push_back(std::move(l));
    out.push_back("");
    out.push_back("測点");
    rows = {{"測点", "追加距離(m)", "H(m)", "区分", "判定", "支配照査", "比率", "断面積(m2)", "型枠(m)"}};
    for (const StationResult& s : r.Stations)
        rows.push_back({s.Input.Name, Fixed(s.Input.Chainage, 3), Fixed(s.Input.H, 3), r.Classes[s.Class].Name,
                        Verdict(s.Run.Result), GoverningText(s.Run.Result), RatioText(s.Run.Result), Fixed(s.Area, 4),
                        Fixed(s.Formwork, 4)});
    for (auto& l : Aligned(rows, "LRRLLLR")) out.push_back(std::move(l));
    out.push_back("");
    out.push_back("数量合計  コンクリート " + Fixed(r.Concrete, 3) + " m3  型枠 " + Fixed(r.FormworkArea, 3) + " m2");
    for (const std::string& l : NoteLines(r)) out.push_back(l);
    const std::vector<std::string> failures = FailureLines(r);
    if (!failures.empty()) {
        out.push_back("");
        out.push_back("全照査OKとならない測点");
        for (const std::string& f : failures) out.push_back("  " + f);
    }
    return out;
}

office::XlsxWorkbook LineWorkbook(const LineResult& r, const std::string& title) {
    using office::NumberCell;
    using office::OptionalNumberCell;
    using office::TextCell;
    const auto Text = [](const std::string& t, bool bold = false) { return TextCell(CellText(t), bold); };
    office::XlsxWorkbook book;
    book.Title = title.empty() ? std::string("延長方向の設計") : title + " 延長方向の設計";
    // The standard the line was judged by, in the page header beside the project.
    if (r.Standard) book.Title += " (" + SizingStandardLine(r.Standard->second) + ")";
    const std::string box = std::string(r.Box.Caption) + "(mm)";

    office::XlsxSheet stations;
    stations.Name = "測点";
    stations.FrozenRows = 1;
    stations.Rows.push_back({TextCell("測点", true), TextCell("追加距離(m)", true), TextCell("H(m)", true),
                             TextCell("区分", true), TextCell("判定", true), TextCell("支配照査", true),
                             TextCell("比率", true), TextCell("断面積(m2)", true), TextCell("型枠(m2/m)", true),
                             TextCell("単独の最小" + box, true), TextCell("設定", true), TextCell("備考", true)});
    for (const StationResult& s : r.Stations) {
        std::string note = s.Input.Note;
        if (s.Guide)
            for (const GuidanceItem& g : s.Guide->Items) note += (note.empty() ? "" : " / ") + g.Text;
        if (s.Run.Result.Status != CandidateStatus::Ran) note += (note.empty() ? "" : " / ") + OneLine(s.Run.Result.Reason);
        stations.Rows.push_back({Text(s.Input.Name), NumberCell(s.Input.Chainage, "0.000"),
                                 NumberCell(s.Input.H, "0.000"), Text(r.Classes[s.Class].Name),
                                 TextCell(Verdict(s.Run.Result)), TextCell(GoverningText(s.Run.Result)),
                                 OptionalNumberCell(GoverningRatio(s.Run.Result), "0.000"), NumberCell(s.Area, "0.0000"),
                                 NumberCell(s.Formwork, "0.0000"),
                                 s.Sized ? NumberCell(*s.Sized) : TextCell("範囲内になし"),
                                 Text(SettingsText(s.Run.Apply)), Text(note)});
    }
    stations.ColumnWidths = {12, 12, 8, 10, 8, 14, 8, 11, 11, 16, 60, 40};

    office::XlsxSheet classes;
    classes.Name = "高さ区分";
    classes.FrozenRows = 1;
    classes.Rows.push_back({TextCell("区分", true), TextCell("Hmax(m)", true), TextCell("測点数", true),
                            TextCell("最高の測点", true), TextCell(box, true), TextCell("判定", true),
                            TextCell("支配照査", true), TextCell("比率", true), TextCell("コンクリート(m3)", true),
                            TextCell("型枠(m2)", true), TextCell("設定", true), TextCell("区分の範囲(m)", true)});
    for (const ClassResult& c : r.Classes) {
        const std::optional<double> sized = c.Sized ? BoxValue(r, c.AtHMax) : std::nullopt;
        classes.Rows.push_back({Text(c.Name), NumberCell(c.HMax, "0.000"),
                                NumberCell(static_cast<double>(c.Stations.size())),
                                Text(r.Stations[c.Tallest].Input.Name),
                                sized ? NumberCell(*sized) : TextCell("寸法未定"), TextCell(Verdict(c.Run.Result)),
                                TextCell(GoverningText(c.Run.Result)),
                                OptionalNumberCell(GoverningRatio(c.Run.Result), "0.000"),
                                NumberCell(c.Concrete, "0.000"), NumberCell(c.FormworkArea, "0.000"),
                                Text(SettingsText(c.Run.Apply)), TextCell(ClassBandText(c))});
    }
    classes.ColumnWidths = {10, 9, 8, 12, 14, 8, 14, 8, 15, 11, 80, 14};

    office::XlsxSheet sections;
    sections.Name = "標準断面";
    sections.FrozenRows = 1;
    sections.Rows.push_back({TextCell("区分", true), TextCell("Hmax(m)", true), TextCell("底版幅B(mm)", true),
                             TextCell("つま先版幅(mm)", true), TextCell("前面勾配幅(mm)", true),
                             TextCell("前面勾配(1:n)", true), TextCell("天端幅(mm)", true),
                             TextCell("背面勾配幅(mm)", true), TextCell("背面勾配(1:n)", true),
                             TextCell("かかと版幅(mm)", true), TextCell("底板厚(mm)", true),
                             TextCell("たて壁高さ(mm)", true)});
    for (const ClassResult& c : r.Classes) {
        const SectionAt& a = c.AtHMax;
        const auto n = [&](Tenths w) {
            return a.Stem > 0 ? NumberCell(static_cast<double>(w) / static_cast<double>(a.Stem), "0.000")
                              : office::XlsxCell{};
        };
        sections.Rows.push_back({Text(c.Name), NumberCell(c.HMax, "0.000"), NumberCell(Mm(a.BaseWidth)),
                                 NumberCell(Mm(a.Toe)), NumberCell(Mm(a.FrontSlope)), n(a.FrontSlope),
                                 NumberCell(Mm(a.Crest)), NumberCell(Mm(a.BackBox)), n(a.BackBox),
                                 a.Page == 0 ? NumberCell(Mm(a.Heel)) : TextCell("---"),
                                 NumberCell(Mm(a.BaseThickness)), NumberCell(Mm(a.Stem))});
    }
    sections.ColumnWidths = {10, 9, 12, 13, 14, 13, 11, 14, 13, 13, 11, 13};

    office::XlsxSheet quantities;
    quantities.Name = "数量";
    quantities.FrozenRows = 1;
    quantities.Rows.push_back({TextCell("始点", true), TextCell("終点", true), TextCell("延長L(m)", true),
                               TextCell("A1(m2)", true), TextCell("A2(m2)", true), TextCell("体積V(m3)", true),
                               TextCell("F1(m)", true), TextCell("F2(m)", true), TextCell("型枠(m2)", true)});
    for (const Interval& iv : r.Intervals) {
        const StationResult& a = r.Stations[iv.From];
        const StationResult& b = r.Stations[iv.To];
        quantities.Rows.push_back({Text(a.Input.Name), Text(b.Input.Name), NumberCell(iv.Length, "0.000"),
                                   NumberCell(a.Area, "0.0000"), NumberCell(b.Area, "0.0000"),
                                   NumberCell(iv.Concrete, "0.000"), NumberCell(a.Formwork, "0.0000"),
                                   NumberCell(b.Formwork, "0.0000"), NumberCell(iv.FormworkArea, "0.000")});
    }
    quantities.Rows.push_back({});
    quantities.Rows.push_back({TextCell("区分", true), {}, {}, {}, {}, TextCell("体積V(m3)", true), {}, {},
                               TextCell("型枠(m2)", true)});
    for (const ClassResult& c : r.Classes)
        quantities.Rows.push_back({Text(c.Name), {}, {}, {}, {}, NumberCell(c.Concrete, "0.000"), {}, {},
                                   NumberCell(c.FormworkArea, "0.000")});
    quantities.Rows.push_back({TextCell("合計", true), {}, {}, {}, {}, NumberCell(r.Concrete, "0.000"), {}, {},
                               NumberCell(r.FormworkArea, "0.000")});
    for (const std::string& l : NoteLines(r)) quantities.Rows.push_back({TextCell(l)});
    quantities.ColumnWidths = {12, 12, 10, 10, 10, 11, 10, 10, 11};

    office::XlsxSheet summary;
    summary.Name = "数量総括表";
    summary.FrozenRows = 1;
    summary.Rows.push_back({TextCell("区分", true), TextCell("区分の範囲(m)", true), TextCell("測点数", true),
                            TextCell("コンクリート(m3)", true), TextCell("型枠(m2)", true)});
    for (const ClassResult& c : r.Classes)
        summary.Rows.push_back({Text(c.Name), TextCell(ClassBandText(c)),
                                NumberCell(static_cast<double>(c.Stations.size())), NumberCell(c.Concrete, "0.000"),
                                NumberCell(c.FormworkArea, "0.000")});
    summary.Rows.push_back({TextCell("合計", true), {}, NumberCell(static_cast<double>(r.Stations.size())),
                            NumberCell(r.Concrete, "0.000"), NumberCell(r.FormworkArea, "0.000")});
    for (const std::string& l : NoteLines(r)) summary.Rows.push_back({TextCell(l)});
    summary.ColumnWidths = {12, 16, 8, 16, 12};

    book.Sheets = {std::move(stations), std::move(classes), std::move(sections), std::move(quantities),
                   std::move(summary)};
    for (office::XlsxSheet& sheet : book.Sheets) sheet.Print = PrintSetup(title, sheet.Name);
    return book;
}

std::vector<PrintedPage> LineSummaryPages(const LineResult& r, const std::string& title) {
    constexpr std::size_t kLinesPerPage = 66;
    std::vector<std::vector<std::string>> sections;  // each section's lines, heading first
    std::vector<std::string> head;
    head.push_back("件　名：" + title);
    head.push_back("寸法を決める箱: " + std::string(r.Box.Caption) + "(mm)   設計ケース: " +
                   (r.BothCases ? "常時・地震時" : "常時"));
    head.push_back("測点数 " + std::to_string(r.Stations.size()) + "   標準断面 " + std::to_string(r.Classes.size()) +
                   "   コンクリート " + Fixed(r.Concrete, 3) + " m3   型枠 " + Fixed(r.FormworkArea, 3) + " m2");
    head.push_back("");
    head.push_back("■標準断面(高さ区分ごとに最も高い測点で寸法を定め、照査した断面)");
    head.push_back("  区分名の高さは照査した高さ(区分内で最も高い測点のH)である。");
    std::vector<std::vector<std::string>> rows = {{"区分", "区分の範囲(m)", "Hmax(m)", "測点数",
                                                   std::string(r.Box.Caption) + "(mm)", "判定", "支配照査", "比率",
                                                   "V(m3)", "型枠(m2)"}};
    for (const ClassResult& c : r.Classes)
        rows.push_back({c.Name, ClassBandText(c), Fixed(c.HMax, 3), std::to_string(c.Stations.size()),
                        c.Sized ? BoxValueText(r, c.AtHMax) : "寸法未定", Verdict(c.Run.Result),
                        GoverningText(c.Run.Result), RatioText(c.Run.Result), Fixed(c.Concrete, 3),
                        Fixed(c.FormworkArea, 3)});
    for (auto& l : Aligned(rows, "LLRRRLLR")) head.push_back(std::move(l));
    const std::vector<std::string> failures = FailureLines(r);
    head.push_back("");
    for (const std::string& l : NoteLines(r)) head.push_back(l);
    if (failures.empty()) {
        head.push_back("全測点が各標準断面で全照査OKである。");
    } else {
        head.push_back("■全照査OKとならない測点");
        for (const std::string& f : failures) head.push_back("  " + f);
    }
    std::vector<std::string> stations = {"■測点(各測点の高さで標準断面を用いた照査)"};
    rows = {{"測点", "追加距離", "H(m)", "区分", "判定", "支配照査", "比率", "A(m2)", "F(m)"}};
    for (const StationResult& s : r.Stations)
        rows.push_back({s.Input.Name, Fixed(s.Input.Chainage, 3), Fixed(s.Input.H, 3), r.Classes[s.Class].Name,
                        Verdict(s.Run.Result), GoverningText(s.Run.Result), RatioText(s.Run.Result), Fixed(s.Area, 4),
                        Fixed(s.Formwork, 4)});
    for (auto& l : Aligned(rows, "LRRLLLR")) stations.push_back(std::move(l));
    std::vector<std::string> quantities = {"■数量(平均断面法: V = L×(A1+A2)/2, 型枠 = L×(F1+F2)/2)"};
    rows = {{"始点", "終点", "L(m)", "A1", "A2", "V(m3)", "F1", "F2", "型枠(m2)"}};
    for (const Interval& iv : r.Intervals) {
        const StationResult& a = r.Stations[iv.From];
        const StationResult& b = r.Stations[iv.To];
        rows.push_back({a.Input.Name, b.Input.Name, Fixed(iv.Length, 3), Fixed(a.Area, 4), Fixed(b.Area, 4),
                        Fixed(iv.Concrete, 3), Fixed(a.Formwork, 4), Fixed(b.Formwork, 4), Fixed(iv.FormworkArea, 3)});
    }
    rows.push_back({"合計", "", "", "", "", Fixed(r.Concrete, 3), "", "", Fixed(r.FormworkArea, 3)});
    for (auto& l : Aligned(rows, "LL")) quantities.push_back(std::move(l));

    std::vector<std::string> sectionLines = {"■標準断面の寸法(mm、各区分の最も高い測点の高さでの断面。勾配は 1:n)"};
    for (auto& l : Aligned(SectionRows(r), "L")) sectionLines.push_back(std::move(l));

    std::vector<std::string> summary = {"■数量総括表(平均断面法、各区間の半分をその両端の測点の区分に計上)"};
    rows = {{"区分", "区分の範囲(m)", "測点数", "コンクリート(m3)", "型枠(m2)"}};
    for (const ClassResult& c : r.Classes)
        rows.push_back({c.Name, ClassBandText(c), std::to_string(c.Stations.size()), Fixed(c.Concrete, 3),
                        Fixed(c.FormworkArea, 3)});
    rows.push_back({"合計", "", std::to_string(r.Stations.size()), Fixed(r.Concrete, 3), Fixed(r.FormworkArea, 3)});
    for (auto& l : Aligned(rows, "LL")) summary.push_back(std::move(l));
    for (const std::string& l : NoteLines(r)) summary.push_back(l);

    std::vector<PrintedPage> pages;
    const auto addPages = [&](const std::vector<std::string>& lines, const std::string& pageTitle) {
        for (std::size_t start = 0; start < lines.size(); start += kLinesPerPage) {
            PrintedPage page;
            page.Number = 0;
            page.FormName = "TFormLine";
            page.Title = pageTitle + (start > 0 ? "(続き)" : "");
            PrintedTextBlock block;
            block.Source = "Line";
            block.Left = 100;
            block.Top = 100;
            ListBoxContent list;
            for (std::size_t k = start; k < std::min(lines.size(), start + kLinesPerPage); ++k) list.Add(lines[k]);
            CopyListToText(list, block);
            const double room = kFrameRight - 10 - block.Left;
            const double width = TextBlockWidth(block);
            if (width > room) block.Condense = room / width;
            page.Texts.push_back(std::move(block));
            pages.push_back(std::move(page));
        }
    };
    addPages(head, "延長方向の設計　照査結果一覧");
    addPages(sectionLines, "延長方向の設計　標準断面");
    pages.push_back(LongitudinalPage(r));
    addPages(stations, "延長方向の設計　測点");
    addPages(quantities, "延長方向の設計　数量");
    addPages(summary, "延長方向の設計　数量総括表");
    return pages;
}

namespace {

void Shift(std::vector<OutlineEntry>& entries, int by) {
    for (OutlineEntry& e : entries) {
        e.Page += by;
        Shift(e.Children, by);
    }
}

}  // namespace

DeliveryDocument LineDeliveryDocument(const LineInput& input, const LineResult& r) {
    DeliveryDocument d;
    d.Title = input.TemplateTitle;
    d.Pages = LineSummaryPages(r, input.TemplateTitle);
    std::vector<OutlineEntry> summary;
    for (std::size_t i = 0; i < d.Pages.size(); ++i)
        if (i == 0 || d.Pages[i].Title.find("(続き)") == std::string::npos)
            summary.push_back({d.Pages[i].Title, static_cast<int>(i) + 1, {}});
    d.Outline.push_back({"延長方向の設計", 1, std::move(summary)});
    for (const ClassResult& c : r.Classes) {
        DesignConditionsForm form = input.Conditions;
        for (const auto& [name, text] : c.Run.Apply) form.SetValue(name, text);
        const std::string title = input.TemplateTitle + " 標準断面 " + c.Name;
        DeliveryDocument part;
        try {
            if (r.BothCases) {
                const PairInputs inputs = PairInputsOf(form, input.Stresses);
                bool refused = CheckPairInputs(inputs, [](const PairFinding&) {});
                if (refused) throw LineError("入力が照査を受け付けません。");
                ResultsStore ordinary, seismic;
                SetUpResultsWindow(ordinary, 0);
                SetUpResultsWindow(seismic, 0);
                const PairOutcome out = RunPairWithReport(inputs, ordinary, seismic, title);
                const PrintAllSelection pages = PrintAllSelectionOf(inputs.Seismic.Conditions.Controls());
                PairDocuments pair{inputs, std::move(ordinary), std::move(seismic), out.Summary};
                part = PairDeliveryDocument(pair, pages.Pages, pages.Slabs, title);
            } else {
                bool refused = CheckInputs(form.Controls(), input.Stresses.Controls(), [](const InputFinding&) {});
                if (refused) throw LineError("入力が照査を受け付けません。");
                ResultsStore store;
                SetUpResultsWindow(store, 0);
                RunWithReport(form.Controls(), store, title);
                const PrintAllSelection pages = PrintAllSelectionOf(form.Controls());
                part = SingleDeliveryDocument(store, pages.Pages, pages.Slabs, title);
            }
        } catch (const LineError& e) {
            throw LineError("標準断面 " + c.Name + ": " + e.what());
        } catch (const std::exception& e) {
            throw LineError("標準断面 " + c.Name + ": " + OneLine(e.what()));
        }
        const int offset = static_cast<int>(d.Pages.size());
        Shift(part.Outline, offset);
        d.Outline.push_back({"【標準断面 " + c.Name + "】", offset + 1, std::move(part.Outline)});
        for (PrintedPage& p : part.Pages) d.Pages.push_back(std::move(p));
    }
    return d;
}

}  // namespace stelvar::line
