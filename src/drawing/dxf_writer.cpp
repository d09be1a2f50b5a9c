/*
 * Builds an ASCII DXF drawing (AC1024, code page ANSI_932) in memory: the drawing calls append
 * entity groups to entities_ and anonymous dimension blocks to dimBlocks_, and Bytes wraps them in
 * the complete file. Every group is a three-column code line followed by its value line, with
 * numbers going through DxfNumber. Handles come from one counter, next_: each entity and dimension
 * block takes its handles as it is drawn, then Bytes gives line types and layers the following
 * ones and sets $HANDSEED past all of them, so Bytes belongs after the last drawing call. The
 * frame of the file (tables, model and paper space, dictionaries, layouts) uses the fixed handles
 * declared at the top. Dimensions are drawn out with the dimension-style values current when each
 * one is drawn.
 */
#include "drawing/dxf_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <stdexcept>

namespace stelvar::drawing {

namespace {

// The fixed handles of the file's frame; everything drawn gets handles from 0x100 on.
constexpr std::string_view kBlockRecordTable = "1";
constexpr std::string_view kLayerTable = "2";
constexpr std::string_view kStyleTable = "3";
constexpr std::string_view kLineTypeTable = "5";
constexpr std::string_view kViewTable = "6";
constexpr std::string_view kUcsTable = "7";
constexpr std::string_view kVportTable = "8";
constexpr std::string_view kAppIdTable = "9";
constexpr std::string_view kDimStyleTable = "A";
constexpr std::string_view kRootDictionary = "C";
constexpr std::string_view kGroupDictionary = "D";
constexpr std::string_view kPlotStyleDictionary = "E";
constexpr std::string_view kPlotStyleNormal = "F";
constexpr std::string_view kMlineDictionary = "17";
constexpr std::string_view kMlineStandard = "18";
// Records of the tables above, each written once; records refer to tables and to each other by
// these strings, as a layer's 390 names kPlotStyleNormal and the DIMSTYLE's 340 names kTextStyle.
constexpr std::string_view kLayer0 = "10";
constexpr std::string_view kStandardStyle = "11";
constexpr std::string_view kTextStyle = "12";
constexpr std::string_view kAppIdAcad = "13";
constexpr std::string_view kByBlock = "14";
constexpr std::string_view kByLayer = "15";
constexpr std::string_view kContinuous = "16";
constexpr std::string_view kLayoutDictionary = "1A";
constexpr std::string_view kPaperRecord = "1B";
constexpr std::string_view kPaperBlock = "1C";
constexpr std::string_view kPaperEnd = "1D";
constexpr std::string_view kPaperLayout = "1E";
constexpr std::string_view kModelRecord = "1F";
constexpr std::string_view kModelBlock = "20";
constexpr std::string_view kModelEnd = "21";
constexpr std::string_view kModelLayout = "22";
constexpr std::string_view kStandardDimStyle = "27";
constexpr std::string_view kDimStyle = "28";
constexpr std::string_view kActiveVport = "29";

// The names every TEXT and DIMENSION refers to; the STYLE and DIMSTYLE tables write records under
// the same names.
constexpr std::string_view kStyleName = "STELVAR";
constexpr std::string_view kDimStyleName = "STELVAR";

// One group: the code right-aligned in three columns on its own line, then the value line; a
// four-digit code such as 1071 just widens the column and still fits the buffer.
void Put(std::string& out, int code, std::string_view value) {
    char head[8];
    std::snprintf(head, sizeof head, "%3d\n", code);
    out += head;
    out += value;
    out += '\n';
}
// Numbers go through DxfNumber, so a NaN or infinity anywhere stops the whole output with an
// exception.
void Put(std::string& out, int code, double value) { Put(out, code, DxfNumber(value)); }
void PutInt(std::string& out, int code, long value) { Put(out, code, std::to_string(value)); }
// A 2-D point as X under code, Y under code + 10 and Z (always 0) under code + 20: code 10 gives
// groups 10, 20, 30.
void PutPoint(std::string& out, int code, Vec p) {
    Put(out, code, p.X);
    Put(out, code + 10, p.Y);
    Put(out, code + 20, 0.0);
}

// A text as one line of the file: a line break would end the value early, so none stays;
// other control characters (a tab or vertical tab pasted into the 件名) are dropped.
std::string OneLine(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // A CR LF pair becomes two spaces; bytes from 0x80 up, such as the multi-byte characters
        // of a Japanese title, are kept as they are.
        if (c == '\n' || c == '\r')
            out += ' ';
        else if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f)
            out += c;
    }
    return out;
}

// Opens a symbol table owned by handle 0; count must equal the records the caller writes before
// the matching ENDTAB, and each caller keeps it in step by hand.
void TableHead(std::string& out, std::string_view name, std::string_view handle, int count) {
    Put(out, 0, "TABLE");
    Put(out, 2, name);
    Put(out, 5, handle);
    Put(out, 330, "0");
    Put(out, 100, "AcDbSymbolTable");
    PutInt(out, 70, count);
}

// The common start of a table record; handleCode stays 5 except for DIMSTYLE records, which carry
// their handle under 105.
void RecordHead(std::string& out, std::string_view type, std::string_view handle, std::string_view table,
                std::string_view subclass, int handleCode = 5) {
    Put(out, 0, type);
    Put(out, handleCode, handle);
    Put(out, 330, table);
    Put(out, 100, "AcDbSymbolTableRecord");
    Put(out, 100, subclass);
}

Vec Add(Vec a, Vec b) { return {a.X + b.X, a.Y + b.Y}; }
Vec Sub(Vec a, Vec b) { return {a.X - b.X, a.Y - b.Y}; }
Vec Mul(Vec a, double k) { return {a.X * k, a.Y * k}; }
double Dot(Vec a, Vec b) { return a.X * b.X + a.Y * b.Y; }

}  // namespace

// Fixed-point with ten decimals and trailing zeros dropped: 3.0 gives "3.0000000000" and then "3";
// -1e-12 gives "-0.0000000000", trims to "-0" and is written "0". Values differing only past the
// tenth decimal come out the same.
std::string DxfNumber(double v) {
    if (!std::isfinite(v)) throw std::runtime_error("DXF: a coordinate is not a finite number");
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.10f", v);
    std::string s = buffer;
    if (s.find('.') != std::string::npos) {
        while (!s.empty() && s.back() == '0') s.pop_back();
        if (!s.empty() && s.back() == '.') s.pop_back();
    }
    if (s == "-0") s = "0";
    return s;
}

// textFont becomes each text style's font file (group 3), fontFamily the TrueType family in the
// styles' extended data.
DxfDocument::DxfDocument(std::string textFont, std::string fontFamily)
    : font_(std::move(textFont)), family_(std::move(fontFamily)) {}

// Each call uses up one handle, upper-case hex, so entities and dimension blocks are numbered in
// the order they are drawn.
std::string DxfDocument::NextHandle() {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%lX", next_++);
    return buffer;
}

// Only stored here; their records and handles are produced by Bytes.
void DxfDocument::AddLineType(LineType type) { lineTypes_.push_back(std::move(type)); }
void DxfDocument::AddLayer(Layer layer) { layers_.push_back(std::move(layer)); }

// LinearDimension reads these as it draws each dimension, while Bytes writes the values current at
// output into the header and DIMSTYLE table, so setting them before the first dimension keeps the
// two in step.
void DxfDocument::SetDimensionStyle(double textHeight, double arrowSize, double scale) {
    dimText_ = textHeight;
    dimArrow_ = arrowSize;
    dimScale_ = scale;
}

// Read only by Bytes: header extents and limits, the active viewport's centre and height, and the
// model layout's limits.
void DxfDocument::SetExtents(Vec min, Vec max) {
    min_ = min;
    max_ = max;
}

// An empty handle takes a fresh one from the counter; owner is the block record the entity belongs
// to, model space or a dimension's own block.
void DxfDocument::EntityHead(std::string& out, std::string_view type, std::string_view owner, std::string_view layer,
                             std::string_view subclass, std::string_view handle) {
    Put(out, 0, type);
    Put(out, 5, handle.empty() ? NextHandle() : std::string(handle));
    Put(out, 330, owner);
    Put(out, 100, "AcDbEntity");
    Put(out, 8, layer);
    Put(out, 100, subclass);
}

// Written by hand rather than through EntityHead because the line-type group 6 has to sit between
// the layer and the AcDbLine marker; an empty lineType leaves the layer's line type in force.
void DxfDocument::Line(std::string_view layer, Vec a, Vec b, std::string_view lineType) {
    Put(entities_, 0, "LINE");
    Put(entities_, 5, NextHandle());
    Put(entities_, 330, kModelRecord);
    Put(entities_, 100, "AcDbEntity");
    Put(entities_, 8, layer);
    if (!lineType.empty()) Put(entities_, 6, lineType);
    Put(entities_, 100, "AcDbLine");
    PutPoint(entities_, 10, a);
    PutPoint(entities_, 11, b);
}

// Lightweight polyline: vertex count, closed flag, constant width 0, then one 10/20 pair per point
// without Z; an empty vector still writes an entity with count 0.
void DxfDocument::Polyline(std::string_view layer, const std::vector<Vec>& points, bool closed) {
    EntityHead(entities_, "LWPOLYLINE", kModelRecord, layer, "AcDbPolyline");
    PutInt(entities_, 90, static_cast<long>(points.size()));
    PutInt(entities_, 70, closed ? 1 : 0);
    Put(entities_, 43, 0.0);
    for (const Vec& p : points) {
        Put(entities_, 10, p.X);
        Put(entities_, 20, p.Y);
    }
}

namespace {

// Shared by free texts and the texts inside dimension blocks. The justification is written only
// when it is not left/baseline: then the alignment point 11 repeats the insertion point, and the
// vertical code 73 follows the second AcDbText marker. Centre with Bottom gives 72 = 1 and 73 = 1.
void TextEntity(std::string& out, Vec at, double height, std::string_view text, Align align, VAlign valign,
                double angle, double widthFactor = 1) {
    PutPoint(out, 10, at);
    Put(out, 40, height);
    Put(out, 1, OneLine(text));
    // Rotation and width factor are left out at their defaults 0 and 1.
    if (angle != 0) Put(out, 50, angle);
    if (widthFactor != 1) Put(out, 41, widthFactor);
    Put(out, 7, kStyleName);
    // An alignment that is neither Left nor Centre is written as 2, a VAlign that is none of the
    // three listed as 3.
    const int h = align == Align::Left ? 0 : align == Align::Centre ? 1 : 2;
    const int v = valign == VAlign::Baseline ? 0 : valign == VAlign::Bottom ? 1 : valign == VAlign::Middle ? 2 : 3;
    if (h != 0) PutInt(out, 72, h);
    if (h != 0 || v != 0) PutPoint(out, 11, at);
    Put(out, 100, "AcDbText");
    if (v != 0) PutInt(out, 73, v);
}

}  // namespace

// EntityHead writes the first AcDbText marker and TextEntity the second, which a TEXT entity
// carries before its vertical alignment.
void DxfDocument::Text(std::string_view layer, Vec at, double height, std::string_view text, Align align,
                       VAlign valign, double angleDegrees, double widthFactor) {
    EntityHead(entities_, "TEXT", kModelRecord, layer, "AcDbText");
    TextEntity(entities_, at, height, text, align, valign, angleDegrees, widthFactor);
}

// Draws a rotated linear dimension as an anonymous block plus the DIMENSION naming it, and returns
// the measured length. p1 and p2 are projected onto the line through linePoint along the angle:
// angle 0, p1 (0,0), p2 (2000,500) and linePoint (0,-300) give d1 (0,-300), d2 (2000,-300) and
// 2000.
double DxfDocument::LinearDimension(std::string_view layer, Vec p1, Vec p2, Vec linePoint, double angleDegrees,
                                    std::string_view text, bool textBefore) {
    const double a = angleDegrees * std::numbers::pi / 180.0;
    const Vec u{std::cos(a), std::sin(a)};
    const Vec n{-u.Y, u.X};
    const Vec d1 = Add(linePoint, Mul(u, Dot(Sub(p1, linePoint), u)));
    const Vec d2 = Add(linePoint, Mul(u, Dot(Sub(p2, linePoint), u)));
    // Only the distance along the line counts, so the order of p1 and p2 does not change it.
    const double measured = std::fabs(Dot(Sub(p2, p1), u));
    measurements_.push_back(measured);

    DimBlock block;
    // Names run *D1, *D2 and on in drawing order; the three handles are the block record, the
    // BLOCK and the ENDBLK.
    block.Name = "*D" + std::to_string(dimBlocks_.size() + 1);
    block.RecordHandle = NextHandle();
    block.BeginHandle = NextHandle();
    block.EndHandle = NextHandle();
    const std::string& owner = block.RecordHandle;
    const double s = dimScale_;
    // The same paper millimetres the DIMSTYLE table writes as DIMGAP, DIMEXE and DIMEXO, times the
    // scale.
    const double gap = 1.0 * s, overshoot = 2.0 * s, offset = 1.0 * s;
    std::string& b = block.Body;
    const auto line = [&](Vec from, Vec to) {
        EntityHead(b, "LINE", owner, "0", "AcDbLine");
        // The block's lines take the colour of the dimension's layer.
        PutPoint(b, 10, from);
        PutPoint(b, 11, to);
    };
    // The extension lines from a small gap off the outline to a little past the line.
    for (const auto& [p, d] : {std::pair{p1, d1}, std::pair{p2, d2}}) {
        const Vec along = Sub(d, p);
        const double len = std::hypot(along.X, along.Y);
        // An extension line no longer than the offset, a point on or beside the dimension line, is
        // left out, which also avoids dividing by a zero length.
        if (len > offset) {
            const Vec dir = Mul(along, 1.0 / len);
            line(Add(p, Mul(dir, offset)), Add(d, Mul(dir, overshoot)));
        }
    }
    line(d1, d2);
    // Filled arrows pointing at the extension lines.
    const Vec dir = measured > 0 ? Mul(Sub(d2, d1), 1.0 / std::hypot(d2.X - d1.X, d2.Y - d1.Y)) : u;
    const double arrow = dimArrow_ * s;
    // A filled triangle with its tip at the line end, its base one arrow length back along `back`
    // and arrow/6 to either side; SOLID takes four corners, so the last repeats the third.
    const auto head = [&](Vec tip, Vec back) {
        const Vec base = Add(tip, Mul(back, arrow));
        const Vec side = Mul(Vec{-back.Y, back.X}, arrow / 6.0);
        EntityHead(b, "SOLID", owner, "0", "AcDbTrace");
        PutPoint(b, 10, tip);
        PutPoint(b, 11, Add(base, side));
        PutPoint(b, 12, Sub(base, side));
        PutPoint(b, 13, Sub(base, side));
    };
    if (measured > 0) {
        // At d1 the base lies toward d2 and at d2 toward d1, so both tips point outward at the
        // extension lines.
        head(d1, dir);
        head(d2, Mul(dir, -1));
    }
    // The value above the line (left of a vertical one, reading upward); a value wider
    // than the space between the extension lines stands beyond one of them.
    // Millimetres, with the tenth a section of the wall line may have (2026.7).
    const std::string value = text.empty() ? DxfNumber(std::round(measured * 10) / 10) : std::string(text);
    // A rough width of 0.6 × height per byte: six characters at text height 2.5 and scale 50 are
    // 0.6 × 125 × 6 = 450 wide, so a dimension shorter than 495 puts the value width/2 + arrow +
    // gap beyond d1 or d2.
    const double h = dimText_ * s;
    const double width = 0.6 * h * static_cast<double>(value.size());
    Vec mid = Mul(Add(d1, d2), 0.5);
    if (measured < width * 1.1)
        mid = textBefore ? Sub(d1, Mul(dir, width / 2 + arrow + gap)) : Add(d2, Mul(dir, width / 2 + arrow + gap));
    Vec textAt = Add(mid, Mul(n, gap));
    // Text always reads from the bottom or from the right.
    double textAngle = std::fmod(angleDegrees + 360.0, 180.0);
    if (textAngle > 90.0 + 1e-9) textAngle -= 180.0;
    // A turned text reads the other way, so it moves to -n to stay on the reading side; the second
    // test keeps 360 from counting as turned. 180 gives 0 and the text goes to -n, above a line
    // running leftward.
    if (std::fabs(textAngle - angleDegrees) > 1e-9 && std::fabs(textAngle - angleDegrees + 360) > 1e-9)
        textAt = Sub(mid, Mul(n, gap));
    EntityHead(b, "TEXT", owner, "0", "AcDbText");
    TextEntity(b, textAt, h, value, Align::Centre, VAlign::Bottom, textAngle);
    dimBlocks_.push_back(block);

    // 10 is the line end at d2, 11 the text middle half a height off its baseline, 13 and 14 the
    // measured points; 70 = 32 is the rotated type with the flag for a block used by this
    // dimension only, and 71 = 5 the middle-centre attachment.
    EntityHead(entities_, "DIMENSION", kModelRecord, layer, "AcDbDimension");
    PutInt(entities_, 280, 0);
    Put(entities_, 2, block.Name);
    PutPoint(entities_, 10, d2);
    PutPoint(entities_, 11, Add(textAt, Mul(n, h / 2)));
    PutInt(entities_, 70, 32);
    PutInt(entities_, 71, 5);
    Put(entities_, 42, measured);
    // An empty group 1 lets readers show the measured value; a given text is written as the
    // override.
    Put(entities_, 1, text.empty() ? std::string() : OneLine(text));
    Put(entities_, 3, kDimStyleName);
    Put(entities_, 100, "AcDbAlignedDimension");
    PutPoint(entities_, 13, p1);
    PutPoint(entities_, 14, p2);
    Put(entities_, 50, angleDegrees);
    Put(entities_, 100, "AcDbRotatedDimension");
    return measured;
}

// Fewer than three boundary points write nothing. An empty pattern gives a SOLID fill (70 = 1,
// pattern type 1); otherwise a custom pattern (type 2) with each line's angle, base, offset and
// dashes written as given and patternScale under 41.
void DxfDocument::Hatch(std::string_view layer, const std::vector<Vec>& boundary, std::string_view patternName,
                        const std::vector<PatternLine>& pattern, double patternScale) {
    if (boundary.size() < 3) return;
    const bool solid = pattern.empty();
    std::string& e = entities_;
    EntityHead(e, "HATCH", kModelRecord, layer, "AcDbHatch");
    // Elevation 0 and extrusion (0,0,1): the hatch lies in the XY plane.
    PutPoint(e, 10, {0, 0});
    Put(e, 210, 0.0);
    Put(e, 220, 0.0);
    Put(e, 230, 1.0);
    Put(e, 2, solid ? std::string_view("SOLID") : patternName);
    PutInt(e, 70, solid ? 1 : 0);
    PutInt(e, 71, 0);
    PutInt(e, 91, 1);
    PutInt(e, 92, 3);  // an outer polyline path
    // One polyline path without bulges; 73 = 1 closes it, so the points need not repeat the first
    // one at the end.
    PutInt(e, 72, 0);
    PutInt(e, 73, 1);
    PutInt(e, 93, static_cast<long>(boundary.size()));
    for (const Vec& p : boundary) {
        Put(e, 10, p.X);
        Put(e, 20, p.Y);
    }
    // No associated source objects, and odd-parity style 0.
    PutInt(e, 97, 0);
    PutInt(e, 75, 0);
    PutInt(e, 76, solid ? 1 : 2);
    if (!solid) {
        Put(e, 52, 0.0);
        Put(e, 41, patternScale);
        PutInt(e, 77, 0);
        PutInt(e, 78, static_cast<long>(pattern.size()));
        for (const PatternLine& l : pattern) {
            Put(e, 53, l.Angle);
            Put(e, 43, l.Base.X);
            Put(e, 44, l.Base.Y);
            Put(e, 45, l.Offset.X);
            Put(e, 46, l.Offset.Y);
            PutInt(e, 79, static_cast<long>(l.Dashes.size()));
            for (double d : l.Dashes) Put(e, 49, d);
        }
    }
    PutInt(e, 98, 0);
}

// Writes HEADER, an empty CLASSES, TABLES, BLOCKS, ENTITIES and OBJECTS, then EOF. The document is
// left unchanged, so two calls give the same bytes.
std::string DxfDocument::Bytes() const {
    std::string out;
    out.reserve(entities_.size() + 64 * 1024);
    // The seed must exceed every handle in the file: next_ plus one per line type and layer covers
    // those given out below, and 0x100 more leaves room. next_ 0x140 with two line types and three
    // layers gives 0x245.
    const std::string seed = [&] {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%lX", next_ + 0x100 + lineTypes_.size() + layers_.size());
        return std::string(buffer);
    }();
    // Line types and layers get their handles here, after everything drawn.
    unsigned long tableHandle = next_;
    const auto handle = [&] {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%lX", tableHandle++);
        return std::string(buffer);
    };

    // HEADER
    Put(out, 0, "SECTION");
    Put(out, 2, "HEADER");
    const auto var = [&](std::string_view name) { Put(out, 9, name); };
    var("$ACADVER");
    Put(out, 1, "AC1024");
    // Tells readers the text bytes are code page 932 (Shift-JIS).
    var("$DWGCODEPAGE");
    Put(out, 3, "ANSI_932");
    var("$INSBASE");
    PutPoint(out, 10, {0, 0});
    var("$EXTMIN");
    PutPoint(out, 10, min_);
    var("$EXTMAX");
    PutPoint(out, 10, max_);
    var("$LIMMIN");
    Put(out, 10, min_.X);
    Put(out, 20, min_.Y);
    var("$LIMMAX");
    Put(out, 10, max_.X);
    Put(out, 20, max_.Y);
    // Line-type scale follows the dimension scale, so dashes grow with the drawing scale like the
    // dimensions do.
    var("$LTSCALE");
    Put(out, 40, dimScale_);
    var("$CLAYER");
    Put(out, 8, "0");
    var("$TEXTSTYLE");
    Put(out, 7, kStyleName);
    var("$DIMSTYLE");
    Put(out, 2, kDimStyleName);
    var("$DIMSCALE");
    Put(out, 40, dimScale_);
    var("$INSUNITS");
    PutInt(out, 70, 4);  // millimetres
    var("$MEASUREMENT");
    PutInt(out, 70, 1);  // metric
    var("$LUNITS");
    PutInt(out, 70, 2);
    var("$HANDSEED");
    Put(out, 5, seed);
    Put(out, 0, "ENDSEC");

    Put(out, 0, "SECTION");
    Put(out, 2, "CLASSES");
    Put(out, 0, "ENDSEC");

    // TABLES
    Put(out, 0, "SECTION");
    Put(out, 2, "TABLES");

    // The view is centred on the extents with a height 5% above theirs and their width-to-height
    // ratio, the height floored at 1e-9 for flat extents: 0..4000 × 0..3000 give centre
    // (2000,1500), height 3150, ratio 1.333.
    TableHead(out, "VPORT", kVportTable, 1);
    RecordHead(out, "VPORT", kActiveVport, kVportTable, "AcDbViewportTableRecord");
    Put(out, 2, "*Active");
    PutInt(out, 70, 0);
    Put(out, 10, 0.0);
    Put(out, 20, 0.0);
    Put(out, 11, 1.0);
    Put(out, 21, 1.0);
    Put(out, 12, (min_.X + max_.X) / 2);
    Put(out, 22, (min_.Y + max_.Y) / 2);
    Put(out, 13, 0.0);
    Put(out, 23, 0.0);
    Put(out, 14, 10.0);
    Put(out, 24, 10.0);
    Put(out, 15, 10.0);
    Put(out, 25, 10.0);
    PutPoint(out, 16, {0, 0});
    Put(out, 36, 1.0);
    PutPoint(out, 17, {0, 0});
    Put(out, 40, (max_.Y - min_.Y) * 1.05);
    Put(out, 41, (max_.X - min_.X) / std::max(1e-9, max_.Y - min_.Y));
    Put(out, 42, 50.0);
    Put(out, 43, 0.0);
    Put(out, 44, 0.0);
    Put(out, 50, 0.0);
    Put(out, 51, 0.0);
    PutInt(out, 71, 0);
    PutInt(out, 72, 1000);
    PutInt(out, 73, 1);
    PutInt(out, 74, 3);
    PutInt(out, 75, 0);
    PutInt(out, 76, 0);
    PutInt(out, 77, 0);
    PutInt(out, 78, 0);
    PutInt(out, 281, 0);
    PutInt(out, 65, 1);
    Put(out, 0, "ENDTAB");

    // ByBlock, ByLayer and Continuous come first under fixed handles, then each added type with
    // the next table handle; the count 3 + size must match the records written.
    TableHead(out, "LTYPE", kLineTypeTable, static_cast<int>(3 + lineTypes_.size()));
    const auto ltype = [&](std::string_view h, std::string_view name, std::string_view description,
                           const std::vector<double>& pattern) {
        RecordHead(out, "LTYPE", h, kLineTypeTable, "AcDbLinetypeTableRecord");
        Put(out, 2, name);
        PutInt(out, 70, 0);
        Put(out, 3, description);
        // 72 = 65 is the 'A' alignment every line type carries.
        PutInt(out, 72, 65);
        PutInt(out, 73, static_cast<long>(pattern.size()));
        // Group 40 is the pattern length, the sum of the absolute dash values: {10, -5} gives 15;
        // each element gets 74 = 0, a plain dash with no shape or text.
        double total = 0;
        for (double d : pattern) total += std::fabs(d);
        Put(out, 40, total);
        for (double d : pattern) {
            Put(out, 49, d);
            PutInt(out, 74, 0);
        }
    };
    ltype(kByBlock, "ByBlock", "", {});
    ltype(kByLayer, "ByLayer", "", {});
    ltype(kContinuous, "Continuous", "Solid line", {});
    for (const LineType& t : lineTypes_) ltype(handle(), t.Name, t.Description, t.Pattern);
    Put(out, 0, "ENDTAB");

    // Layer 0 comes first (colour 7, Continuous, default weight -3), then the added layers in the
    // order added.
    TableHead(out, "LAYER", kLayerTable, static_cast<int>(1 + layers_.size()));
    const auto layer = [&](std::string_view h, const Layer& l) {
        RecordHead(out, "LAYER", h, kLayerTable, "AcDbLayerTableRecord");
        Put(out, 2, l.Name);
        PutInt(out, 70, 0);
        PutInt(out, 62, l.Colour);
        // Only the exact name CONTINUOUS is rewritten, to the record name written above; any other
        // name goes out as given and must name a line type in the table.
        Put(out, 6, l.LineType == "CONTINUOUS" ? std::string("Continuous") : l.LineType);
        if (l.Name == "Defpoints") PutInt(out, 290, 0);  // not plotted
        PutInt(out, 370, l.LineWeight);
        // Every layer names the Normal plot-style placeholder written in OBJECTS.
        Put(out, 390, kPlotStyleNormal);
    };
    layer(kLayer0, Layer{"0", 7, "CONTINUOUS", -3});
    for (const Layer& l : layers_) layer(handle(), l);
    Put(out, 0, "ENDTAB");

    // Both styles use the same font; 40 = 0 means no fixed height, so each TEXT's own height
    // applies, and 42 is only the last height used.
    TableHead(out, "STYLE", kStyleTable, 2);
    const auto style = [&](std::string_view h, std::string_view name, std::string_view font, bool family) {
        RecordHead(out, "STYLE", h, kStyleTable, "AcDbTextStyleTableRecord");
        Put(out, 2, name);
        PutInt(out, 70, 0);
        Put(out, 40, 0.0);
        Put(out, 41, 1.0);
        Put(out, 50, 0.0);
        PutInt(out, 71, 0);
        Put(out, 42, 2.5);
        Put(out, 3, font);
        Put(out, 4, "");
        if (family) {
            // The TrueType family a reader looks the font up by.
            Put(out, 1001, "ACAD");
            Put(out, 1000, family_);
            PutInt(out, 1071, 0x22);  // regular weight, code page of the family
        }
    };
    style(kStandardStyle, "Standard", font_, true);
    style(kTextStyle, kStyleName, font_, true);
    Put(out, 0, "ENDTAB");

    // Present but empty.
    TableHead(out, "VIEW", kViewTable, 0);
    Put(out, 0, "ENDTAB");
    TableHead(out, "UCS", kUcsTable, 0);
    Put(out, 0, "ENDTAB");

    TableHead(out, "APPID", kAppIdTable, 1);
    RecordHead(out, "APPID", kAppIdAcad, kAppIdTable, "AcDbRegAppTableRecord");
    Put(out, 2, "ACAD");
    PutInt(out, 70, 0);
    Put(out, 0, "ENDTAB");

    // Written by hand because this table carries its own AcDbDimStyleTable marker and group 71
    // after the common head.
    Put(out, 0, "TABLE");
    Put(out, 2, "DIMSTYLE");
    Put(out, 5, kDimStyleTable);
    Put(out, 330, "0");
    Put(out, 100, "AcDbSymbolTable");
    PutInt(out, 70, 2);
    Put(out, 100, "AcDbDimStyleTable");
    PutInt(out, 71, 0);
    const auto dimstyle = [&](std::string_view h, std::string_view name, double scale) {
        RecordHead(out, "DIMSTYLE", h, kDimStyleTable, "AcDbDimStyleTableRecord", 105);
        Put(out, 2, name);
        PutInt(out, 70, 0);
        Put(out, 40, scale);      // DIMSCALE
        Put(out, 41, dimArrow_);  // DIMASZ
        Put(out, 42, 1.0);        // DIMEXO
        Put(out, 44, 2.0);        // DIMEXE
        Put(out, 140, dimText_);  // DIMTXT
        Put(out, 147, 1.0);       // DIMGAP
        PutInt(out, 77, 1);       // DIMTAD: above the line
        PutInt(out, 73, 0);       // DIMTIH
        PutInt(out, 74, 0);       // DIMTOH
        PutInt(out, 271, 0);      // DIMDEC
        Put(out, 340, kTextStyle);  // DIMTXSTY
    };
    dimstyle(kStandardDimStyle, "Standard", 1.0);
    // The program's style takes dimScale_ while Standard keeps 1; both share the arrow size and
    // text height current at output.
    dimstyle(kDimStyle, kDimStyleName, dimScale_);
    Put(out, 0, "ENDTAB");

    // Model and paper records, then one per dimension block under the handle LinearDimension took;
    // that handle also owns the block's entities, and dimension blocks name no layout.
    TableHead(out, "BLOCK_RECORD", kBlockRecordTable, static_cast<int>(2 + dimBlocks_.size()));
    const auto record = [&](std::string_view h, std::string_view name, std::string_view layout) {
        RecordHead(out, "BLOCK_RECORD", h, kBlockRecordTable, "AcDbBlockTableRecord");
        Put(out, 2, name);
        Put(out, 340, layout);
        PutInt(out, 70, 4);  // millimetres
        PutInt(out, 280, 1);
        PutInt(out, 281, 0);
    };
    record(kModelRecord, "*Model_Space", kModelLayout);
    record(kPaperRecord, "*Paper_Space", kPaperLayout);
    for (const DimBlock& d : dimBlocks_) record(d.RecordHandle, d.Name, "0");
    Put(out, 0, "ENDTAB");
    Put(out, 0, "ENDSEC");

    // BLOCKS
    Put(out, 0, "SECTION");
    Put(out, 2, "BLOCKS");
    // Flags 1 marks the anonymous dimension blocks; paper adds 67 = 1 to both BLOCK and ENDBLK.
    // The body goes in as written, between the two.
    const auto block = [&](std::string_view begin, std::string_view end, std::string_view owner,
                           std::string_view name, int flags, bool paper, const std::string& body) {
        Put(out, 0, "BLOCK");
        Put(out, 5, begin);
        Put(out, 330, owner);
        Put(out, 100, "AcDbEntity");
        if (paper) PutInt(out, 67, 1);
        Put(out, 8, "0");
        Put(out, 100, "AcDbBlockBegin");
        Put(out, 2, name);
        PutInt(out, 70, flags);
        PutPoint(out, 10, {0, 0});
        Put(out, 3, name);
        Put(out, 1, "");
        out += body;
        Put(out, 0, "ENDBLK");
        Put(out, 5, end);
        Put(out, 330, owner);
        Put(out, 100, "AcDbEntity");
        if (paper) PutInt(out, 67, 1);
        Put(out, 8, "0");
        Put(out, 100, "AcDbBlockEnd");
    };
    block(kModelBlock, kModelEnd, kModelRecord, "*Model_Space", 0, false, {});
    block(kPaperBlock, kPaperEnd, kPaperRecord, "*Paper_Space", 0, true, {});
    for (const DimBlock& d : dimBlocks_) block(d.BeginHandle, d.EndHandle, d.RecordHandle, d.Name, 1, false, d.Body);
    Put(out, 0, "ENDSEC");

    Put(out, 0, "SECTION");
    Put(out, 2, "ENTITIES");
    // All model-space entities, in drawing order.
    out += entities_;
    Put(out, 0, "ENDSEC");

    // OBJECTS: the root dictionary, the groups (none) and the two layouts.
    Put(out, 0, "SECTION");
    Put(out, 2, "OBJECTS");
    // Lists the four dictionaries written after it by their fixed handles.
    Put(out, 0, "DICTIONARY");
    Put(out, 5, kRootDictionary);
    Put(out, 330, "0");
    Put(out, 100, "AcDbDictionary");
    PutInt(out, 281, 1);
    Put(out, 3, "ACAD_GROUP");
    Put(out, 350, kGroupDictionary);
    Put(out, 3, "ACAD_LAYOUT");
    Put(out, 350, kLayoutDictionary);
    Put(out, 3, "ACAD_MLINESTYLE");
    Put(out, 350, kMlineDictionary);
    Put(out, 3, "ACAD_PLOTSTYLENAME");
    Put(out, 350, kPlotStyleDictionary);
    // Each sub-dictionary names the root as reactor and owner; its entries follow as 3/350 pairs
    // right after the call, and the group dictionary gets none.
    const auto dictionary = [&](std::string_view h) {
        Put(out, 0, "DICTIONARY");
        Put(out, 5, h);
        Put(out, 102, "{ACAD_REACTORS");
        Put(out, 330, kRootDictionary);
        Put(out, 102, "}");
        Put(out, 330, kRootDictionary);
        Put(out, 100, "AcDbDictionary");
        PutInt(out, 281, 1);
    };
    dictionary(kGroupDictionary);
    dictionary(kLayoutDictionary);
    // Each entry points at a LAYOUT object written at the end.
    Put(out, 3, "Layout1");
    Put(out, 350, kPaperLayout);
    Put(out, 3, "Model");
    Put(out, 350, kModelLayout);
    // What the programs of this version expect of every drawing: the plot style "Normal"
    // the layers name, and the multiline style "Standard".
    dictionary(kMlineDictionary);
    Put(out, 3, "Standard");
    Put(out, 350, kMlineStandard);
    Put(out, 0, "MLINESTYLE");
    Put(out, 5, kMlineStandard);
    Put(out, 102, "{ACAD_REACTORS");
    Put(out, 330, kMlineDictionary);
    Put(out, 102, "}");
    Put(out, 330, kMlineDictionary);
    Put(out, 100, "AcDbMlineStyle");
    Put(out, 2, "Standard");
    PutInt(out, 70, 0);
    Put(out, 3, "");
    PutInt(out, 62, 256);
    Put(out, 51, 90.0);
    Put(out, 52, 90.0);
    PutInt(out, 71, 2);
    // Two elements half a unit either side of the centre, in ByLayer colour and line type.
    for (double offset : {0.5, -0.5}) {
        Put(out, 49, offset);
        PutInt(out, 62, 256);
        Put(out, 6, "BYLAYER");
    }
    // One entry, Normal, which is also the default (340) and is written as a placeholder object.
    Put(out, 0, "ACDBDICTIONARYWDFLT");
    Put(out, 5, kPlotStyleDictionary);
    Put(out, 102, "{ACAD_REACTORS");
    Put(out, 330, kRootDictionary);
    Put(out, 102, "}");
    Put(out, 330, kRootDictionary);
    Put(out, 100, "AcDbDictionary");
    PutInt(out, 281, 1);
    Put(out, 3, "Normal");
    Put(out, 350, kPlotStyleNormal);
    Put(out, 100, "AcDbDictionaryWithDefault");
    Put(out, 340, kPlotStyleNormal);
    Put(out, 0, "ACDBPLACEHOLDER");
    Put(out, 5, kPlotStyleNormal);
    Put(out, 102, "{ACAD_REACTORS");
    Put(out, 330, kPlotStyleDictionary);
    Put(out, 102, "}");
    Put(out, 330, kPlotStyleDictionary);
    // Both layouts are set for A3 paper, 420 × 297 mm; the model layout's limits are the drawing
    // extents, the paper layout's the sheet. order is the tab position and owner the block record
    // the layout belongs to.
    const auto layout = [&](std::string_view h, std::string_view name, int order, std::string_view owner, bool model) {
        Put(out, 0, "LAYOUT");
        Put(out, 5, h);
        Put(out, 102, "{ACAD_REACTORS");
        Put(out, 330, kLayoutDictionary);
        Put(out, 102, "}");
        Put(out, 330, kLayoutDictionary);
        Put(out, 100, "AcDbPlotSettings");
        Put(out, 1, "");
        Put(out, 4, "ISO_A3_(420.00_x_297.00_MM)");
        Put(out, 6, "");
        for (int code = 40; code <= 49; ++code) Put(out, code, code == 42 ? 420.0 : code == 43 ? 297.0 : 0.0);
        Put(out, 140, 0.0);
        Put(out, 141, 0.0);
        Put(out, 142, 1.0);
        Put(out, 143, 1.0);
        PutInt(out, 70, model ? 1712 : 688);
        PutInt(out, 72, 1);  // millimetres
        PutInt(out, 73, 0);
        PutInt(out, 74, 5);
        Put(out, 7, "");
        PutInt(out, 75, 16);
        Put(out, 147, 1.0);
        PutInt(out, 76, 0);
        PutInt(out, 77, 2);
        PutInt(out, 78, 300);
        Put(out, 148, 0.0);
        Put(out, 149, 0.0);
        Put(out, 100, "AcDbLayout");
        Put(out, 1, name);
        PutInt(out, 70, 1);
        PutInt(out, 71, order);
        Put(out, 10, 0.0);
        Put(out, 20, 0.0);
        Put(out, 11, 420.0);
        Put(out, 21, 297.0);
        PutPoint(out, 12, {0, 0});
        PutPoint(out, 14, model ? min_ : Vec{0, 0});
        PutPoint(out, 15, model ? max_ : Vec{420, 297});
        Put(out, 146, 0.0);
        PutPoint(out, 13, {0, 0});
        PutPoint(out, 16, {1, 0});
        PutPoint(out, 17, {0, 1});
        PutInt(out, 76, 0);
        Put(out, 330, owner);
    };
    layout(kPaperLayout, "Layout1", 1, kPaperRecord, false);
    layout(kModelLayout, "Model", 0, kModelRecord, true);
    Put(out, 0, "ENDSEC");
    Put(out, 0, "EOF");
    return out;
}

}  // namespace stelvar::drawing
