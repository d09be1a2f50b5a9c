/*
 * Turns drawing calls into SVG markup appended to one body string, so a figure drawn through the
 * Canvas interface comes out as a single svg element. Pen and font are stored by their setters and
 * read as each shape or text is written, so they must be set before the calls they should affect.
 * A clip wraps later output in a group tied to a fresh clip path, and Svg closes any group still
 * open. Every coordinate and size passes through Number, which keeps two decimals and drops
 * trailing zeros.
 */
#include "svg_canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "text/cp932.h"
#include "text/safe_text.h"

namespace stelvar::web {
namespace {

std::string Number(double v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", v);
    std::string s(buffer);
    // "12.50" → "12.5", "12.00" → "12": shorter figures.
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    // "-0.001" prints as "-0.00", is trimmed to "-0", and is returned as "0".
    return s == "-0" ? "0" : s;
}

// A colour as CSS: RGB with red in the low byte; the system colours as the desktop's
// default scheme shows them.
std::string Css(Colour c) {
    unsigned v = c.Value;
    // A top byte of 0xFF marks a system colour whose index sits in the low byte; any other value
    // is used as it stands.
    if ((v & 0xFF000000u) == 0xFF000000u) {
        switch (v & 0xFFu) {
        case 5: v = 0xFFFFFF; break;   // clWindow
        case 8: v = 0x000000; break;   // clWindowText
        default: v = 0xF0F0F0; break;  // clBtnFace and the other faces
        }
    }
    char buffer[8];
    // Red is taken from the low byte, so 0x0000FF becomes "#ff0000".
    std::snprintf(buffer, sizeof buffer, "#%02x%02x%02x", v & 0xFFu, (v >> 8) & 0xFFu, (v >> 16) & 0xFFu);
    return buffer;
}

// A text as SVG character data: the characters XML forbids dropped, markup escaped.
std::string Escaped(std::string_view text) {
    std::string out;
    for (char c : XmlSafeText(text)) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        default: out += c;
        }
    }
    return out;
}

}  // namespace

SvgCanvas::SvgCanvas(double width, double height, std::string ids)
    : width_(width), height_(height), ids_(std::move(ids)) {}

std::string SvgCanvas::Stroke() const {
    if (pen_.Style == PenStyle::None) return " stroke=\"none\"";
    // A pen width below 1 is written as 1, so thin pens still draw a visible stroke.
    std::string s = " stroke=\"" + Css(pen_.PenColour) + "\" stroke-width=\"" + Number(std::max(1, pen_.Width)) + "\"";
    switch (pen_.Style) {
    case PenStyle::Dash: s += " stroke-dasharray=\"6 3\""; break;
    case PenStyle::Dot: s += " stroke-dasharray=\"1 2\""; break;
    case PenStyle::DashDot: s += " stroke-dasharray=\"6 2 1 2\""; break;
    default: break;
    }
    return s;
}

void SvgCanvas::Line(CanvasPoint from, CanvasPoint to) {
    if (pen_.Style == PenStyle::None) return;
    body_ += "<line x1=\"" + Number(from.X) + "\" y1=\"" + Number(from.Y) + "\" x2=\"" + Number(to.X) + "\" y2=\"" +
             Number(to.Y) + "\"" + Stroke() + "/>";
}

void SvgCanvas::Polyline(std::span<const CanvasPoint> points) {
    // With fewer than two points, or with no pen, nothing is written.
    if (points.size() < 2 || pen_.Style == PenStyle::None) return;
    body_ += "<polyline fill=\"none\" points=\"";
    for (const CanvasPoint& p : points) body_ += Number(p.X) + "," + Number(p.Y) + " ";
    body_ += "\"" + Stroke() + "/>";
}

void SvgCanvas::Rectangle(const CanvasRect& rect, std::optional<Colour> fill) {
    // min and abs normalise a rectangle given with swapped corners: Left 50 and Right 10 give x 10
    // and width 40.
    body_ += "<rect x=\"" + Number(std::min(rect.Left, rect.Right)) + "\" y=\"" + Number(std::min(rect.Top, rect.Bottom)) +
             "\" width=\"" + Number(std::abs(rect.Width())) + "\" height=\"" + Number(std::abs(rect.Height())) +
             "\" fill=\"" + (fill ? Css(*fill) : std::string("none")) + "\"" + Stroke() + "/>";
}

void SvgCanvas::Text(CanvasPoint at, std::string_view text, TextAlign align, TextBase base) {
    const char* anchor = align == TextAlign::Left ? "start" : align == TextAlign::Centre ? "middle" : "end";
    const char* baseline = base == TextBase::Top ? "text-before-edge" : base == TextBase::Baseline ? "alphabetic" : "text-after-edge";
    body_ += "<text x=\"" + Number(at.X) + "\" y=\"" + Number(at.Y) + "\" font-size=\"" + Number(std::max(1, font_.Height)) +
             "\" fill=\"" + Css(font_.FontColour) + "\" text-anchor=\"" + anchor + "\" dominant-baseline=\"" + baseline + "\"";
    if (font_.Bold) body_ += " font-weight=\"bold\"";
    // The text turns about its own anchor point, with the angle's sign flipped for SVG's rotate.
    if (font_.Angle != 0)
        body_ += " transform=\"rotate(" + Number(-font_.Angle) + " " + Number(at.X) + " " + Number(at.Y) + ")\"";
    body_ += ">" + Escaped(text) + "</text>";
}

double SvgCanvas::TextWidth(std::string_view text) const {
    std::size_t bytes = text.size();
    try {
        bytes = Utf8ToCp932(text).size();
    } catch (const std::exception&) {
        // A text without a code page 932 form: measured by its UTF-8 bytes.
    }
    // "abc" in a font 12 high is 3 bytes, giving 3 * 12 / 2 = 18; a height below 1 counts as 1.
    return static_cast<double>(bytes) * std::max(1, font_.Height) / 2.0;
}

void SvgCanvas::SetClip(const CanvasRect& rect) {
    // Closing any open group first keeps clip groups from nesting, so a new clip replaces the old
    // one rather than intersecting it.
    ResetClip();
    // The counter rises with each clip, so ids stay distinct within one figure, and the prefix
    // keeps them apart from other figures' ids.
    const std::string id = ids_ + std::to_string(++clips_);
    body_ += "<clipPath id=\"" + id + "\"><rect x=\"" + Number(rect.Left) + "\" y=\"" + Number(rect.Top) + "\" width=\"" +
             Number(rect.Width()) + "\" height=\"" + Number(rect.Height()) + "\"/></clipPath><g clip-path=\"url(#" + id + ")\">";
    clipped_ = true;
}

void SvgCanvas::ResetClip() {
    if (!clipped_) return;
    body_ += "</g>";
    clipped_ = false;
}

std::string SvgCanvas::Svg() const {
    // A group left open by SetClip is closed only in the returned text, without changing the
    // canvas, so Svg can be called at any point and drawing can go on afterwards.
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + Number(width_) + " " + Number(height_) +
           "\" font-family=\"'MS PGothic','Noto Sans CJK JP',sans-serif\"><rect width=\"100%\" height=\"100%\" fill=\"#fff\"/>" +
           body_ + (clipped_ ? "</g>" : "") + "</svg>";
}

}  // namespace stelvar::web
