#pragma once
// The calculation document as an editable Word file (Office Open XML, .docx): the pages
// "1.計算書印刷" prints, in their order, as a word processor's document. Each page title
// is a Word heading, its section headings the level below, so that the navigation pane
// shows the contents; report lines are paragraphs in the report's fixed-pitch Japanese
// face with the same line breaks; tables are Word tables with every cell editable; the
// charts and the wall figure are embedded as Windows metafiles (vector pictures). A4
// pages, each printed page starting a new one, page numbers in the footer restarting
// for each case as the printed report's do, the contents' page references as fields to
// the pages' headings, the project title in the page header and as the document's title.
//
// The package is a zip (libzip) of XML parts written with libxml2's text writer.

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "delivery/delivery_pdf.h"
#include "forms/dialogs.h"

namespace stelvar {

inline constexpr std::string_view kDocxFileName = "擁壁計算書.docx";

// A heading above a run of pages ("【常時】" before the ordinary case of a pair), given
// by the file page it opens (1 = first).
struct DocxGroup {
    int FirstPage = 1;
    std::string Heading;
};

// The file's bytes, and what had to be changed in a text for XML to hold it (a control
// character of the 件名 dropped, a file name of code page 932 read as such), each note
// naming the place. `fileName` stands in the page header when the document has no title.
// Throws std::runtime_error when the package cannot be formed.
struct DocxPackage {
    std::string Bytes;
    std::vector<std::string> Notes;
};
DocxPackage DocxFile(const DeliveryDocument& document, const std::vector<DocxGroup>& groups = {},
                     std::string_view fileName = {});
std::string DocxBytes(const DeliveryDocument& document, const std::vector<DocxGroup>& groups = {});

// The groups of a pair's document (PairDeliveryDocument): "【常時】" and "【地震時】".
std::vector<DocxGroup> PairDocxGroups(const DeliveryDocument& pair);
// The groups of a document of several cases (CasesDeliveryDocument): "【name】" of each.
std::vector<DocxGroup> CasesDocxGroups(const DeliveryDocument& document, const std::vector<std::string>& names);

// Writes the file, replacing `target` only once complete (a new file in the target's
// folder, renamed over it); FileError names the file. Returns the notes of DocxFile.
std::vector<std::string> WriteDocx(const DeliveryDocument& document, const std::vector<DocxGroup>& groups,
                                   const std::filesystem::path& target);

// The message that tells the engineer what was changed: kDocxTextChanged, then a note a
// line.
inline constexpr std::string_view kDocxTextChanged = "Word形式出力で、次の文字を置き換えました。";
std::string DocxNotesMessage(const std::vector<std::string>& notes);

inline constexpr std::string_view kDocxQuestion =
    "Word形式で出力しますか。\r\r出力ファイル名は\r　擁壁計算書.docx\rです。";
inline constexpr std::string_view kDocxWritten = "擁壁計算書.docxを作成しました";

// "Word形式出力...": asks kDocxQuestion, on Yes writes the file, shows what was changed in
// a text (DocxNotesMessage) when anything was, and kDocxWritten.
// Returns false when the answer was No (nothing written).
bool ExportDocx(const DeliveryDocument& document, const std::vector<DocxGroup>& groups, Dialogs& dialogs,
                const std::filesystem::path& target);

}  // namespace stelvar
