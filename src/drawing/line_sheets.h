#pragma once
// The structure drawings of a wall line: one sheet per height class (its standard
// section at its tallest station, the class's stations in the title) and the summary
// sheet 数量総括表 (the quantities of each class and of the whole line by the
// average-end-area method, and the longitudinal view: stations, heights, class bands,
// joints).

#include <filesystem>
#include <string>
#include <vector>

#include "drawing/wall_sheet.h"
#include "line/wall_line.h"

namespace stelvar::drawing {

struct NamedSheet {
    std::string FileName;
    std::string Bytes;
};

// Per class and for the line: the quantities in m3, m2, 本 and 箇所 (docs/drawing.md).
struct LineQuantities {
    double Length = 0;         // m of wall
    double Concrete = 0;       // m3 (the line's own: average end areas)
    double Formwork = 0;       // m2 (the line's own)
    double GravelArea = 0;     // m2
    double GravelVolume = 0;   // m3
    double Drains = 0;         // 本
    double Joints = 0;         // 箇所: length / spacing
};
struct LineQuantityTable {
    std::vector<LineQuantities> Classes;  // in the line's class order
    LineQuantities Total;
};
LineQuantityTable LineQuantitiesOf(const line::LineInput& input, const line::LineResult& result,
                                   const DrawingOptions& options);

// The sheets in order: the classes ("擁壁構造図_01_<class>.dxf"…), then
// "擁壁構造図_数量総括表.dxf". DrawingError when a class's section cannot be drawn.
std::vector<NamedSheet> LineSheets(const line::LineInput& input, const line::LineResult& result,
                                   const DrawingOptions& options);
// Every sheet written into `folder` (created when missing) through WriteFileReplacing.
// Returns the files written.
std::vector<std::filesystem::path> WriteLineSheets(const line::LineInput& input, const line::LineResult& result,
                                                   const DrawingOptions& options,
                                                   const std::filesystem::path& folder);

}  // namespace stelvar::drawing
