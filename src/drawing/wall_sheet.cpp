#include "drawing/wall_sheet.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "documents/file_io.h"
#include "text/safe_text.h"

namespace stelvar::drawing {

namespace {

// Sheet: A3 landscape, a 10 mm margin; the section on the left, the tables on the right.
constexpr double kSheetW = 420, kSheetH = 297;
constexpr double kTableX = 268, kTableW = 142;
constexpr double kAreaX0 = 14, kAreaX1 = 262, kAreaY0 = 14, kAreaY1 = 283;
constexpr double kTextH = 2.5;   // table and note text (sheet mm)
constexpr double kDimText = 2.5;

double Len(Vec a, Vec b) { return std::hypot(b.X - a.X, b.Y - a.Y); }

double ShoelaceArea(const std::vector<Vec>& p) {
    double a = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const Vec& u = p[i];
        const Vec& v = p[(i + 1) % p.size()];
        a += u.X * v.Y - v.X * u.Y;
    }
    return std::fabs(a) / 2;
}

// "1:0.30" of a face or slope run/rise.
std::string Gradient(double run, double rise) {
    if (rise <= 0) return "";
    return "1:" + Fixed(std::fabs(run) / rise, 2);
}

std::string Level(double mm) {
    const double m = mm / 1000.0;
    return std::string(m < 0 ? "GL-" : "GL+") + Fixed(std::fabs(m), 3);
}

}  // namespace

// A text in a cell `width` sheet mm wide: as it is when it fits (a full-width character
// about as wide as the text is high, a half-width one half of it), else narrowed down to
// half its width, and what still does not fit cut and ended in "…".
FittedText FitText(std::string_view text, double height, double width) {
    const auto wide = [&](std::string_view t) { return 0.5 * height * static_cast<double>(EastAsianWidth(t)); };
    const double full = wide(text);
    if (full <= width || full <= 0) return {std::string(text), 1.0};
    if (full * 0.5 <= width) return {std::string(text), std::max(0.5, width / full)};
    std::string cut(text);
    while (!cut.empty() && wide(cut + "…") * 0.5 > width) {
        // Drop the last character, whole (its UTF-8 continuation bytes with it).
        std::size_t at = cut.size() - 1;
        while (at > 0 && (static_cast<unsigned char>(cut[at]) & 0xC0) == 0x80) --at;
        cut.erase(at);
    }
    return {cut + "…", 0.5};
}

std::string Fixed(double v, int decimals) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, v);
    std::string s = buffer;
    // Never "-0.00".
    if (s.front() == '-' && s.find_first_not_of("-0.") == std::string::npos) s.erase(0, 1);
    return s;
}

void CheckDrawingOptions(const DrawingOptions& o) {
    if (o.Scale != 20 && o.Scale != 30 && o.Scale != 50 && o.Scale != 100)
        throw DrawingError("縮尺は 1:20、1:30、1:50、1:100 のいずれかです(" + std::to_string(o.Scale) + ")");
    if (!std::isfinite(o.GravelThickness) || o.GravelThickness < 0 || o.GravelThickness > 2000)
        throw DrawingError("基礎材厚(mm)は 0 〜 2000 mm です");
    if (!std::isfinite(o.DrainArea) || o.DrainArea < 0.5 || o.DrainArea > 100)
        throw DrawingError("水抜きパイプの配置(m2/本)は 0.5 〜 100 m2 です");
    if (!std::isfinite(o.JointSpacing) || o.JointSpacing < 1 || o.JointSpacing > 100)
        throw DrawingError("伸縮目地の間隔(m)は 1 〜 100 m です");
}

std::string TodayText() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%d年%d月%d日", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    return buffer;
}

SectionGeometry GeometryOf(const TTeisu& t) {
    const auto p = [&](int i) {
        return Vec{t.PointX[static_cast<std::size_t>(i)] * 1000.0, t.PointY[static_cast<std::size_t>(i)] * 1000.0};
    };
    for (std::size_t i = 0; i < t.PointX.size(); ++i)
        if (!std::isfinite(t.PointX[i]) || !std::isfinite(t.PointY[i]))
            throw DrawingError("擁壁の形状が求まらないため図面を作成できません");
    SectionGeometry g;
    g.WallType = t.WallType;
    // The outline as the run's figures take it: front face, crest, back face, heel,
    // underside, the key hanging from the underside.
    std::vector<int> order{0, 1, 3, 4, 5, 6, 8, 9};
    g.Key = t.Settings.KeyOn;
    if (g.Key)
        for (int i : {10, 11, 12, 13}) order.push_back(i);
    for (int i : order) {
        const Vec v = p(i);
        if (!g.Body.empty() && Len(g.Body.back(), v) < 1e-6) continue;
        g.Body.push_back(v);
    }
    if (g.Body.size() > 1 && Len(g.Body.front(), g.Body.back()) < 1e-6) g.Body.pop_back();
    g.Toe = p(3).X;
    g.FrontSlope = p(4).X - p(3).X;
    g.Crest = p(5).X - p(4).X;
    g.BackSlope = p(6).X - p(5).X;  // positive when the back face leans back over the heel
    g.Base = p(9).X;
    g.Heel = p(8).X - p(6).X;
    g.BaseThickness = p(1).Y;
    g.Height = p(4).Y;
    g.Stem = g.Height - g.BaseThickness;
    if (g.Key) {
        g.KeyAt = p(12).X;
        g.KeyWidth = p(10).X - p(12).X;
        g.KeyDepth = -p(11).Y;
    }
    g.FrontGround = t.Df * 1000.0;
    g.BackfillShape = t.BackfillShape;
    g.SlopeN = t.N;
    g.Embankment = t.Hs * 1000.0;

    // The backfill surface as the run's points give it over the heel, then on beyond it
    // as the conditions shape it: a slope runs on, an embankment rises to its shoulder
    // (its height is dimensioned there) and flattens.
    // A crest that overhangs the base (the leaning wall) leaves the heel's points behind
    // it, under the concrete: the surface starts at the crest's back edge. The points come
    // in the run's order, not along the surface (an embankment's shoulder over the heel
    // comes after the point above the back face's foot): they are taken in order of x.
    g.Backfill.push_back(p(5));
    std::vector<Vec> over{p(21), p(22), p(23)};
    std::stable_sort(over.begin(), over.end(), [](const Vec& a, const Vec& b) { return a.X < b.X; });
    for (const Vec& v : over)
        if (v.X > g.Backfill.back().X + 1e-6) g.Backfill.push_back(v);
    const double reach = std::max(1500.0, 0.5 * std::max(g.Height, g.Base));
    const Vec last = g.Backfill.back();
    const double top = g.Height + g.Embankment;
    if (t.BackfillShape == 2 || (t.BackfillShape == 3 && last.Y < top - 1e-6)) {
        const double tanBeta = std::tan(t.Beta);
        double x = last.X + reach;
        double y = last.Y + reach * tanBeta;
        if (t.BackfillShape == 3 && tanBeta > 0) {
            g.Backfill.push_back({last.X + (top - last.Y) / tanBeta, top});
            x = std::max(last.X + reach, g.Backfill.back().X + 0.5 * reach);
            y = top;
        }
        g.Backfill.push_back({x, y});
    } else {
        g.Backfill.push_back({last.X + reach, last.Y});
    }
    if (t.WaterOn != 0 && t.Hw > 0) g.Water = t.Hw * 1000.0;
    return g;
}

Quantities QuantitiesOf(const SectionGeometry& g, const DrawingOptions& o) {
    Quantities q;
    q.Concrete = ShoelaceArea(g.Body) / 1e6;
    // Formwork as the line's quantities count it: the front face √(wF² + hS²), the back
    // face √(wB² + hS²), and the two ends of the base slab; the key is cast against the
    // ground and the top surfaces are not formed.
    q.Formwork = (std::hypot(g.FrontSlope, g.Stem) + std::hypot(g.BackSlope, g.Stem) + 2 * g.BaseThickness) / 1000.0;
    const double t = o.GravelThickness;
    const bool cut = g.Key && g.KeyDepth >= t;
    q.GravelArea = (g.Base - (cut ? g.KeyWidth : 0)) / 1000.0;
    q.GravelVolume = (g.Base * t - (g.Key ? g.KeyWidth * std::min(g.KeyDepth, t) : 0)) / 1e6;
    // The front face seen above the front ground (the stem's face, along its slope).
    const double from = std::max(g.FrontGround, g.BaseThickness);
    const double seen = std::max(0.0, g.Height - from);
    q.FrontFace = g.Stem > 0 ? seen * std::hypot(g.FrontSlope, g.Stem) / g.Stem / 1000.0 : 0;
    q.Drains = q.FrontFace / o.DrainArea;
    q.Joints = 1.0 / o.JointSpacing;
    q.JointArea = q.Concrete;
    return q;
}

DxfDocument NewSheetDocument(int scale) {
    DxfDocument doc("msgothic.ttc", "ＭＳ ゴシック");
    const double s = scale;
    // Line types as the drafting standard names its lines: 実線, 破線, 一点鎖線.
    doc.AddLineType({"DASHED", "破線 __ __ __", {3.0, -1.5}});
    doc.AddLineType({"DASHDOT", "一点鎖線 __ . __ .", {6.0, -1.5, 0.0, -1.5}});
    doc.AddLayer({"D-TTL", 7, "CONTINUOUS", 50});
    doc.AddLayer({"D-STR", 7, "CONTINUOUS", 50});
    doc.AddLayer({"D-STR-GRV", 3, "CONTINUOUS", 25});
    doc.AddLayer({"D-BGD", 8, "CONTINUOUS", 18});
    doc.AddLayer({"D-BGD-WTR", 5, "DASHED", 18});
    doc.AddLayer({"D-DIM", 2, "CONTINUOUS", 13});
    doc.AddLayer({"D-TXT", 7, "CONTINUOUS", 18});
    doc.AddLayer({"D-HCH", 8, "CONTINUOUS", 13});
    // The CAD programs' own layer of the dimensions' definition points (never plotted).
    doc.AddLayer({"Defpoints", 7, "CONTINUOUS", -3});
    doc.SetDimensionStyle(kDimText, 2.0, s);
    doc.SetExtents({0, 0}, {kSheetW * s, kSheetH * s});
    return doc;
}

void DrawFrame(DxfDocument& doc, const SheetFrame& f,
               const std::vector<std::pair<std::string, std::string>>& title) {
    const auto rect = [&](std::string_view layer, double x0, double y0, double x1, double y1) {
        doc.Polyline(layer, {f.P(x0, y0), f.P(x1, y0), f.P(x1, y1), f.P(x0, y1)}, true);
    };
    rect("D-TTL", 0, 0, kSheetW, kSheetH);
    rect("D-TTL", 10, 10, kSheetW - 10, kSheetH - 10);
    // The title block in the lower right corner.
    const double rowH = 6.5;
    const double top = 10 + rowH * static_cast<double>(title.size());
    const double x0 = kTableX, x1 = kSheetW - 10, split = x0 + 28;
    rect("D-TTL", x0, 10, x1, top);
    doc.Line("D-TTL", f.P(split, 10), f.P(split, top));
    for (std::size_t i = 0; i < title.size(); ++i) {
        const double y = top - rowH * static_cast<double>(i + 1);
        if (i + 1 < title.size()) doc.Line("D-TTL", f.P(x0, y), f.P(x1, y));
        const double h = i == 0 ? 3.0 : kTextH;
        doc.Text("D-TTL", f.P(x0 + 2, y + rowH / 2), h * f.S, title[i].first, Align::Left, VAlign::Middle);
        const FittedText value = FitText(title[i].second, h, x1 - split - 4);
        doc.Text("D-TTL", f.P(split + 2, y + rowH / 2), h * f.S, value.Text, Align::Left, VAlign::Middle, 0,
                 value.WidthFactor);
    }
}

void DrawTable(DxfDocument& doc, const SheetFrame& f, double x, double top, const std::vector<double>& widths,
               const std::vector<std::vector<std::string>>& rows, double rowHeight, std::string_view caption,
               double headingAllowance) {
    double w = 0;
    for (double c : widths) w += c;
    if (!caption.empty()) doc.Text("D-TXT", f.P(x, top + 1.5), 3.0 * f.S, caption);
    const double bottom = top - rowHeight * static_cast<double>(rows.size());
    doc.Polyline("D-TXT", {f.P(x, bottom), f.P(x + w, bottom), f.P(x + w, top), f.P(x, top)}, true);
    for (std::size_t r = 1; r < rows.size(); ++r) {
        const double y = top - rowHeight * static_cast<double>(r);
        doc.Line("D-TXT", f.P(x, y), f.P(x + w, y));
    }
    double cx = x;
    for (std::size_t c = 0; c + 1 < widths.size(); ++c) {
        cx += widths[c];
        doc.Line("D-TXT", f.P(cx, bottom), f.P(cx, top));
    }
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const double y = top - rowHeight * (static_cast<double>(r) + 0.5);
        double left = x;
        for (std::size_t c = 0; c < widths.size() && c < rows[r].size(); ++c) {
            const std::string& text = rows[r][c];
            // Numbers stand to the right of their cell, words to the left.
            const bool number = !text.empty() && (std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '-') &&
                                text.find_first_not_of("0123456789.-") == std::string::npos;
            const FittedText fit = FitText(text, r == 0 ? kTextH * headingAllowance : kTextH, widths[c] - 3);
            if (number)
                doc.Text("D-TXT", f.P(left + widths[c] - 1.5, y), kTextH * f.S, fit.Text, Align::Right, VAlign::Middle,
                         0, fit.WidthFactor);
            else
                doc.Text("D-TXT", f.P(left + 1.5, y), kTextH * f.S, fit.Text, Align::Left, VAlign::Middle, 0,
                         fit.WidthFactor);
            left += widths[c];
        }
    }
}

namespace {

// Pattern lines of the hatches, in drawing units: concrete as 45° lines, gravel as
// short dashes crossing.
std::vector<PatternLine> ConcretePattern(double s) {
    const double d = 2.5 * s;
    return {{45, {0, 0}, {-d * std::sqrt(0.5), d * std::sqrt(0.5)}, {}}};
}
std::vector<PatternLine> GravelPattern(double s) {
    const double d = 2.0 * s;
    return {{45, {0, 0}, {-d * std::sqrt(0.5), d * std::sqrt(0.5)}, {0.8 * s, -1.2 * s}},
            {135, {0, 0}, {-d * std::sqrt(0.5), -d * std::sqrt(0.5)}, {0.8 * s, -1.2 * s}}};
}

// Where the front ground meets the front face: at the base's front end when Df is not
// above the base, else on the stem's front face.
double FrontGroundEnd(const SectionGeometry& g) {
    if (g.FrontGround <= g.BaseThickness || g.Stem <= 0) return 0;
    return g.Toe + g.FrontSlope * std::min(1.0, (g.FrontGround - g.BaseThickness) / g.Stem);
}

struct Placed {
    Vec O;       // where the section's origin stands in the model
    double S;
    Vec P(Vec v) const { return {v.X + O.X, v.Y + O.Y}; }
    Vec P(double x, double y) const { return {x + O.X, y + O.Y}; }
};

}  // namespace

DxfDocument WallSheet(const WallSheetInput& input) {
    CheckDrawingOptions(input.Options);
    if (input.Cases.empty() || input.Cases.front().Outcome == nullptr)
        throw DrawingError("図面にする計算結果がありません");
    const TAntei& a = input.Cases.front().Outcome->Object;
    const SectionGeometry g = GeometryOf(a);
    const Quantities q = QuantitiesOf(g, input.Options);
    const double S = input.Options.Scale;
    const SheetFrame frame{S};
    DxfDocument doc = NewSheetDocument(input.Options.Scale);
    const double t = input.Options.GravelThickness;

    // Extents of the section with its dimensions, in model mm from the section's origin.
    const double xRight = std::max(g.Base, g.Toe + g.FrontSlope + g.Crest);
    double yTop = g.Height;
    for (const Vec& v : g.Backfill)
        if (v.X <= xRight + 1e-6) yTop = std::max(yTop, v.Y);
    const double groundLeft = -12 * S;
    const double leftChain = groundLeft - 6 * S, leftTotal = leftChain - 8 * S;
    const double under = -std::max(t, g.Key ? g.KeyDepth : 0.0);
    const double keyRow = under - 7 * S;
    const double widthRow = g.Key ? keyRow - 8 * S : under - 7 * S;
    const double baseRow = widthRow - 8 * S;
    const double topRow = yTop + 8 * S;
    double xMax = g.Backfill.back().X;
    double yMax = topRow + 4 * S;
    for (const Vec& v : g.Backfill) yMax = std::max(yMax, v.Y + 6 * S);
    const double rightChain = xMax + 6 * S;
    const bool embankment = g.BackfillShape == 3 && g.Embankment > 0;
    if (embankment) xMax = rightChain + 4 * S;
    const double xMin = leftTotal - 5 * S, yMin = baseRow - 9 * S;
    const double areaW = (kAreaX1 - kAreaX0) * S, areaH = (kAreaY1 - kAreaY0) * S;
    if (xMax - xMin > areaW || yMax - yMin > areaH)
        throw DrawingError(
            input.Options.Scale == 100
                ? std::string("縮尺1:100でも断面が図面枠に収まりません")
                : "縮尺1:" + std::to_string(input.Options.Scale) + "では断面が図面枠に収まりません。縮尺を小さく(1:" +
                      std::to_string(input.Options.Scale == 20 ? 30 : input.Options.Scale == 30 ? 50 : 100) +
                      "など)して下さい");
    const Placed at{{kAreaX0 * S + (areaW - (xMax - xMin)) / 2 - xMin, kAreaY0 * S + (areaH - (yMax - yMin)) / 2 - yMin}, S};

    // Grounds: the front ground at Df, the backfill surface, the water level.
    doc.Polyline("D-BGD", {at.P(groundLeft, g.FrontGround), at.P(FrontGroundEnd(g), g.FrontGround)}, false);
    std::vector<Vec> backfill;
    for (const Vec& v : g.Backfill) backfill.push_back(at.P(v));
    doc.Polyline("D-BGD", backfill, false);
    doc.Text("D-TXT", at.P(groundLeft, g.FrontGround + 0.8 * S), kTextH * S, "▽GL±0.000");
    if (g.Water) {
        const double w = *g.Water;
        // From the back face (or the heel) to the end of the backfill.
        double x = g.Base;
        if (w > g.BaseThickness && g.Stem > 0) {
            const double k = std::min(1.0, (w - g.BaseThickness) / g.Stem);
            x = g.Base - g.Heel - g.BackSlope * k;
        }
        doc.Line("D-BGD-WTR", at.P(x, w), at.P(g.Backfill.back().X, w));
        doc.Text("D-TXT", at.P(g.Backfill.back().X, w + 1.0 * S), kTextH * S, "▽水位 " + Level(w - g.FrontGround),
                 Align::Right);
    }

    // The foundation gravel under the base, cut by the key where the key reaches through.
    std::vector<std::vector<Vec>> gravel;
    if (t > 0) {
        if (g.Key && g.KeyDepth >= t) {
            gravel.push_back({{0, -t}, {g.KeyAt, -t}, {g.KeyAt, 0}, {0, 0}});
            gravel.push_back({{g.KeyAt + g.KeyWidth, -t}, {g.Base, -t}, {g.Base, 0}, {g.KeyAt + g.KeyWidth, 0}});
        } else if (g.Key) {
            gravel.push_back({{0, -t}, {g.Base, -t}, {g.Base, 0}, {g.KeyAt + g.KeyWidth, 0},
                              {g.KeyAt + g.KeyWidth, -g.KeyDepth}, {g.KeyAt, -g.KeyDepth}, {g.KeyAt, 0}, {0, 0}});
        } else {
            gravel.push_back({{0, -t}, {g.Base, -t}, {g.Base, 0}, {0, 0}});
        }
    }
    for (auto& poly : gravel) {
        std::vector<Vec> placed;
        for (const Vec& v : poly) placed.push_back(at.P(v));
        if (poly.size() >= 3 && ShoelaceArea(poly) > 0) {
            doc.Hatch("D-HCH", placed, "STELVAR_GRAVEL", GravelPattern(S), 1.0);
            doc.Polyline("D-STR-GRV", placed, true);
        }
    }

    // The concrete.
    std::vector<Vec> body;
    for (const Vec& v : g.Body) body.push_back(at.P(v));
    doc.Hatch("D-HCH", body, "ANSI31", ConcretePattern(S), 1.0);
    doc.Polyline("D-STR", body, true);

    // Dimensions: heights on the left, widths above the crest and under the base.
    const auto vdim = [&](double x0, double y0, double x1, double y1, double lineX, bool before = false) {
        if (std::fabs(y1 - y0) < 0.5) return;
        doc.LinearDimension("D-DIM", at.P(x0, y0), at.P(x1, y1), at.P(lineX, 0), 90, {}, before);
    };
    const auto hdim = [&](double x0, double y0, double x1, double y1, double lineY) {
        if (std::fabs(x1 - x0) < 0.5) return;
        doc.LinearDimension("D-DIM", at.P(x0, y0), at.P(x1, y1), at.P(0, lineY), 0);
    };
    const double x4 = g.Toe + g.FrontSlope, x5 = x4 + g.Crest, x6 = g.Base - g.Heel;
    if (t > 0) vdim(0, -t, 0, 0, leftChain, true);
    vdim(0, 0, 0, g.BaseThickness, leftChain);
    vdim(0, g.BaseThickness, x4, g.Height, leftChain);
    vdim(0, 0, x4, g.Height, leftTotal);
    // Widths of the stem at the top: front slope, crest, back slope.
    hdim(g.Toe, g.BaseThickness, x4, g.Height, topRow);
    hdim(x4, g.Height, x5, g.Height, topRow);
    // A back face that overhangs the base (the leaning wall) is measured under the base,
    // on from the heel, its extension line down through the backfill behind the wall
    // rather than up through the concrete.
    if (g.BackSlope < 0)
        hdim(x6, 0, x5, g.Height, widthRow);
    else
        hdim(x5, g.Height, x6, g.BaseThickness, topRow);
    // Widths of the base: toe, the stem's foot, heel; then the whole base.
    hdim(0, 0, g.Toe, 0, widthRow);
    hdim(g.Toe, 0, x6, 0, widthRow);
    hdim(x6, 0, g.Base, 0, widthRow);
    hdim(0, 0, g.Base, 0, baseRow);
    if (g.Key) {
        hdim(0, 0, g.KeyAt, -g.KeyDepth, keyRow);
        hdim(g.KeyAt, -g.KeyDepth, g.KeyAt + g.KeyWidth, -g.KeyDepth, keyRow);
        vdim(g.KeyAt + g.KeyWidth, -g.KeyDepth, g.KeyAt + g.KeyWidth, 0, g.KeyAt + g.KeyWidth + 6 * S);
    }
    if (embankment) {
        // From the crest to the shoulder, the first point of the surface at the top.
        const double top = g.Height + g.Embankment;
        const auto shoulder =
            std::find_if(g.Backfill.begin(), g.Backfill.end(), [&](const Vec& v) { return v.Y >= top - 1e-6; });
        vdim(x5, g.Height, shoulder != g.Backfill.end() ? shoulder->X : g.Backfill.back().X, top, rightChain);
    }

    // Gradients "1:n" beside the faces and on the slope; the levels of crest and base.
    const double mid = (g.BaseThickness + g.Height) / 2;
    if (g.FrontSlope != 0 && g.Stem > 0)
        doc.Text("D-TXT", at.P(g.Toe + g.FrontSlope * (mid - g.BaseThickness) / g.Stem - 2 * S, mid), kTextH * S,
                 Gradient(g.FrontSlope, g.Stem), Align::Right, VAlign::Middle);
    // The back face's a little higher, clear of a water level at mid-height.
    const double high = g.BaseThickness + 0.65 * g.Stem;
    if (g.BackSlope != 0 && g.Stem > 0)
        doc.Text("D-TXT", at.P(x5 + g.BackSlope * (g.Height - high) / g.Stem + 2 * S, high), kTextH * S,
                 Gradient(g.BackSlope, g.Stem), Align::Left, VAlign::Middle);
    if ((g.BackfillShape == 2 || g.BackfillShape == 3) && g.SlopeN > 0 && g.Backfill.size() >= 2) {
        // On the first rising stretch of the surface.
        for (std::size_t i = 0; i + 1 < g.Backfill.size(); ++i) {
            const Vec u = g.Backfill[i], v = g.Backfill[i + 1];
            if (v.Y - u.Y > 1e-6) {
                const double angle = std::atan2(v.Y - u.Y, v.X - u.X) * 180.0 / 3.14159265358979323846;
                doc.Text("D-TXT", at.P((u.X + v.X) / 2, (u.Y + v.Y) / 2 + 1.0 * S), kTextH * S,
                         "1:" + Fixed(g.SlopeN, 2), Align::Centre, VAlign::Bottom, angle);
                break;
            }
        }
    }
    doc.Text("D-TXT", at.P(std::min(g.Toe, x4) - 1.5 * S, g.Height + 0.8 * S), kTextH * S,
             "▽天端 " + Level(g.Height - g.FrontGround), Align::Right);
    doc.Text("D-TXT", at.P(g.Base + 2 * S, 0.8 * S), kTextH * S, "▽底版下面 " + Level(-g.FrontGround));
    if (t > 0)
        doc.Text("D-TXT", at.P(g.Base + 2 * S, -std::max(t / 2, 1.8 * S)), kTextH * S, "基礎材 t=" + Fixed(t, 0),
                 Align::Left, VAlign::Middle);
    doc.Text("D-TXT", at.P((xMin + xMax) / 2, yMin + 1.0 * S), 3.5 * S,
             "断面図  S=1:" + std::to_string(input.Options.Scale), Align::Centre, VAlign::Bottom);

    // The design conditions and the verdicts.
    const auto deg = [](double rad) { return Fixed(rad * 180.0 / 3.14159265358979323846, 1); };
    std::vector<std::vector<std::string>> cond{
        {"項目", "内容"},
        {"裏込め土", "γ=" + Fixed(a.GammaS, 1) + "kN/m3  φ=" + deg(a.Phi) + "°  c=" + Fixed(a.C, 1) + "kN/m2"},
        {"根入れ地盤", "γ=" + Fixed(a.Gamma2, 1) + "kN/m3  φ=" + std::to_string(a.Phi2Deg) + "°  Df=" + Fixed(a.Df, 2) + "m"},
        {"支持地盤", "γ=" + Fixed(a.Gamma1, 1) + "kN/m3  φ=" + deg(a.Phi1) + "°  qa0=" + Fixed(a.Qa0, 1) + "kN/m2"},
        {"底面摩擦係数", "μ=" + Fixed(a.Mu, 2) + "  Cb=" + Fixed(a.Cb, 1) + "kN/m2"},
        {"載荷重", "q=" + Fixed(a.Q, 1) + "kN/m2"},
        {"設計水平震度", input.KhText.empty() ? std::string("kh=0.00(常時のみ)") : "kh=" + input.KhText},
        {"コンクリート", "σck=" + Fixed(a.SigmaCk, 1) + "N/mm2  γc=" + Fixed(a.GammaC, 1) + "kN/m3"},
        {"背面土形状", g.BackfillShape == 2   ? "法面 1:" + Fixed(g.SlopeN, 2)
                       : g.BackfillShape == 3 ? "盛土 1:" + Fixed(g.SlopeN, 2) + "  Hs=" + Fixed(g.Embankment / 1000, 3) + "m"
                                              : std::string("平坦")},
        {"水位", g.Water ? "H1=" + Fixed(*g.Water / 1000, 3) + "m(底版下面から)" : std::string("考慮しない")},
    };
    const double condTop = kSheetH - 18;
    DrawTable(doc, frame, kTableX, condTop, {30, kTableW - 30}, cond, 5.0, "設計条件");

    std::vector<std::vector<std::string>> verdicts{{"照査項目"}};
    std::vector<std::vector<SummaryRow>> perCase;
    // The cases by the name the summary gives them: 常時 / 地震時, or a standard's own
    // (レベル1地震時, 衝突時), two of which may share a design case.
    std::vector<std::string> caseList;
    bool standardCases = false;
    if (!input.Rows.empty()) {
        for (const SummaryRow& r : input.Rows) {
            const std::string label(CaseLabel(r));
            standardCases = standardCases || !r.CaseName.empty();
            if (std::find(caseList.begin(), caseList.end(), label) == caseList.end()) {
                caseList.push_back(label);
                perCase.emplace_back();
            }
            perCase[static_cast<std::size_t>(std::find(caseList.begin(), caseList.end(), label) - caseList.begin())]
                .push_back(r);
        }
    } else {
        for (const DrawingCase& c : input.Cases) {
            caseList.emplace_back(DesignCaseName(c.Case));
            perCase.push_back(SummariseCase(*c.Outcome, c.Case));
        }
    }
    for (const std::string& c : caseList) {
        // A standard's case names are longer and up to three stand side by side: the
        // name alone heads its ratio column (the caption says what the ratio is).
        verdicts[0].push_back(standardCases ? c : c + " 比率");
        verdicts[0].push_back("判定");
    }
    std::vector<SummaryCheck> checks;
    for (const auto& rows : perCase)
        for (const SummaryRow& r : rows)
            if (std::find(checks.begin(), checks.end(), r.Check) == checks.end()) checks.push_back(r.Check);
    for (SummaryCheck check : checks) {
        std::vector<std::string> row{std::string(SummaryCheckTitle(check))};
        for (const auto& rows : perCase) {
            const auto it = std::find_if(rows.begin(), rows.end(), [&](const SummaryRow& r) { return r.Check == check; });
            if (it == rows.end()) {
                row.push_back("---");
                row.push_back("");
                continue;
            }
            row.push_back(it->Ratio ? Fixed(*it->Ratio, 3) : std::string("---"));
            // A check the standard only shows is no verdict: 参考, as its summary prints it.
            row.push_back(std::string(!it->Judged ? "参考" : it->Ok ? "OK" : "NO") + (it->Governing ? " ＊" : ""));
        }
        verdicts.push_back(row);
    }
    const double verdictTop = condTop - 5.0 * static_cast<double>(cond.size()) - 9;
    std::vector<double> widths{32};
    const double each = (kTableW - 32) / static_cast<double>(2 * caseList.size());
    for (std::size_t i = 0; i < caseList.size(); ++i) {
        widths.push_back(each * 1.1);
        widths.push_back(each * 0.9);
    }
    // A standard's case names fill their column by the fit's estimate (レベル1地震時 with
    // three cases); a CAD program's Japanese font is wider (a full-width character about
    // 1.4 times the text height where the text height is that of a capital), so they are
    // fitted with that room and never run into the next cell.
    DrawTable(doc, frame, kTableX, verdictTop, widths, verdicts, 5.0, "照査結果(比率=作用/許容 ≦1.000でOK ＊支配)",
              standardCases ? 1.4 : 1.0);

    // The quantities per metre of wall.
    const std::vector<std::vector<std::string>> qty{
        {"項目", "規格・算出", "数量", "単位"},
        {"コンクリート", "断面積 × 1m", Fixed(q.Concrete, 3), "m3/m"},
        {"型枠", "前面・背面・底版両端", Fixed(q.Formwork, 3), "m2/m"},
        {"基礎材", "t=" + Fixed(t, 0) + "mm 敷設幅", Fixed(q.GravelArea, 3), "m2/m"},
        {"基礎材", "t=" + Fixed(t, 0) + "mm 断面積", Fixed(q.GravelVolume, 3), "m3/m"},
        {"水抜きパイプ", "VU φ75 1本/" + Fixed(input.Options.DrainArea, 1) + "m2", Fixed(q.Drains, 3), "本/m"},
        {"伸縮目地", "@" + Fixed(input.Options.JointSpacing, 1) + "m 目地材" + Fixed(q.JointArea, 3) + "m2/箇所",
         Fixed(q.Joints, 3), "箇所/m"},
    };
    const double qtyTop = verdictTop - 5.0 * static_cast<double>(verdicts.size()) - 9;
    DrawTable(doc, frame, kTableX, qtyTop, {24, 60, 30, kTableW - 114}, qty, 5.0, "数量表(擁壁延長1m当り)");

    std::string cases;
    for (const std::string& c : caseList) cases += (cases.empty() ? "" : "・") + c;
    std::vector<std::pair<std::string, std::string>> title{
        {"件名", input.Title.empty() ? std::string("(件名なし)") : input.Title}, {"図面名", input.SheetName}};
    for (const auto& row : input.TitleRows) title.push_back(row);
    title.push_back({"擁壁形式", g.WallType == 0 ? "重力式擁壁" : "もたれ式擁壁"});
    title.push_back({"設計ケース", cases});
    title.push_back({"縮尺", "1:" + std::to_string(input.Options.Scale) + " (A3)"});
    title.push_back({"日付", input.Options.Date.empty() ? TodayText() : input.Options.Date});
    DrawFrame(doc, frame, title);
    return doc;
}

WallSheetInput StandardWallSheet(const standards::Profile& profile, const std::vector<StandardCaseInputs>& cases,
                                 const std::vector<StandardCaseRun>& runs, std::string title,
                                 const DrawingOptions& options) {
    WallSheetInput drawn;
    drawn.Title = std::move(title);
    for (std::size_t i = 0; i < runs.size() && i < cases.size(); ++i) {
        drawn.Cases.push_back({cases[i].Case, &runs[i].Outcome});
        if (cases[i].Case == DesignCase::Seismic) {
            char kh[32];
            std::snprintf(kh, sizeof kh, "%g", runs[i].Kh);  // as the summary prints it: 0.16, 0.1275
            drawn.KhText += (drawn.KhText.empty() ? "" : "  ") + std::string(kh) + "(" + cases[i].Name + ")";
        }
    }
    drawn.Rows = StandardSummary(runs);
    drawn.TitleRows = {{"設計基準", profile.Name}};
    drawn.Options = options;
    return drawn;
}

std::string WallSheetBytes(const WallSheetInput& input) { return WallSheet(input).Bytes(); }

void WriteWallSheet(const WallSheetInput& input, const std::filesystem::path& target) {
    WriteFileReplacing(target, WallSheetBytes(input));
}

bool ExportDrawing(const WallSheetInput& input, Dialogs& dialogs, const std::filesystem::path& target) {
    if (!dialogs.Confirm(kDrawingQuestion)) return false;
    WriteWallSheet(input, target);
    dialogs.Info(kDrawingWritten);
    return true;
}

}  // namespace stelvar::drawing
