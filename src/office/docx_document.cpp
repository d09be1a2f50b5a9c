#include "office/docx_document.h"

#include <libxml/xmlwriter.h>
#include <zip.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <stdexcept>

#include "documents/figure_export.h"
#include "documents/file_io.h"
#include "documents/printed_report.h"
#include "text/cp932.h"
#include "text/safe_text.h"

namespace stelvar {
namespace {

// ---- XML parts --------------------------------------------------------------------------

// What the writer had to change in a text so that XML may hold it, said once per place.
class TextNotes {
public:
    // The text as XML may hold it. Bytes that are not UTF-8 (a file name from Japanese
    // Windows) are read as code page 932; controls XML forbids are dropped.
    std::string Safe(std::string_view text, std::string_view where) {
        std::string utf8;
        if (IsValidUtf8(text)) {
            utf8 = std::string(text);
        } else {
            bool read = false, unread = false;
            utf8 = ReadAsCp932(text, read, unread);
            if (read) Note(std::string(where) + "：UTF-8でない文字をShift-JISとして読み替えました");
            if (unread) Note(std::string(where) + "：読めない文字を「\uFFFD」に置き換えました");
        }
        bool changed = false;
        std::string safe = XmlSafeText(utf8, &changed);
        if (changed) Note(std::string(where) + "：XMLに書けない制御文字（" + Controls(utf8) + "）を除きました");
        return safe;
    }
    const std::vector<std::string>& Notes() const { return notes_; }

private:
    // A text that is UTF-8 but where a file name of code page 932 was put into it
    // ("件　名：" and the name): the UTF-8 characters as they are, every other byte read
    // as the start of a code page 932 character (two bytes after a lead byte), U+FFFD
    // where that is no character either.
    static std::string ReadAsCp932(std::string_view text, bool& read, bool& unread) {
        std::string out;
        for (std::size_t i = 0; i < text.size();) {
            const auto lead = static_cast<unsigned char>(text[i]);
            const std::size_t n = lead < 0x80 ? 1 : lead < 0xC2 ? 0 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : lead < 0xF5 ? 4 : 0;
            if (n > 0 && i + n <= text.size() && IsValidUtf8(text.substr(i, n))) {
                out.append(text.substr(i, n));
                i += n;
                continue;
            }
            const bool twoBytes = (lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC);
            const std::size_t m = twoBytes && i + 1 < text.size() ? 2 : 1;
            try {
                out += Cp932ToUtf8(text.substr(i, m));
                read = true;
            } catch (const std::exception&) {
                out += "\uFFFD";
                unread = true;
            }
            i += m;
        }
        return out;
    }
    void Note(std::string note) {
        if (std::find(notes_.begin(), notes_.end(), note) == notes_.end()) notes_.push_back(std::move(note));
    }
    // The forbidden characters of a UTF-8 text, as "U+0001, U+000B".
    static std::string Controls(const std::string& utf8) {
        std::string out;
        std::vector<unsigned> seen;
        for (std::size_t i = 0; i < utf8.size();) {
            const auto lead = static_cast<unsigned char>(utf8[i]);
            const std::size_t n = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
            unsigned cp = lead;
            if (n == 3)
                cp = ((lead & 0x0Fu) << 12) | ((static_cast<unsigned char>(utf8[i + 1]) & 0x3Fu) << 6) |
                     (static_cast<unsigned char>(utf8[i + 2]) & 0x3Fu);
            i += n;
            const bool forbidden = (n == 1 && cp < 0x20 && cp != 0x9 && cp != 0xA && cp != 0xD) ||
                                   (n == 3 && (cp == 0xFFFE || cp == 0xFFFF));
            if (!forbidden || std::find(seen.begin(), seen.end(), cp) != seen.end()) continue;
            seen.push_back(cp);
            char buf[16];
            std::snprintf(buf, sizeof buf, "U+%04X", cp);
            if (!out.empty()) out += ", ";
            out += buf;
        }
        return out;
    }
    std::vector<std::string> notes_;
};

// An XML part written with libxml2's text writer: names, attributes and texts are
// escaped by the library; every text and attribute value is first made one XML may hold
// (TextNotes, under the place the writer names with Where), for the library writes a
// control character as it is and the part is then not well-formed.
class Xml {
public:
    explicit Xml(TextNotes* notes = nullptr)
        : notes_(notes), buffer_(xmlBufferCreate()), writer_(xmlNewTextWriterMemory(buffer_, 0)) {
        if (buffer_ == nullptr || writer_ == nullptr) throw std::runtime_error("the XML writer could not be made");
        Check(xmlTextWriterStartDocument(writer_, nullptr, "UTF-8", "yes"));
    }
    Xml(const Xml&) = delete;
    Xml& operator=(const Xml&) = delete;
    ~Xml() {
        if (writer_ != nullptr) xmlFreeTextWriter(writer_);
        xmlBufferFree(buffer_);
    }

    // The place the texts written from now on belong to, named in the notes.
    void Where(std::string where) { where_ = std::move(where); }

    Xml& Open(const char* name) {
        Check(xmlTextWriterStartElement(writer_, Chars(name)));
        return *this;
    }
    Xml& Attr(const char* name, const std::string& value) {
        Check(xmlTextWriterWriteAttribute(writer_, Chars(name), Chars(Safe(value).c_str())));
        return *this;
    }
    Xml& Text(const std::string& text) {
        Check(xmlTextWriterWriteString(writer_, Chars(Safe(text).c_str())));
        return *this;
    }
    Xml& Close() {
        Check(xmlTextWriterEndElement(writer_));
        return *this;
    }
    // An element without content: <name a="v" …/>.
    Xml& Empty(const char* name, std::initializer_list<std::pair<const char*, std::string>> attrs = {}) {
        Open(name);
        for (const auto& [n, v] : attrs) Attr(n, v);
        return Close();
    }

    std::string Take() {
        Check(xmlTextWriterEndDocument(writer_));
        xmlFreeTextWriter(writer_);
        writer_ = nullptr;
        return std::string(reinterpret_cast<const char*>(xmlBufferContent(buffer_)),
                           static_cast<std::size_t>(xmlBufferLength(buffer_)));
    }

private:
    std::string Safe(const std::string& text) {
        return notes_ != nullptr ? notes_->Safe(text, where_) : XmlSafeText(text);
    }
    static const xmlChar* Chars(const char* s) { return reinterpret_cast<const xmlChar*>(s); }
    static void Check(int rc) {
        if (rc < 0) throw std::runtime_error("an XML part of the Word file could not be written");
    }

    TextNotes* notes_;
    std::string where_ = "本文";
    xmlBufferPtr buffer_;
    xmlTextWriterPtr writer_;
};

constexpr const char* kW = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
constexpr const char* kR = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
constexpr const char* kWp = "http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing";
constexpr const char* kA = "http://schemas.openxmlformats.org/drawingml/2006/main";
constexpr const char* kPic = "http://schemas.openxmlformats.org/drawingml/2006/picture";

// The report's fixed-pitch face: report lines are aligned with spaces on the assumption
// that a full-width character takes exactly two half-width cells. The faces the preview
// and the delivery PDF use; the font table names the system's faces as their
// alternates, fixed-pitch and of the Japanese character set, so that a word processor
// without the Noto faces takes the system's Gothic and Mincho.
constexpr const char* kReportFont = "Noto Sans Mono CJK JP";
constexpr const char* kReportFontAlt = "ＭＳ ゴシック";
constexpr const char* kBodyFont = "Noto Serif CJK JP";
// For the Western characters that are full-width in the report (Greek, symbols): a
// word processor that sets them with the Western face takes one whose forms of them are
// full-width, as in the JIS fonts; one that follows the runs' East Asian hint takes the
// report's face (or the system Gothic).
constexpr const char* kWideFont = "IPAGothic";
constexpr const char* kBodyFontAlt = "ＭＳ 明朝";

// A4 in twentieths of a point, margins of 15 mm.
constexpr int kPageWidthTwips = 11906;
constexpr int kPageHeightTwips = 16838;
constexpr int kMarginTwips = 850;
// A page pixel (96 per inch) in twips and in EMU.
constexpr double kTwipsPerPixel = 15.0;
constexpr long kEmuPerPixel = 9525;

struct Picture {
    std::string Id;    // relationship id
    std::string Name;  // media/figureN.wmf
    std::string Bytes;
};

// The text width between the margins.
constexpr int kTextWidthTwips = kPageWidthTwips - 2 * kMarginTwips;
// The report line's size (8.5 points, in half-points) for the page's 13-pixel face: the
// report's widest lines, about a hundred half-width cells, fit the width of an A4 page
// between 15 mm margins. A block set in another face height scales with it.
constexpr int kReportHalfPoints = 17;
constexpr int kReportFontHeight = 13;
// Word tables: the smallest size a table is set in to fit the text width, the cells'
// side margins and the room kept beside the widest text of a column.
constexpr int kSmallestTableHalfPoints = 12;
constexpr int kCellMarginTwips = 57;
constexpr int kColumnSlackTwips = 60;

// A half-width cell of the fixed-pitch face at `halfPoints`: half its em, in twips.
constexpr int CellTwips(int halfPoints) { return halfPoints * 5; }

// The number a printed page label or a contents reference gives ("5", "P10"); 0 for none.
int LabelNumber(std::string_view label) {
    if (!label.empty() && label.front() == 'P') label.remove_prefix(1);
    if (label.empty() || label.size() > 4) return 0;
    int n = 0;
    for (char c : label) {
        if (c < '0' || c > '9') return 0;
        n = n * 10 + (c - '0');
    }
    return n;
}

// A contents line's page reference: "Ⅰ.設計条件 … ・・・・P1" → the text up to and with the
// "P", and the number.
struct ContentsReference {
    std::string Before;
    int Number = 0;
};
std::optional<ContentsReference> ContentsReferenceOf(const std::string& line) {
    static constexpr std::string_view kDots = "・・・・P";
    const std::size_t at = line.rfind(kDots);
    if (at == std::string::npos) return std::nullopt;
    const std::size_t digits = at + kDots.size();
    const int n = LabelNumber(std::string_view(line).substr(digits));
    if (n == 0) return std::nullopt;
    return ContentsReference{line.substr(0, digits), n};
}

// The sections of the file: a page that carries a printed page number and one that does
// not (the contents, the pair's summary) lie in different sections, and each run of
// numbered pages restarts at its first page's printed number, so that the footer numbers
// a case's pages as the printed report does, and a page reference counts from there.
struct Section {
    bool Numbered = false;
    int Start = 0;  // the first page's number; 0: go on
};

class DocumentWriter {
public:
    DocumentWriter(const DeliveryDocument& document, const std::vector<DocxGroup>& groups, TextNotes& notes)
        : document_(document), groups_(groups), x_(&notes) {
        x_.Open("w:document").Attr("xmlns:w", kW).Attr("xmlns:r", kR).Attr("xmlns:wp", kWp).Attr("xmlns:a", kA)
            .Attr("xmlns:pic", kPic);
        x_.Open("w:body");
    }

    void Pages() {
        for (std::size_t i = 0; i < document_.Pages.size(); ++i) Page(static_cast<int>(i));
    }

    std::string Finish() {
        SectionProperties(section_);
        x_.Close();  // body
        x_.Close();  // document
        return x_.Take();
    }

    const std::vector<Picture>& Pictures() const { return pictures_; }

private:
    static std::string Bookmark(int index) { return "_RefPage" + std::to_string(index + 1); }

    // The pages of the case (group) the page belongs to: [first, last).
    std::pair<int, int> CaseOf(int index) const {
        int first = 0;
        int last = static_cast<int>(document_.Pages.size());
        for (const DocxGroup& g : groups_) {
            const int at = g.FirstPage - 1;
            if (at <= index) first = std::max(first, at);
            else last = std::min(last, at);
        }
        return {first, last};
    }
    bool OpensCase(int index) const {
        return std::any_of(groups_.begin(), groups_.end(), [&](const DocxGroup& g) { return g.FirstPage - 1 == index; });
    }

    // The page of the same case whose printed number is `number`; -1 for none.
    int PageNumbered(int from, int number) const {
        const auto [first, last] = CaseOf(from);
        for (int i = first; i < last; ++i)
            if (LabelNumber(document_.Pages[static_cast<std::size_t>(i)].PageLabel) == number) return i;
        return -1;
    }

    void Page(int index) {
        const PrintedPage& page = document_.Pages[static_cast<std::size_t>(index)];
        x_.Where("計算書「" + page.Title + "」");
        const bool numbered = LabelNumber(page.PageLabel) > 0;
        bool newPage = index > 0;
        if (index > 0 && (numbered != section_.Numbered || (numbered && OpensCase(index)))) {
            EndSection();
            newPage = false;  // the section starts on a new page
        }
        if (index == 0 || !newPage) section_ = {numbered, numbered ? LabelNumber(page.PageLabel) : 0};

        bool grouped = false;
        for (const DocxGroup& g : groups_) {
            if (g.FirstPage - 1 == index) {
                Paragraph("Heading1", g.Heading, newPage);
                newPage = false;
            }
            if (g.FirstPage - 1 <= index) grouped = true;
        }
        const int level = grouped ? 2 : 1;
        Paragraph(level == 1 ? "Heading1" : "Heading2", page.Title, newPage, Bookmark(index));
        if (!page.TitleNote.empty()) Paragraph("TitleNote", page.TitleNote);

        const char* sub = level == 1 ? "Heading2" : "Heading3";
        for (const Item& it : ReadingOrder(page)) {
            switch (it.Kind) {
            case 0: Paragraph(sub, page.Headings[it.Index].Text); break;
            case 1: Block(page.Texts[it.Index], page.Number == 1 ? index : -1); break;
            case 2: Table(page.Tables[it.Index]); break;
            default: Figure(page.Figures[it.Index]); break;
            }
        }
    }

    // Reading order: a section heading of the page opens a section that runs down its
    // column to the next heading of that column; what stands above the first heading of
    // a column comes first (the left column, then the right), the sections then by the
    // height of their headings, the left one first at the same height ("２．土圧計算"
    // left, "３．その他の荷重" right, "４．荷重一覧" below on the left).
    struct Item {
        int Column, Top, Kind;
        std::size_t Index;
    };
    static std::vector<Item> ReadingOrder(const PrintedPage& page) {
        std::vector<Item> items;
        const auto column = [](int left) { return left >= 400 ? 1 : 0; };
        for (std::size_t i = 0; i < page.Headings.size(); ++i)
            items.push_back({column(page.Headings[i].Left), page.Headings[i].Top, 0, i});
        for (std::size_t i = 0; i < page.Texts.size(); ++i)
            items.push_back({column(page.Texts[i].Left), page.Texts[i].Top, 1, i});
        for (std::size_t i = 0; i < page.Tables.size(); ++i)
            items.push_back({column(page.Tables[i].Left), page.Tables[i].Top, 2, i});
        for (std::size_t i = 0; i < page.Figures.size(); ++i)
            items.push_back({column(page.Figures[i].Left), page.Figures[i].Top, 3, i});
        // The heading an item falls under: (its top, its column), or (-1, column).
        const auto key = [&](const Item& it) {
            std::pair<int, int> k{-1, it.Column};
            for (const Item& h : items)
                if (h.Kind == 0 && h.Column == it.Column && h.Top <= it.Top && h.Top > k.first) k.first = h.Top;
            return k;
        };
        std::stable_sort(items.begin(), items.end(), [&](const Item& a, const Item& b) {
            const auto ka = key(a), kb = key(b);
            if (ka != kb) return ka < kb;
            return a.Top < b.Top;
        });
        return items;
    }

    // The paragraph that closes a section carries its properties.
    void EndSection() {
        x_.Open("w:p").Open("w:pPr");
        x_.Empty("w:spacing", {{"w:before", "0"}, {"w:after", "0"}, {"w:line", "20"}, {"w:lineRule", "exact"}});
        x_.Open("w:rPr").Empty("w:sz", {{"w:val", "2"}}).Close();
        SectionProperties(section_);
        x_.Close().Close();
    }

    void SectionProperties(const Section& section) {
        x_.Open("w:sectPr");
        x_.Empty("w:headerReference", {{"w:type", "default"}, {"r:id", "rIdHeader"}});
        x_.Empty("w:footerReference",
                 {{"w:type", "default"}, {"r:id", section.Numbered ? "rIdFooter" : "rIdFooterBlank"}});
        x_.Empty("w:type", {{"w:val", "nextPage"}});
        x_.Empty("w:pgSz", {{"w:w", std::to_string(kPageWidthTwips)}, {"w:h", std::to_string(kPageHeightTwips)}});
        const std::string m = std::to_string(kMarginTwips);
        x_.Empty("w:pgMar", {{"w:top", m}, {"w:right", m}, {"w:bottom", m}, {"w:left", m}, {"w:header", "425"},
                             {"w:footer", "425"}, {"w:gutter", "0"}});
        if (section.Numbered && section.Start > 0)
            x_.Empty("w:pgNumType", {{"w:start", std::to_string(section.Start)}});
        x_.Close();
    }

    void Paragraph(const char* style, const std::string& text, bool pageBreakBefore = false,
                   const std::string& bookmark = {}) {
        x_.Open("w:p").Open("w:pPr").Empty("w:pStyle", {{"w:val", style}});
        if (pageBreakBefore) x_.Empty("w:pageBreakBefore");
        x_.Close();
        if (!bookmark.empty()) {
            x_.Empty("w:bookmarkStart", {{"w:id", std::to_string(++bookmarks_)}, {"w:name", bookmark}});
        }
        if (!text.empty()) Run(text);
        if (!bookmark.empty()) x_.Empty("w:bookmarkEnd", {{"w:id", std::to_string(bookmarks_)}});
        x_.Close();
    }

    // A run; `halfPoints` > 0 sets its size.
    void Run(const std::string& text, bool wide = false, int halfPoints = 0) {
        x_.Open("w:r");
        if (wide || halfPoints > 0) {
            x_.Open("w:rPr");
            if (wide)
                x_.Empty("w:rFonts", {{"w:ascii", kWideFont}, {"w:hAnsi", kWideFont}, {"w:eastAsia", kReportFont},
                                      {"w:hint", "eastAsia"}});
            if (halfPoints > 0) {
                x_.Empty("w:sz", {{"w:val", std::to_string(halfPoints)}});
                x_.Empty("w:szCs", {{"w:val", std::to_string(halfPoints)}});
            }
            x_.Close();
        }
        x_.Open("w:t").Attr("xml:space", "preserve").Text(text).Close().Close();
    }

    // A text block: its lines at the printed line pitch, exactly, so that a page's lines
    // take on the Word page the room they take on the printed one; the face scaled with
    // the block's and narrowed where its widest line would not fit the text width.
    // `contentsOf` >= 0: the block is the contents of that page's case, its page
    // references fields to the pages' headings.
    void Block(const PrintedTextBlock& block, int contentsOf) {
        const int height = std::abs(block.FontHeight);
        int widest = 1;
        for (const std::string& line : block.Lines) widest = std::max(widest, TextCells(line));
        int halfPoints = (height * kReportHalfPoints + kReportFontHeight / 2) / kReportFontHeight;
        halfPoints = std::max(kSmallestTableHalfPoints, std::min(halfPoints, kTextWidthTwips / CellTwips(1) / widest));
        const int pitch = height * static_cast<int>(kTwipsPerPixel);
        for (const std::string& line : block.Lines) {
            std::optional<ContentsReference> ref;
            int target = -1;
            if (contentsOf >= 0 && (ref = ContentsReferenceOf(line))) target = PageNumbered(contentsOf, ref->Number);
            ReportLine(target >= 0 ? ref->Before : line, pitch, halfPoints,
                       target >= 0 ? Bookmark(target) : std::string(), target >= 0 ? ref->Number : 0);
        }
    }

    // A report line: its Greek letters and symbols are full-width in the report's code
    // page (two cells), but a word processor sets them with the Western face, narrower.
    // They go in runs of their own whose Western face takes the full-width forms. With
    // `bookmark`, the line ends in the page number of that bookmark (a PAGEREF field whose
    // result until it is updated is `printed`).
    void ReportLine(const std::string& line, int pitch, int halfPoints, const std::string& bookmark = {},
                    int printed = 0) {
        x_.Open("w:p").Open("w:pPr").Empty("w:pStyle", {{"w:val", "ReportLine"}});
        if (pitch != kReportFontHeight * static_cast<int>(kTwipsPerPixel))
            x_.Empty("w:spacing", {{"w:before", "0"}, {"w:after", "0"}, {"w:line", std::to_string(pitch)},
                                   {"w:lineRule", "exact"}});
        x_.Close();
        const int size = halfPoints == kReportHalfPoints ? 0 : halfPoints;
        Runs(line, size);
        if (!bookmark.empty()) PageReference(bookmark, printed, size);
        x_.Close();
    }

    void Runs(const std::string& line, int halfPoints) {
        std::string run;
        bool wide = false;
        for (std::size_t i = 0; i < line.size();) {
            const auto lead = static_cast<unsigned char>(line[i]);
            const std::size_t n = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
            const std::string ch = line.substr(i, n);
            i += n;
            const bool w = WesternButWide(ch);
            if (w != wide && !run.empty()) {
                Run(run, wide, halfPoints);
                run.clear();
            }
            wide = w;
            run += ch;
        }
        if (!run.empty()) Run(run, wide, halfPoints);
    }

    // PAGEREF: the page the bookmark stands on, as the footer numbers it. The word
    // processor works it out when it lays the pages out (the settings ask Word to update
    // the fields on opening); the printed number stands until then.
    void PageReference(const std::string& bookmark, int printed, int halfPoints) {
        const auto field = [&](const char* type) {
            x_.Open("w:r");
            if (halfPoints > 0) x_.Open("w:rPr").Empty("w:sz", {{"w:val", std::to_string(halfPoints)}}).Close();
            x_.Empty("w:fldChar", {{"w:fldCharType", type}}).Close();
        };
        field("begin");
        x_.Open("w:r").Open("w:instrText").Attr("xml:space", "preserve").Text(" PAGEREF " + bookmark + " \\h ");
        x_.Close().Close();
        field("separate");
        Run(std::to_string(printed), false, halfPoints);
        field("end");
    }

    // Two cells in the code page, yet below the CJK blocks (Greek, Cyrillic, the
    // mathematical symbols and arrows, Roman numerals …).
    static bool WesternButWide(const std::string& ch) {
        if (ch.size() < 2) return false;
        const auto b0 = static_cast<unsigned char>(ch[0]);
        unsigned cp = 0;
        if (ch.size() == 2) cp = ((b0 & 0x1Fu) << 6) | (static_cast<unsigned char>(ch[1]) & 0x3Fu);
        else if (ch.size() == 3)
            cp = ((b0 & 0x0Fu) << 12) | ((static_cast<unsigned char>(ch[1]) & 0x3Fu) << 6) |
                 (static_cast<unsigned char>(ch[2]) & 0x3Fu);
        else
            return false;
        if (cp >= 0x3000) return false;
        try {
            return Cp932Length(ch) == 2;
        } catch (const std::exception&) {
            return false;
        }
    }

    // The grid behind a drawn table: its cells are the labels of the "Cells" series,
    // one per cell at the centre of its column and row.
    void Table(const PrintedTable& table) {
        const ChartSeries* cells = nullptr;
        for (const ChartSeries& s : table.Figure.Series)
            if (s.Name == "Cells") cells = &s;
        if (cells == nullptr || cells->Points.empty()) return;
        std::vector<double> xs, ys;
        for (const SeriesPoint& p : cells->Points) {
            if (p.Null) continue;
            xs.push_back(p.X);
            ys.push_back(p.Y);
        }
        const auto unique = [](std::vector<double>& v) {
            std::sort(v.begin(), v.end());
            v.erase(std::unique(v.begin(), v.end()), v.end());
        };
        unique(xs);
        unique(ys);
        std::reverse(ys.begin(), ys.end());  // the first row lies highest
        std::vector<std::vector<std::string>> grid(ys.size(), std::vector<std::string>(xs.size()));
        for (const SeriesPoint& p : cells->Points) {
            if (p.Null) continue;
            const auto col = static_cast<std::size_t>(std::lower_bound(xs.begin(), xs.end(), p.X) - xs.begin());
            const auto row = static_cast<std::size_t>(std::lower_bound(ys.begin(), ys.end(), p.Y, std::greater<>()) -
                                                      ys.begin());
            grid[row][col] = p.Label;
        }
        // Each column as wide as its widest text in the fixed-pitch face (half-width
        // cells, as the report counts them) with the cell margins and some room: no
        // figure or unit is broken inside its cell. The face is set smaller only when
        // the table would not fit the text width otherwise.
        std::vector<int> cellsWide(xs.size(), 1);
        for (const auto& row : grid)
            for (std::size_t j = 0; j < row.size(); ++j) cellsWide[j] = std::max(cellsWide[j], TextCells(row[j]));
        int halfPoints = kReportHalfPoints;
        std::vector<int> widths;
        for (;; --halfPoints) {
            widths.clear();
            int total = 0;
            for (int c : cellsWide) {
                widths.push_back(c * CellTwips(halfPoints) + 2 * kCellMarginTwips + kColumnSlackTwips);
                total += widths.back();
            }
            if (total <= kTextWidthTwips || halfPoints == kSmallestTableHalfPoints) break;
        }
        const int size = halfPoints == kReportHalfPoints ? 0 : halfPoints;

        if (!table.Figure.Title.empty()) Paragraph("TableTitle", table.Figure.Title);
        x_.Open("w:tbl").Open("w:tblPr");
        x_.Empty("w:tblStyle", {{"w:val", "ReportTable"}});
        int total = 0;
        for (int w : widths) total += w;
        x_.Empty("w:tblW", {{"w:w", std::to_string(total)}, {"w:type", "dxa"}});
        x_.Empty("w:jc", {{"w:val", "center"}});
        x_.Open("w:tblBorders");
        for (const char* side : {"w:top", "w:left", "w:bottom", "w:right", "w:insideH", "w:insideV"})
            x_.Empty(side, {{"w:val", "single"}, {"w:sz", "4"}, {"w:space", "0"}, {"w:color", "000000"}});
        x_.Close();
        x_.Empty("w:tblLayout", {{"w:type", "fixed"}});
        x_.Open("w:tblCellMar");
        x_.Empty("w:left", {{"w:w", std::to_string(kCellMarginTwips)}, {"w:type", "dxa"}});
        x_.Empty("w:right", {{"w:w", std::to_string(kCellMarginTwips)}, {"w:type", "dxa"}});
        x_.Close();
        x_.Close();  // tblPr
        x_.Open("w:tblGrid");
        for (int w : widths) x_.Empty("w:gridCol", {{"w:w", std::to_string(w)}});
        x_.Close();
        for (std::size_t i = 0; i < grid.size(); ++i) {
            // A row stays whole on one page; the header row is repeated on the next.
            x_.Open("w:tr").Open("w:trPr").Empty("w:cantSplit");
            if (i == 0) x_.Empty("w:tblHeader");
            x_.Close();
            for (std::size_t j = 0; j < grid[i].size(); ++j) {
                x_.Open("w:tc").Open("w:tcPr");
                x_.Empty("w:tcW", {{"w:w", std::to_string(widths[j])}, {"w:type", "dxa"}});
                x_.Empty("w:noWrap");
                x_.Close();
                x_.Open("w:p").Open("w:pPr").Empty("w:pStyle", {{"w:val", "TableCell"}});
                // Rows but the last keep with the next, so that a table's rows do not
                // leave a lone row behind.
                if (i + 1 < grid.size() && grid.size() <= 12) x_.Empty("w:keepNext");
                x_.Close();
                if (!grid[i][j].empty()) Runs(grid[i][j], size);
                x_.Close();
                x_.Close();
            }
            x_.Close();
        }
        x_.Close();  // tbl
        ReportLine("", kReportFontHeight * static_cast<int>(kTwipsPerPixel), kReportHalfPoints);
    }

    // A chart or the wall figure as a Windows metafile at its printed size.
    void Figure(const PrintedFigure& figure) {
        if (figure.Width <= 0 || figure.Height <= 0) return;
        Picture p;
        const std::size_t n = pictures_.size() + 1;
        p.Id = "rIdFig" + std::to_string(n);
        p.Name = "media/figure" + std::to_string(n) + ".wmf";
        p.Bytes = ChartMetafileBytes(figure.Figure, figure.Width, figure.Height);
        const std::string cx = std::to_string(static_cast<long>(figure.Width) * kEmuPerPixel);
        const std::string cy = std::to_string(static_cast<long>(figure.Height) * kEmuPerPixel);
        const std::string title = figure.Figure.Title.empty() ? figure.Source : figure.Figure.Title;

        x_.Open("w:p").Open("w:pPr").Empty("w:jc", {{"w:val", "center"}}).Close();
        x_.Open("w:r").Open("w:drawing").Open("wp:inline");
        x_.Empty("wp:extent", {{"cx", cx}, {"cy", cy}});
        x_.Empty("wp:docPr", {{"id", std::to_string(n)}, {"name", p.Name}, {"descr", title}});
        x_.Open("a:graphic").Open("a:graphicData").Attr("uri", kPic);
        x_.Open("pic:pic");
        x_.Open("pic:nvPicPr").Empty("pic:cNvPr", {{"id", std::to_string(n)}, {"name", p.Name}}).Empty("pic:cNvPicPr").Close();
        x_.Open("pic:blipFill").Empty("a:blip", {{"r:embed", p.Id}}).Open("a:stretch").Empty("a:fillRect").Close().Close();
        x_.Open("pic:spPr").Open("a:xfrm").Empty("a:off", {{"x", "0"}, {"y", "0"}}).Empty("a:ext", {{"cx", cx}, {"cy", cy}}).Close();
        x_.Open("a:prstGeom").Attr("prst", "rect").Empty("a:avLst").Close().Close();
        x_.Close();  // pic:pic
        x_.Close().Close();  // graphicData, graphic
        x_.Close().Close().Close();  // inline, drawing, r
        x_.Close();  // p
        pictures_.push_back(std::move(p));
    }

    const DeliveryDocument& document_;
    const std::vector<DocxGroup>& groups_;
    Xml x_;
    Section section_;
    int bookmarks_ = 0;
    std::vector<Picture> pictures_;
};

std::string StylesPart() {
    Xml x;
    x.Open("w:styles").Attr("xmlns:w", kW);
    x.Open("w:docDefaults").Open("w:rPrDefault").Open("w:rPr");
    x.Empty("w:rFonts", {{"w:ascii", kBodyFont}, {"w:eastAsia", kBodyFont}, {"w:hAnsi", kBodyFont}});
    x.Empty("w:sz", {{"w:val", "20"}}).Empty("w:lang", {{"w:val", "en-US"}, {"w:eastAsia", "ja-JP"}});
    x.Close().Close().Close();
    // `pitch` > 0: lines exactly that far apart (twips), as the printed report sets them.
    const auto style = [&](const char* id, const char* name, int outline, int halfPoints, bool mono, bool bold,
                           const char* justify = nullptr, int pitch = 0) {
        x.Open("w:style").Attr("w:type", "paragraph").Attr("w:styleId", id);
        // The style of paragraphs that name none.
        if (std::string_view(id) == "Normal") x.Attr("w:default", "1");
        x.Empty("w:name", {{"w:val", name}});
        x.Empty("w:qFormat");
        // The properties in the order the schema gives them (a word processor may refuse
        // a file whose elements stand out of order).
        x.Open("w:pPr");
        // A heading, and a table's title, stay with what follows them.
        if (outline >= 0 || std::string_view(id) == "TableTitle") x.Empty("w:keepNext");
        // No extra space between Japanese and Latin text: the columns are counted in cells.
        x.Empty("w:autoSpaceDE", {{"w:val", "0"}});
        x.Empty("w:autoSpaceDN", {{"w:val", "0"}});
        if (outline >= 0) {
            x.Empty("w:spacing", {{"w:before", "120"}, {"w:after", "60"}});
        } else if (pitch > 0) {
            x.Empty("w:spacing", {{"w:before", "0"}, {"w:after", "0"}, {"w:line", std::to_string(pitch)},
                                  {"w:lineRule", "exact"}});
        } else {
            x.Empty("w:spacing", {{"w:before", "0"}, {"w:after", "0"}, {"w:line", "240"}, {"w:lineRule", "auto"}});
        }
        if (justify) x.Empty("w:jc", {{"w:val", justify}});
        if (outline >= 0) x.Empty("w:outlineLvl", {{"w:val", std::to_string(outline)}});
        x.Close();
        x.Open("w:rPr");
        // Greek letters and the symbols of the lines are full-width in the report's
        // code page: set with the East Asian face, two cells wide.
        if (mono)
            x.Empty("w:rFonts", {{"w:ascii", kReportFont}, {"w:eastAsia", kReportFont}, {"w:hAnsi", kReportFont},
                                 {"w:hint", "eastAsia"}});
        if (bold) x.Empty("w:b");
        x.Empty("w:sz", {{"w:val", std::to_string(halfPoints)}}).Empty("w:szCs", {{"w:val", std::to_string(halfPoints)}});
        // Japanese text throughout: ambiguous-width characters take the Japanese forms.
        if (mono) x.Empty("w:lang", {{"w:val", "ja-JP"}, {"w:eastAsia", "ja-JP"}});
        x.Close();
        x.Close();
    };
    style("Normal", "Normal", -1, 20, false, false);
    style("Heading1", "heading 1", 0, 28, false, true);
    style("Heading2", "heading 2", 1, 24, false, true);
    style("Heading3", "heading 3", 2, 22, false, true);
    // The printed line pitch (13 pixels): the automatic spacing of the CJK face is
    // taller, and a page's lines would run onto a next page.
    const int pitch = kReportFontHeight * static_cast<int>(kTwipsPerPixel);
    style("ReportLine", "Report Line", -1, kReportHalfPoints, true, false, nullptr, pitch);
    style("TableTitle", "Table Title", -1, 18, false, false, "center");
    style("TitleNote", "Title Note", -1, 16, true, false, "right");
    // Cells in the fixed-pitch face too: a column's width is counted from its texts.
    style("TableCell", "Table Cell", -1, kReportHalfPoints, true, false, "center", pitch);
    style("PageHeader", "header", -1, 16, false, false, "right");
    x.Open("w:style").Attr("w:type", "table").Attr("w:styleId", "ReportTable");
    x.Empty("w:name", {{"w:val", "Report Table"}});
    x.Close();
    x.Close();
    return x.Take();
}

std::string FontTablePart() {
    Xml x;
    x.Open("w:fonts").Attr("xmlns:w", kW);
    x.Open("w:font").Attr("w:name", kReportFont);
    x.Empty("w:altName", {{"w:val", kReportFontAlt}});
    x.Empty("w:charset", {{"w:val", "80"}});
    x.Empty("w:family", {{"w:val", "modern"}});
    x.Empty("w:pitch", {{"w:val", "fixed"}});
    x.Close();
    x.Open("w:font").Attr("w:name", kWideFont);
    x.Empty("w:altName", {{"w:val", kReportFontAlt}});
    x.Empty("w:charset", {{"w:val", "80"}});
    x.Empty("w:family", {{"w:val", "modern"}});
    x.Empty("w:pitch", {{"w:val", "fixed"}});
    x.Close();
    x.Open("w:font").Attr("w:name", kBodyFont);
    x.Empty("w:altName", {{"w:val", kBodyFontAlt}});
    x.Empty("w:charset", {{"w:val", "80"}});
    x.Empty("w:family", {{"w:val", "roman"}});
    x.Empty("w:pitch", {{"w:val", "fixed"}});
    x.Close();
    x.Close();
    return x.Take();
}

// The footer: the page number, centred; `numbered` false: an empty footer (the pages the
// printed report leaves unnumbered).
std::string FooterPart(bool numbered) {
    Xml x;
    x.Open("w:ftr").Attr("xmlns:w", kW).Attr("xmlns:r", kR);
    x.Open("w:p").Open("w:pPr").Empty("w:jc", {{"w:val", "center"}}).Close();
    if (numbered) {
        x.Open("w:r").Empty("w:fldChar", {{"w:fldCharType", "begin"}}).Close();
        x.Open("w:r").Open("w:instrText").Attr("xml:space", "preserve").Text(" PAGE ").Close().Close();
        x.Open("w:r").Empty("w:fldChar", {{"w:fldCharType", "separate"}}).Close();
        x.Open("w:r").Open("w:t").Text("1").Close().Close();
        x.Open("w:r").Empty("w:fldChar", {{"w:fldCharType", "end"}}).Close();
    }
    x.Close().Close();
    return x.Take();
}

// The header: the project title (or the file's name), right-aligned.
std::string HeaderPart(const std::string& title, TextNotes& notes) {
    Xml x(&notes);
    x.Where("件名");
    x.Open("w:hdr").Attr("xmlns:w", kW).Attr("xmlns:r", kR);
    x.Open("w:p").Open("w:pPr").Empty("w:pStyle", {{"w:val", "PageHeader"}}).Close();
    if (!title.empty()) x.Open("w:r").Open("w:t").Attr("xml:space", "preserve").Text(title).Close().Close();
    x.Close().Close();
    return x.Take();
}

// The settings: Word works the page references out again when it opens the file.
std::string SettingsPart() {
    Xml x;
    x.Open("w:settings").Attr("xmlns:w", kW);
    // In the order the schema gives them.
    x.Empty("w:defaultTabStop", {{"w:val", "840"}});
    x.Empty("w:characterSpacingControl", {{"w:val", "doNotCompress"}});
    x.Empty("w:updateFields", {{"w:val", "true"}});
    x.Close();
    return x.Take();
}

std::string ContentTypesPart() {
    Xml x;
    x.Open("Types").Attr("xmlns", "http://schemas.openxmlformats.org/package/2006/content-types");
    x.Empty("Default", {{"Extension", "rels"}, {"ContentType", "application/vnd.openxmlformats-package.relationships+xml"}});
    x.Empty("Default", {{"Extension", "xml"}, {"ContentType", "application/xml"}});
    x.Empty("Default", {{"Extension", "wmf"}, {"ContentType", "image/x-wmf"}});
    const auto over = [&](const char* part, const char* type) {
        x.Empty("Override", {{"PartName", part}, {"ContentType", type}});
    };
    over("/word/document.xml", "application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml");
    over("/word/styles.xml", "application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml");
    over("/word/fontTable.xml", "application/vnd.openxmlformats-officedocument.wordprocessingml.fontTable+xml");
    over("/word/footer1.xml", "application/vnd.openxmlformats-officedocument.wordprocessingml.footer+xml");
    over("/word/footer2.xml", "application/vnd.openxmlformats-officedocument.wordprocessingml.footer+xml");
    over("/word/header1.xml", "application/vnd.openxmlformats-officedocument.wordprocessingml.header+xml");
    over("/word/settings.xml", "application/vnd.openxmlformats-officedocument.wordprocessingml.settings+xml");
    over("/docProps/core.xml", "application/vnd.openxmlformats-package.core-properties+xml");
    over("/docProps/app.xml", "application/vnd.openxmlformats-officedocument.extended-properties+xml");
    x.Close();
    return x.Take();
}

std::string PackageRelsPart() {
    Xml x;
    x.Open("Relationships").Attr("xmlns", "http://schemas.openxmlformats.org/package/2006/relationships");
    x.Empty("Relationship", {{"Id", "rId1"},
                             {"Type", "http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument"},
                             {"Target", "word/document.xml"}});
    x.Empty("Relationship", {{"Id", "rId2"},
                             {"Type", "http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties"},
                             {"Target", "docProps/core.xml"}});
    x.Empty("Relationship", {{"Id", "rId3"},
                             {"Type", "http://schemas.openxmlformats.org/officeDocument/2006/relationships/extended-properties"},
                             {"Target", "docProps/app.xml"}});
    x.Close();
    return x.Take();
}

std::string DocumentRelsPart(const std::vector<Picture>& pictures) {
    Xml x;
    x.Open("Relationships").Attr("xmlns", "http://schemas.openxmlformats.org/package/2006/relationships");
    const std::string base = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
    x.Empty("Relationship", {{"Id", "rIdStyles"}, {"Type", base + "styles"}, {"Target", "styles.xml"}});
    x.Empty("Relationship", {{"Id", "rIdFonts"}, {"Type", base + "fontTable"}, {"Target", "fontTable.xml"}});
    x.Empty("Relationship", {{"Id", "rIdFooter"}, {"Type", base + "footer"}, {"Target", "footer1.xml"}});
    x.Empty("Relationship", {{"Id", "rIdFooterBlank"}, {"Type", base + "footer"}, {"Target", "footer2.xml"}});
    x.Empty("Relationship", {{"Id", "rIdHeader"}, {"Type", base + "header"}, {"Target", "header1.xml"}});
    x.Empty("Relationship", {{"Id", "rIdSettings"}, {"Type", base + "settings"}, {"Target", "settings.xml"}});
    for (const Picture& p : pictures)
        x.Empty("Relationship", {{"Id", p.Id}, {"Type", base + "image"}, {"Target", p.Name}});
    x.Close();
    return x.Take();
}

std::string CorePart(const std::string& title, TextNotes& notes) {
    Xml x(&notes);
    x.Where("件名");
    x.Open("cp:coreProperties")
        .Attr("xmlns:cp", "http://schemas.openxmlformats.org/package/2006/metadata/core-properties")
        .Attr("xmlns:dc", "http://purl.org/dc/elements/1.1/")
        .Attr("xmlns:dcterms", "http://purl.org/dc/terms/");
    x.Open("dc:title").Text(title).Close();
    x.Open("dc:subject").Text(std::string(kDeliveryPdfSubject)).Close();
    x.Open("dc:creator").Text("Stelvar").Close();
    x.Close();
    return x.Take();
}

std::string AppPart() {
    Xml x;
    x.Open("Properties").Attr("xmlns", "http://schemas.openxmlformats.org/officeDocument/2006/extended-properties");
    x.Open("Application").Text("Stelvar").Close();
    x.Close();
    return x.Take();
}

// ---- The package --------------------------------------------------------------------------

// The zip formed by libzip in memory: no file but the target's own new file (written by
// WriteFileReplacing in the target's folder) is ever made.
std::string ZipPackage(const std::vector<std::pair<std::string, std::string>>& parts) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* memory = zip_source_buffer_create(nullptr, 0, 0, &error);
    if (memory == nullptr) throw std::runtime_error("the Word package could not be made in memory");
    zip_t* archive = zip_open_from_source(memory, ZIP_TRUNCATE, &error);
    if (archive == nullptr) {
        const std::string why = zip_error_strerror(&error);
        zip_source_free(memory);
        zip_error_fini(&error);
        throw std::runtime_error("the Word package could not be opened: " + why);
    }
    zip_error_fini(&error);
    zip_source_keep(memory);  // the archive's bytes are read from it once it is closed
    struct Free {
        zip_source_t* Source;
        ~Free() { zip_source_free(Source); }
    } keep{memory};
    for (const auto& [partName, bytes] : parts) {
        zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
        if (source == nullptr || zip_file_add(archive, partName.c_str(), source, ZIP_FL_ENC_UTF_8) < 0) {
            if (source != nullptr) zip_source_free(source);
            const std::string why = zip_strerror(archive);
            zip_discard(archive);
            throw std::runtime_error("the Word package could not take " + partName + ": " + why);
        }
    }
    if (zip_close(archive) < 0) {
        const std::string why = zip_strerror(archive);
        zip_discard(archive);
        throw std::runtime_error("the Word package could not be formed: " + why);
    }
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_source_stat(memory, &stat) < 0 || (stat.valid & ZIP_STAT_SIZE) == 0 || zip_source_open(memory) < 0)
        throw std::runtime_error("the Word package could not be read back");
    std::string out(static_cast<std::size_t>(stat.size), '\0');
    const zip_int64_t read = zip_source_read(memory, out.data(), stat.size);
    zip_source_close(memory);
    if (read < 0 || static_cast<zip_uint64_t>(read) != stat.size)
        throw std::runtime_error("the Word package could not be read back");
    return out;
}

}  // namespace

DocxPackage DocxFile(const DeliveryDocument& document, const std::vector<DocxGroup>& groups,
                     std::string_view fileName) {
    TextNotes notes;
    DocumentWriter writer(document, groups, notes);
    writer.Pages();
    const std::string body = writer.Finish();
    const std::string header = HeaderPart(document.Title.empty() ? std::string(fileName) : document.Title, notes);
    std::vector<std::pair<std::string, std::string>> parts = {
        {"[Content_Types].xml", ContentTypesPart()},
        {"_rels/.rels", PackageRelsPart()},
        {"docProps/core.xml", CorePart(document.Title, notes)},
        {"docProps/app.xml", AppPart()},
        {"word/document.xml", body},
        {"word/styles.xml", StylesPart()},
        {"word/settings.xml", SettingsPart()},
        {"word/fontTable.xml", FontTablePart()},
        {"word/header1.xml", header},
        {"word/footer1.xml", FooterPart(true)},
        {"word/footer2.xml", FooterPart(false)},
        {"word/_rels/document.xml.rels", DocumentRelsPart(writer.Pictures())},
    };
    for (const Picture& p : writer.Pictures()) parts.emplace_back("word/" + p.Name, p.Bytes);
    return {ZipPackage(parts), notes.Notes()};
}

std::string DocxBytes(const DeliveryDocument& document, const std::vector<DocxGroup>& groups) {
    return DocxFile(document, groups).Bytes;
}

std::vector<DocxGroup> PairDocxGroups(const DeliveryDocument& pair) { return CasesDocxGroups(pair, {"常時", "地震時"}); }

std::vector<DocxGroup> CasesDocxGroups(const DeliveryDocument& document, const std::vector<std::string>& names) {
    std::vector<DocxGroup> out;
    for (const OutlineEntry& e : document.Outline)
        for (const std::string& name : names)
            if (e.Text == "【" + name + "】") {
                out.push_back({e.Page, e.Text});
                break;
            }
    return out;
}

std::vector<std::string> WriteDocx(const DeliveryDocument& document, const std::vector<DocxGroup>& groups,
                                   const std::filesystem::path& target) {
    DocxPackage package;
    try {
        package = DocxFile(document, groups, DisplayFileName(target));
    } catch (const std::runtime_error& e) {
        throw FileError("cannot write '" + target.string() + "': " + e.what());
    }
    WriteFileReplacing(target, package.Bytes);
    return package.Notes;
}

std::string DocxNotesMessage(const std::vector<std::string>& notes) {
    std::string text = std::string(kDocxTextChanged);
    for (const std::string& n : notes) text += "\r　" + n;
    return text;
}

bool ExportDocx(const DeliveryDocument& document, const std::vector<DocxGroup>& groups, Dialogs& dialogs,
                const std::filesystem::path& target) {
    if (!dialogs.Confirm(kDocxQuestion)) return false;
    const std::vector<std::string> notes = WriteDocx(document, groups, target);
    if (!notes.empty()) dialogs.Message(DocxNotesMessage(notes));
    dialogs.Info(kDocxWritten);
    return true;
}

}  // namespace stelvar
