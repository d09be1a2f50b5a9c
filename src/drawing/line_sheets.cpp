/*
 * Builds the structure drawings of a wall line as DXF bytes: one wall sheet per height class,
 * drawn from a fresh calculation of that class's run conditions, then a summary sheet.
 * LineQuantitiesOf turns every station's conditions into a section and its per-metre quantities,
 * spreads them over the intervals between stations by average end areas, and adds each class's own
 * concrete and formwork. SummarySheet draws those quantities as a table beside a longitudinal view
 * of the stations, joints and class bands. LineSheets makes every sheet in memory, and
 * WriteLineSheets only then writes them out.
 */
#include "drawing/line_sheets.h"

#include <algorithm>
#include <cmath>

#include "documents/design_file.h"
#include "documents/file_io.h"
#include "engine/engine.h"

namespace stelvar::drawing {

namespace {

// The conditions of a run of the line: the template with the run's boxes set.
DesignConditionsForm ConditionsOf(const line::LineInput& input, const line::Controls& apply) {
    // The template is copied and each of the run's controls set on the copy, so a name given twice
    // in `apply` ends with its later value.
    DesignConditionsForm conditions = input.Conditions;
    for (const auto& [name, value] : apply) conditions.SetValue(name, value);
    return conditions;
}

// A class name as part of a file name: what a file system refuses becomes "_".
std::string FileSafe(std::string_view name) {
    // Characters in the list and control bytes below 0x20 become "_"; UTF-8 bytes (0x80 and up)
    // pass, so Japanese class names survive whole.
    std::string out;
    for (char c : name) out += std::string_view("/\\:*?\"<>|").find(c) == std::string_view::npos &&
                                       static_cast<unsigned char>(c) >= 0x20
                                   ? c
                                   : '_';
    return out.empty() ? std::string("_") : out;
}

std::string StationRange(const line::LineResult& r, const line::ClassResult& c) {
    if (c.Stations.empty()) return "";
    // Both indices start at the first station, so a class of one station gives first == last and a
    // single name.
    std::size_t first = c.Stations.front(), last = c.Stations.front();
    // The ends are found by chainage, not by list order: stations at 20 m and 10 m give "10 m's
    // name〜20 m's name"; on equal chainages the earlier index stays.
    for (std::size_t i : c.Stations) {
        if (r.Stations[i].Input.Chainage < r.Stations[first].Input.Chainage) first = i;
        if (r.Stations[i].Input.Chainage > r.Stations[last].Input.Chainage) last = i;
    }
    const std::string names = first == last ? r.Stations[first].Input.Name
                                            : r.Stations[first].Input.Name + "〜" + r.Stations[last].Input.Name;
    return names + " (" +
           std::to_string(c.Stations.size()) + "測点, H≦" + Fixed(c.HMax, 3) + "m)";
}

}  // namespace

LineQuantityTable LineQuantitiesOf(const line::LineInput& input, const line::LineResult& r,
                                   const DrawingOptions& options) {
    // Options are checked before any section is gathered, so bad options throw DrawingError at
    // once.
    CheckDrawingOptions(options);
    LineQuantityTable q;
    // Indexed by each station's Class, so a class with no station keeps all-zero averaged
    // quantities.
    q.Classes.resize(r.Classes.size());
    // Each station's quantities per metre, from its section's outline.
    std::vector<Quantities> per;
    per.reserve(r.Stations.size());
    for (const line::StationResult& s : r.Stations) {
        TTeisu t;
        Gather(t, ConditionsOf(input, s.Run.Apply).Controls());
        // GeometryOf throws DrawingError when a station's outline points are not finite, which
        // stops the whole table.
        per.push_back(QuantitiesOf(GeometryOf(t), options));
    }
    // Average end areas over each interval, half of it to the class of each end, as the
    // line's own concrete and formwork are counted.
    for (std::size_t i = 0; i + 1 < r.Stations.size(); ++i) {
        // Chainages are in metres and taken in list order; with fewer than two stations this loop
        // never runs and every length stays zero.
        const double length = r.Stations[i + 1].Input.Chainage - r.Stations[i].Input.Chainage;
        const Quantities& a = per[i];
        const Quantities& b = per[i + 1];
        // Example: stations 10 m apart with gravel widths 1.2 and 1.6 m2/m give 10 × 2.8 / 2 = 14
        // m2, and each end's class gets 5 m of length and 7 m2.
        const double area = length * (a.GravelArea + b.GravelArea) / 2;
        const double volume = length * (a.GravelVolume + b.GravelVolume) / 2;
        const double face = length * (a.FrontFace + b.FrontFace) / 2;
        for (std::size_t end : {i, i + 1}) {
            LineQuantities& c = q.Classes[r.Stations[end].Class];
            c.Length += length / 2;
            c.GravelArea += area / 2;
            c.GravelVolume += volume / 2;
            // The averaged front face in m2, divided by the area each pipe serves, gives a
            // fractional pipe count.
            c.Drains += face / 2 / options.DrainArea;
        }
    }
    for (std::size_t k = 0; k < r.Classes.size(); ++k) {
        LineQuantities& c = q.Classes[k];
        // Concrete and formwork come from the class's result, not from the averaged sections.
        c.Concrete = r.Classes[k].Concrete;
        c.Formwork = r.Classes[k].FormworkArea;
        // Joints stay fractional: 25 m at a 10 m spacing counts 2.5.
        c.Joints = c.Length / options.JointSpacing;
        q.Total.Length += c.Length;
        q.Total.Concrete += c.Concrete;
        q.Total.Formwork += c.Formwork;
        q.Total.GravelArea += c.GravelArea;
        q.Total.GravelVolume += c.GravelVolume;
        q.Total.Drains += c.Drains;
        q.Total.Joints += c.Joints;
    }
    return q;
}

namespace {

NamedSheet SummarySheet(const line::LineInput& input, const line::LineResult& r, const DrawingOptions& options,
                        const std::string& title) {
    const LineQuantityTable q = LineQuantitiesOf(input, r, options);
    // The drawn length runs from the first station to the last in list order.
    const double length = r.Stations.empty() ? 0 : r.Stations.back().Input.Chainage - r.Stations.front().Input.Chainage;
    // The longitudinal view fits 370 mm of the sheet: the horizontal scale the smallest
    // of the usual ones that does, the heights at 1:100 (or smaller where they are tall).
    int horizontal = 100;
    // The first scale whose length fits 370 sheet mm wins; a 50 m line needs 500 mm at 1:100 but
    // 250 mm at 1:200, so 1:200. When none fits, 1:10000 stays.
    for (int s : {100, 200, 250, 500, 1000, 2000, 5000, 10000}) {
        horizontal = s;
        if (length * 1000 / s <= 370) break;
    }
    double hMax = 0;
    for (const line::StationResult& s : r.Stations) hMax = std::max(hMax, s.Input.H);
    int vertical = 100;
    // The same for heights within 60 sheet mm: a 4 m wall is 80 mm at 1:50 and 40 mm at 1:100, so
    // 1:100.
    for (int s : {50, 100, 200, 250, 500, 1000}) {
        vertical = s;
        if (hMax * 1000 / s <= 60) break;
    }
    const double S = horizontal;  // model mm per sheet mm
    const SheetFrame frame{S};
    DxfDocument doc = NewSheetDocument(horizontal);
    // Example: 1:200 across and 1:100 up give k = 2, heights drawn twice as large as lengths.
    const double k = static_cast<double>(horizontal) / vertical;  // vertical exaggeration
    // Sheet position of a chainage (m) and a height (m).
    const double x0 = 25, y0 = 160;
    const double c0 = r.Stations.empty() ? 0 : r.Stations.front().Input.Chainage;
    // Chainage and height in metres become sheet mm from (x0, y0), the chainage counted from the
    // first station, before frame.P places them.
    const auto at = [&](double chainage, double h) {
        return frame.P(x0 + (chainage - c0) * 1000 / S, y0 + h * 1000 * k / S);
    };
    // The wall: the crest line over the stations, the underside, the ends.
    if (r.Stations.size() >= 2) {
        std::vector<Vec> crest;
        for (const line::StationResult& s : r.Stations) crest.push_back(at(s.Input.Chainage, s.Input.H));
        // The crest in station order, then down to zero height at the last station and back at the
        // first, closing the wall's outline.
        std::vector<Vec> outline = crest;
        outline.push_back(at(r.Stations.back().Input.Chainage, 0));
        outline.push_back(at(r.Stations.front().Input.Chainage, 0));
        doc.Polyline("D-STR", outline, true);
        // Far to the left, so the first station is always labelled.
        double labelled = -1e300;
        for (const line::StationResult& s : r.Stations) {
            // The station: a thin line down to its name and height; stations closer than
            // the labels are wide keep the line only.
            doc.Line("D-BGD", at(s.Input.Chainage, 0), at(s.Input.Chainage, -18 * S / (1000 * k)));
            const Vec name = at(s.Input.Chainage, 0);
            // Labels need 6 sheet mm (6·S model units) from the last labelled station; closer
            // stations keep only their line.
            if (name.X - labelled < 6 * S) continue;
            labelled = name.X;
            // Read upward, ending just under the wall.
            doc.Text("D-TXT", {name.X - 1.5 * S, name.Y - 2 * S}, 2.0 * S, s.Input.Name, Align::Right, VAlign::Middle,
                     90);
            doc.Text("D-TXT", {name.X + 1.5 * S, name.Y - 2 * S}, 2.0 * S, "H=" + Fixed(s.Input.H, 3), Align::Right,
                     VAlign::Middle, 90);
        }
        // Joints every spacing from the line's start, up to the crest there.
        const double spacing = options.JointSpacing;
        // Joints stand at c0 + spacing, c0 + 2·spacing… short of the last station: 0–25 m at 10 m
        // gives joints at 10 and 20 m.
        for (double c = c0 + spacing; c < r.Stations.back().Input.Chainage - 1e-9; c += spacing) {
            std::size_t i = 0;
            while (i + 2 < r.Stations.size() && r.Stations[i + 1].Input.Chainage < c) ++i;
            const auto& a = r.Stations[i].Input;
            const auto& b = r.Stations[i + 1].Input;
            // The crest height at c by straight interpolation; two stations at one chainage take
            // a.H rather than divide by zero.
            const double h = b.Chainage > a.Chainage ? a.H + (b.H - a.H) * (c - a.Chainage) / (b.Chainage - a.Chainage) : a.H;
            doc.Line("D-STR", at(c, 0), at(c, h), "DASHED");
        }
        // The class bands under the wall: each run of stations of one class, to the
        // middle between its end stations and the next, with the class's name.
        const auto middle = [&](std::size_t i, std::size_t j) {
            return (r.Stations[i].Input.Chainage + r.Stations[j].Input.Chainage) / 2;
        };
        // Stations at 0, 10 and 20 m classed A, A, B give an A band from 0 to 15 m and a B band
        // from 15 to 20 m; a class met in two separate runs gets two bands.
        for (std::size_t i = 0; i < r.Stations.size();) {
            std::size_t j = i;
            while (j + 1 < r.Stations.size() && r.Stations[j + 1].Class == r.Stations[i].Class) ++j;
            const double from = i == 0 ? r.Stations[i].Input.Chainage : middle(i - 1, i);
            const double to = j + 1 == r.Stations.size() ? r.Stations[j].Input.Chainage : middle(j, j + 1);
            const Vec a = at(from, 0), b = at(to, 0);
            const double y = a.Y - 30 * S;
            doc.Polyline("D-TXT", {{a.X, y}, {b.X, y}, {b.X, y - 6 * S}, {a.X, y - 6 * S}}, true);
            const std::string& name = r.Classes[r.Stations[i].Class].Name;
            // The room is the band's width in sheet mm less 1; a name FitText had to cut is left
            // out, while a narrowed one is drawn with its width factor.
            const FittedText fit = FitText(name, 2.0, (b.X - a.X) / S - 1);
            if (fit.Text == name)
                doc.Text("D-TXT", {(a.X + b.X) / 2, y - 3 * S}, 2.0 * S, fit.Text, Align::Centre, VAlign::Middle, 0,
                         fit.WidthFactor);
            i = j + 1;
        }
        doc.Text("D-TXT", frame.P(x0, y0 - 42), 2.5 * S, "区分", Align::Left, VAlign::Middle);
    }
    doc.Text("D-TXT", frame.P(x0, 275), 3.5 * S,
             "縦断図  横1:" + std::to_string(horizontal) + "  縦1:" + std::to_string(vertical) +
                 "  (破線: 伸縮目地 @" + Fixed(options.JointSpacing, 1) + "m)");

    // 数量総括表: per class and the total.
    std::vector<std::vector<std::string>> rows{{"項目", "単位"}};
    // Header: item, unit, each class in the line's order, then the total.
    for (const line::ClassResult& c : r.Classes) rows[0].push_back(c.Name);
    rows[0].push_back("合計");
    const auto row = [&](const std::string& label, const std::string& unit, auto value, int decimals) {
        std::vector<std::string> cells{label, unit};
        for (const LineQuantities& c : q.Classes) cells.push_back(Fixed(value(c), decimals));
        cells.push_back(Fixed(value(q.Total), decimals));
        rows.push_back(cells);
    };
    row("延長", "m", [](const LineQuantities& c) { return c.Length; }, 2);
    row("コンクリート", "m3", [](const LineQuantities& c) { return c.Concrete; }, 3);
    row("型枠", "m2", [](const LineQuantities& c) { return c.Formwork; }, 3);
    row("基礎材", "m2", [](const LineQuantities& c) { return c.GravelArea; }, 3);
    row("基礎材", "m3", [](const LineQuantities& c) { return c.GravelVolume; }, 3);
    row("水抜きパイプ", "本", [](const LineQuantities& c) { return c.Drains; }, 1);
    row("伸縮目地", "箇所", [](const LineQuantities& c) { return c.Joints; }, 2);
    const double tableW = 250;
    std::vector<double> widths{30, 14};
    // The 206 mm left of the 250 mm table is shared by the classes and the total: three classes
    // give 206 / 4 = 51.5 mm each.
    const double each = (tableW - 44) / static_cast<double>(r.Classes.size() + 1);
    for (std::size_t i = 0; i <= r.Classes.size(); ++i) widths.push_back(each);
    DrawTable(doc, frame, 14, 92, widths, rows, 6.0,
              "数量総括表(平均断面法: 各区間 L×(A1+A2)/2、区間の半分ずつを両端の測点の区分に計上)");
    doc.Text("D-TXT", frame.P(14, 38), 2.5 * S,
             "基礎材厚 t=" + Fixed(options.GravelThickness, 0) + "mm、水抜きパイプ VU φ75 前面" +
                 Fixed(options.DrainArea, 1) + "m2に1本、伸縮目地 延長/" + Fixed(options.JointSpacing, 1) + "m");

    DrawFrame(doc, frame,
              {{"件名", title.empty() ? std::string("(件名なし)") : title},
               {"図面名", "擁壁構造図 数量総括表"},
               {"測点", r.Stations.empty() ? std::string()
                                            : r.Stations.front().Input.Name + "〜" + r.Stations.back().Input.Name +
                                                  " (L=" + Fixed(length, 2) + "m)"},
               {"区分数", std::to_string(r.Classes.size())},
               {"縮尺", "横1:" + std::to_string(horizontal) + " 縦1:" + std::to_string(vertical) + " (A3)"},
               {"日付", options.Date.empty() ? TodayText() : options.Date}});
    return {"擁壁構造図_数量総括表.dxf", doc.Bytes()};
}

}  // namespace

std::vector<NamedSheet> LineSheets(const line::LineInput& input, const line::LineResult& r,
                                   const DrawingOptions& options) {
    CheckDrawingOptions(options);
    std::vector<NamedSheet> out;
    // One title for every sheet, taken from the template's conditions.
    const std::string title = DocumentTitle(input.Conditions.Controls(), input.TemplateTitle);
    for (std::size_t i = 0; i < r.Classes.size(); ++i) {
        const line::ClassResult& c = r.Classes[i];
        const DesignConditionsForm conditions = ConditionsOf(input, c.Run.Apply);
        // `outcome` lives only in this iteration while sheet.Cases points at it, so the sheet's
        // bytes must be made before the loop moves on.
        const RunOutcome outcome = RunCalculation(conditions.Controls());
        WallSheetInput sheet;
        sheet.Title = title;
        sheet.SheetName = "擁壁構造図 区分 " + c.Name;
        // A run whose load case is 1 is drawn as seismic, anything else as ordinary.
        const DesignCase own = outcome.Object.LoadCase == 1 ? DesignCase::Seismic : DesignCase::Ordinary;
        sheet.Cases.push_back({own, &outcome});
        sheet.Rows = c.Run.Result.Summary;
        // The kh text is shown for a seismic run, or for every class when the line's result holds
        // both cases.
        if (own == DesignCase::Seismic || r.BothCases) sheet.KhText = conditions.Controls().Text("Edit61");
        sheet.Options = options;
        sheet.TitleRows.push_back({"測点", StationRange(r, c)});
        char number[32];
        // Numbered from 01 in class order, so the files sort as the classes stand.
        std::snprintf(number, sizeof number, "%02zu", i + 1);
        try {
            out.push_back({"擁壁構造図_" + std::string(number) + "_" + FileSafe(c.Name) + ".dxf", WallSheetBytes(sheet)});
        } catch (const DrawingError& e) {
            // The class's name leads the message; one class that cannot be drawn fails the whole
            // set and returns no sheets.
            throw DrawingError("区分 " + c.Name + ": " + e.what());
        }
    }
    // The summary sheet always comes last.
    out.push_back(SummarySheet(input, r, options, title));
    return out;
}

std::vector<std::filesystem::path> WriteLineSheets(const line::LineInput& input, const line::LineResult& result,
                                                   const DrawingOptions& options,
                                                   const std::filesystem::path& folder) {
    // Every sheet is made before any is written: a section that cannot be drawn leaves
    // the folder as it was.
    const std::vector<NamedSheet> sheets = LineSheets(input, result, options);
    // An empty folder creates nothing, and the files go under their bare names relative to the
    // current directory.
    if (!folder.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        if (ec) throw FileError("cannot create folder '" + folder.string() + "': " + ec.message());
    }
    std::vector<std::filesystem::path> written;
    for (const NamedSheet& s : sheets) {
        const std::filesystem::path target = folder / s.FileName;
        // Files are written in sheet order, and the list comes back only once every one has been
        // written.
        WriteFileReplacing(target, s.Bytes);
        written.push_back(target);
    }
    return written;
}

}  // namespace stelvar::drawing
