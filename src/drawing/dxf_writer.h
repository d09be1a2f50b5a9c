#pragma once
// A small writer of DXF drawings (AutoCAD 2010 format, AC1024) of Stelvar's own: lines,
// light-weight polylines, single-line texts, linear dimensions with their anonymous
// blocks, and hatches, in model space. The file carries what a reader of that version
// expects of a drawing: the header, the symbol tables (viewport, line types, layers,
// text and dimension styles, application ids, block records), the blocks of model and
// paper space and of every dimension, the entities, and the objects (the root dictionary
// with the layouts), every one with its own handle and its owner's.
//
// Coordinates are model-space units (the sheet draws in millimetres at 1:1). Texts are
// the program's UTF-8 strings; the format of this version is UTF-8 throughout.

#include <string>
#include <string_view>
#include <vector>

namespace stelvar::drawing {

struct Vec {
    double X = 0;
    double Y = 0;
};

// A line type by its pattern: dash lengths in drawing units, positive drawn, negative
// a gap (empty: continuous).
struct LineType {
    std::string Name;
    std::string Description;
    std::vector<double> Pattern;
};

struct Layer {
    std::string Name;
    int Colour = 7;  // AutoCAD colour index
    std::string LineType = "CONTINUOUS";
    int LineWeight = -3;  // hundredths of a mm; -3 the default
};

// Where a text stands on its point.
enum class Align { Left, Centre, Right };
enum class VAlign { Baseline, Bottom, Middle, Top };

// A hatch pattern line: angle in degrees, a base point, the offset to the next line,
// and its dashes (empty: continuous).
struct PatternLine {
    double Angle = 0;
    Vec Base;
    Vec Offset;
    std::vector<double> Dashes;
};

class DxfDocument {
public:
    // `textFont` is the font file of the text style "STELVAR" every text uses and
    // `fontFamily` the family name a reader substitutes by.
    DxfDocument(std::string textFont, std::string fontFamily);

    void AddLineType(LineType type);
    void AddLayer(Layer layer);
    // The dimension style every dimension uses: text height, arrow size and the gaps in
    // sheet millimetres, multiplied by `scale` (DIMSCALE) in the drawing.
    void SetDimensionStyle(double textHeight, double arrowSize, double scale);
    // The drawing's extent (for the header and the first view).
    void SetExtents(Vec min, Vec max);

    void Line(std::string_view layer, Vec a, Vec b, std::string_view lineType = {});
    void Polyline(std::string_view layer, const std::vector<Vec>& points, bool closed);
    // `widthFactor` narrows the letters (group 41) where a text must fit a cell.
    void Text(std::string_view layer, Vec at, double height, std::string_view text, Align align = Align::Left,
              VAlign valign = VAlign::Baseline, double angleDegrees = 0, double widthFactor = 1);
    // A linear dimension measuring from p1 to p2 along `angleDegrees` (0 horizontal, 90
    // vertical), its dimension line through `linePoint`. The block drawn for it holds the
    // dimension line, the extension lines, two arrows and the measured value in mm
    // (or `text` when given); a value wider than the space between the extension lines
    // stands outside, beyond p2 or, with `textBefore`, beyond p1. Returns the measurement.
    double LinearDimension(std::string_view layer, Vec p1, Vec p2, Vec linePoint, double angleDegrees,
                           std::string_view text = {}, bool textBefore = false);
    // A hatch of one closed boundary; `pattern` empty fills solid.
    void Hatch(std::string_view layer, const std::vector<Vec>& boundary, std::string_view patternName,
               const std::vector<PatternLine>& pattern, double patternScale);

    // The whole file.
    std::string Bytes() const;

    // The dimension measurements written, in order (for the tests of the sheets).
    const std::vector<double>& Measurements() const { return measurements_; }

private:
    std::string NextHandle();
    void EntityHead(std::string& out, std::string_view type, std::string_view owner, std::string_view layer,
                    std::string_view subclass, std::string_view handle = {});

    std::string font_, family_;
    std::vector<LineType> lineTypes_;
    std::vector<Layer> layers_;
    double dimText_ = 2.5, dimArrow_ = 2.5, dimScale_ = 1;
    Vec min_{0, 0}, max_{420, 297};
    unsigned long next_ = 0x100;  // handles below are the fixed objects of the file
    std::string entities_;         // model-space entities
    struct DimBlock {
        std::string Name, RecordHandle, BeginHandle, EndHandle, Body;
    };
    std::vector<DimBlock> dimBlocks_;
    std::vector<double> measurements_;
};

// A number as the file takes it: up to 10 decimals, no trailing zeros, never "-0".
std::string DxfNumber(double v);

}  // namespace stelvar::drawing
