#pragma once
// The wall's structure drawing (擁壁構造図) as one DXF sheet: the section of the run drawn
// to scale from the run's own outline points, every width and height dimensioned, the
// foundation gravel, the grounds and the water level; the design conditions with the
// verdicts, the quantities per metre of wall, and the title block (docs/drawing.md).
//
// Model space is in millimetres at 1:1: the section is drawn at its true size, and the
// A3 sheet (frame, tables, title block, text heights) is drawn at the chosen scale's
// multiple, so that the sheet prints at that scale on A3.

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "drawing/dxf_writer.h"
#include "forms/dialogs.h"
#include "run/calculation.h"
#include "run/case_summary.h"
#include "run/standard_run.h"

namespace stelvar::drawing {

// A drawing that cannot be made (an option out of range, a section that does not fit
// the sheet at the chosen scale); the message says what in the engineer's words.
class DrawingError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline constexpr std::string_view kDrawingFileName = "擁壁構造図.dxf";

// The engineer's choices of the drawing; none of them is part of the design conditions.
struct DrawingOptions {
    int Scale = 50;                 // 1:Scale, one of 20, 30, 50, 100
    double GravelThickness = 200;   // 基礎材厚 (mm)
    double DrainArea = 3.0;         // 水抜きパイプ 1本当りの前面の面積 (m2)
    double JointSpacing = 10.0;     // 伸縮目地の間隔 (m)
    std::string Date;               // 日付 as printed; empty: today
};
// Throws DrawingError naming the option and its range.
void CheckDrawingOptions(const DrawingOptions& options);
// "2026年12月14日" of today (local time).
std::string TodayText();

// The section in millimetres, x from the toe's front edge, y up from the base's
// underside, from the run's outline points.
struct SectionGeometry {
    int WallType = 0;               // 0 gravity, 1 leaning
    std::vector<Vec> Body;          // closed outline, no point repeated
    double Toe = 0, FrontSlope = 0, Crest = 0, BackSlope = 0, Heel = 0, Base = 0;  // tT wF wC wB wK B
    double BaseThickness = 0, Stem = 0, Height = 0;                                 // hB hS H
    bool Key = false;
    double KeyAt = 0, KeyWidth = 0, KeyDepth = 0;  // kp kw kd
    double FrontGround = 0;         // Df
    int BackfillShape = 0;          // 1 flat, 2 slope, 3 embankment
    double SlopeN = 0;              // 1:n of the backfill slope
    double Embankment = 0;          // Hs (mm)
    std::vector<Vec> Backfill;      // the backfill surface from the crest's back edge on
    std::optional<double> Water;    // the water level above the underside (mm)
};
SectionGeometry GeometryOf(const TTeisu& t);

// The quantities per metre of wall (docs/drawing.md).
struct Quantities {
    double Concrete = 0;      // m3/m: the section's area
    double Formwork = 0;      // m2/m: front face, back face, both ends of the base slab
    double GravelArea = 0;    // m2/m: the gravel's width under the base
    double GravelVolume = 0;  // m3/m: its cross-section
    double FrontFace = 0;     // m2/m: the front face above the front ground
    double Drains = 0;        // 本/m: FrontFace / DrainArea
    double Joints = 0;        // 箇所/m: 1 / JointSpacing
    double JointArea = 0;     // m2 per joint: the section's area
};
Quantities QuantitiesOf(const SectionGeometry& g, const DrawingOptions& options);

struct DrawingCase {
    DesignCase Case = DesignCase::Ordinary;
    const RunOutcome* Outcome = nullptr;
};

struct WallSheetInput {
    std::string Title;                 // 件名
    std::string SheetName = "擁壁構造図";
    std::vector<DrawingCase> Cases;    // one run, a pair's two (ordinary first), or a standard's cases
    std::string KhText;                // 設計水平震度 as the conditions give it (seismic)
    DrawingOptions Options;
    // The verdicts when they come from elsewhere (a line's class: both cases of its
    // sizing run; a standard's cases, each named by its case, those only shown 参考);
    // empty: summarised from Cases.
    std::vector<SummaryRow> Rows;
    // Rows of the title block after 図面名 (a line's class: its stations).
    std::vector<std::pair<std::string, std::string>> TitleRows;
};

// The sheet of a standard's run: every case's verdicts on the one section (the cases as
// the run made them, `runs` beside `cases`), the rows as the standard summarises them,
// each seismic case's kh in the conditions ("0.16(レベル1地震時)"), the standard named in
// the title block. `stelvar-cli --standard --dxf` and the desktop's CAD図面出力 both draw it.
// The runs must outlive the sheet input.
WallSheetInput StandardWallSheet(const standards::Profile& profile, const std::vector<StandardCaseInputs>& cases,
                                 const std::vector<StandardCaseRun>& runs, std::string title,
                                 const DrawingOptions& options);

// The sheet as a document (for the tests) and as the file's bytes. DrawingError when
// the section does not fit the sheet at the scale, or an option is out of range.
DxfDocument WallSheet(const WallSheetInput& input);
std::string WallSheetBytes(const WallSheetInput& input);
// Written through WriteFileReplacing: a failed write leaves an existing file as it was.
void WriteWallSheet(const WallSheetInput& input, const std::filesystem::path& target);

inline constexpr std::string_view kDrawingQuestion =
    "CAD図面(DXF)を出力しますか。\r\r出力ファイル名は\r　擁壁構造図.dxf\rです。";
inline constexpr std::string_view kDrawingWritten = "擁壁構造図.dxfを作成しました";

// "CAD図面出力(DXF)...": asks kDrawingQuestion, on Yes draws and writes the sheet and
// says kDrawingWritten. Returns false when the answer was No (nothing written);
// DrawingError and FileError reach the caller with nothing replaced.
bool ExportDrawing(const WallSheetInput& input, Dialogs& dialogs, const std::filesystem::path& target);

// The sheet's frame, layers and styles, shared with the line's sheets.
struct SheetFrame {
    double S = 50;  // model mm per sheet mm
    Vec P(double x, double y) const { return {x * S, y * S}; }
};
DxfDocument NewSheetDocument(int scale);
// The A3 frame and the title block with its rows (label, value).
void DrawFrame(DxfDocument& doc, const SheetFrame& f, const std::vector<std::pair<std::string, std::string>>& title);
// A table of rows of cells at sheet position (x, top), columns of the given widths (sheet
// mm); the first row a heading when `heading`. The first row's texts are fitted as if
// `headingAllowance` times as high (their height unchanged): room for a CAD program's
// font whose full-width characters are wider than the fit's estimate.
void DrawTable(DxfDocument& doc, const SheetFrame& f, double x, double top, const std::vector<double>& widths,
               const std::vector<std::vector<std::string>>& rows, double rowHeight, std::string_view caption,
               double headingAllowance = 1.0);
std::string Fixed(double v, int decimals);
// A text fitted to a cell `width` sheet mm wide at `height` (docs/drawing.md).
struct FittedText {
    std::string Text;
    double WidthFactor = 1;
};
FittedText FitText(std::string_view text, double height, double width);

}  // namespace stelvar::drawing
