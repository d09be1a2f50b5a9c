#pragma once
// The report figures as SVG for the page: a Canvas the chart renderer draws on as it
// draws on the screen, a printed page or a Windows metafile, writing SVG elements.
// Texts are measured as the metafile measures them (half the font height per code page
// 932 byte), so a figure is laid out as its exported metafile is.

#include <string>

#include "report/canvas.h"

namespace stelvar::web {

class SvgCanvas final : public Canvas {
public:
    // `ids` starts the names of the figure's clip paths, unique on the page.
    SvgCanvas(double width, double height, std::string ids);

    void SetPen(const Pen& pen) override { pen_ = pen; }
    void Line(CanvasPoint from, CanvasPoint to) override;
    void Polyline(std::span<const CanvasPoint> points) override;
    void Rectangle(const CanvasRect& rect, std::optional<Colour> fill) override;
    void SetFont(const CanvasFont& font) override { font_ = font; }
    void Text(CanvasPoint at, std::string_view text, TextAlign align, TextBase base) override;
    double TextWidth(std::string_view text) const override;
    void SetClip(const CanvasRect& rect) override;
    void ResetClip() override;

    // The whole figure, an <svg> element.
    std::string Svg() const;

private:
    std::string Stroke() const;

    double width_;
    double height_;
    Pen pen_;
    CanvasFont font_;
    std::string ids_;
    std::string body_;
    bool clipped_ = false;
    int clips_ = 0;
};

}  // namespace stelvar::web
