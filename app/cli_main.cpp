// stelvar-cli: the calculation without a window. Runs the default design conditions or
// each given design-conditions file, optionally with controls changed, and prints the
// results as a short summary or as JSON Lines. `stelvar-cli coefficients` prints the
// tables of the coefficient tool instead.

#include <algorithm>
#include <cmath>
#include <atomic>
#include <condition_variable>
#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <functional>
#include <iostream>
#include <mutex>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include <CLI/CLI.hpp>

#include "delivery/delivery_pdf.h"
#include "drawing/line_sheets.h"
#include "drawing/wall_sheet.h"
#include "office/docx_document.h"
#include "office/results_sheet.h"
#include "documents/design_file.h"
#include "documents/figure_export.h"
#include "documents/file_io.h"
#include "documents/pair_export.h"
#include "documents/text_export.h"
#include "forms/coefficient_tool.h"
#include "forms/design_conditions.h"
#include "line/line_command.h"
#include "pdf/pdf_export.h"
#include "report/coefficient_tables.h"
#include "report/pair_report.h"
#include "report/report_run.h"
#include "report/results_setup.h"
#include "report/standard_report.h"
#include "run/backfill_soil.h"
#include "run/calculation.h"
#include "run/pair_run.h"
#include "run/result_json.h"
#include "run/sizing.h"
#include "run/sizing_json.h"
#include "run/standard_run.h"
#include "slope/wall_check.h"
#include "run/validation.h"
#include "slope/circular_slip.h"
#include "slope/ground_json.h"
#include "text/cp932.h"
#include "text/safe_text.h"
#include "verify/verification_report.h"

namespace fs = std::filesystem;
using namespace stelvar;

namespace {

// One Name=value pair from a --set, split at the first '=': "A=b=c" gives Name A and Value "b=c".
// The value may be empty, but the name never is, because every caller refuses an '=' in first
// place.
struct Assignment {
    std::string Name;
    std::string Value;
};

// A directory stands for every .dat file in it, in name order.
std::vector<std::string> ExpandInputs(const std::vector<std::string>& args) {
    std::vector<std::string> out;
    for (const std::string& arg : args) {
        // The error_code overloads stop a path that cannot be inspected from throwing. A name that
        // does not exist is not a directory, so it passes through unchanged for the caller to try
        // loading.
        std::error_code ec;
        if (fs::is_directory(arg, ec)) {
            std::vector<std::string> files;
            // Only the folder itself is listed, not its subfolders. A folder that cannot be opened
            // gives an empty iterator, so it adds no input.
            for (const auto& entry : fs::directory_iterator(arg, ec)) {
                if (entry.is_regular_file() && entry.path().extension() == ".dat")
                    files.push_back(entry.path().string());
            }
            // Sorting applies within each folder, so a folder's files run in the byte order of
            // their paths. The arguments keep the order they were given in. A folder with no .dat
            // file adds no input at all.
            std::sort(files.begin(), files.end());
            out.insert(out.end(), files.begin(), files.end());
        } else {
            out.push_back(arg);
        }
    }
    return out;
}

// A document asked for in a folder that does not exist yet gets its folder, parents
// included, as any program that saves files does.
void MakeFolder(const fs::path& folder) {
    // A file named without a folder has an empty parent path, and nothing needs to be created for
    // it.
    if (folder.empty()) return;
    std::error_code ec;
    // create_directories reports no error for a folder that already exists. Only a real failure,
    // such as a file standing where a folder is wanted, reaches the throw.
    fs::create_directories(folder, ec);
    if (ec) throw std::runtime_error("cannot create folder '" + folder.string() + "': " + ec.message());
}

const char* OkNo(bool ok) { return ok ? "OK" : "NO"; }

// Where an input stopped, for the reason the spreadsheet gives.
enum class Stage { Load, Set, Run, Write };

// Why an input did not run, in the words of the spreadsheet's 状態 column: the file
// that could not be read, the --set that could not be applied, the run that stopped.
// The messages on standard error stay as they are; the sheet says it in Japanese.
std::string SheetReason(Stage stage, const std::exception& e, const std::optional<std::string>& file) {
    // A load failure is told apart by looking at the file again: missing first, then a folder,
    // then unreadable. A FileError that matches none of these, or one without a file, falls
    // through to the generic read error below.
    if (stage == Stage::Load) {
        if (dynamic_cast<const FileError*>(&e) != nullptr && file) {
            std::error_code ec;
            if (!fs::exists(*file, ec)) return "読み込みエラー: ファイルがありません";
            if (fs::is_directory(*file, ec)) return "読み込みエラー: フォルダです(設計条件ファイルではありません)";
            if (::access(file->c_str(), R_OK) != 0) return "読み込みエラー: ファイルを読み込めません(アクセス権を確認して下さい)";
        }
        if (dynamic_cast<const EncodingError*>(&e) != nullptr) {
            std::string where;
            const std::string what = e.what();
            if (const auto at = what.find("line "); at != std::string::npos) {
                std::size_t end = at + 5;
                while (end < what.size() && what[end] >= '0' && what[end] <= '9') ++end;
                if (end > at + 5) where = "(" + what.substr(at + 5, end - at - 5) + "行目)";
            }
            return "読み込みエラー: シフトJISとして読めない文字があります" + where;
        }
        return "読み込みエラー: 設計条件ファイルとして読めません(" + TextFromOutside(e.what()) + ")";
    }
    // A failure while applying --set keeps this wording even when it is a FileError, because this
    // test comes before the FileError one below.
    if (stage == Stage::Set) return "入力エラー: --set の値を設定できません(" + TextFromOutside(e.what()) + ")";
    // A document of the run that could not be written (the run itself went through).
    if (stage == Stage::Write || dynamic_cast<const FileError*>(&e) != nullptr)
        return "書き出しエラー: " + TextFromOutside(e.what());
    // Anything else thrown at the Run stage counts as a calculation error.
    return "計算エラー: " + TextFromOutside(e.what());
}

// A message box's CR line breaks become line ends on a terminal.
std::string TerminalText(std::string_view text) {
    // Each CR becomes an LF in place, so a CR LF pair becomes two line ends. "a\r\nb" prints with
    // an empty line between a and b.
    std::string out(text);
    for (char& c : out)
        if (c == '\r') c = '\n';
    return out;
}

// printf onto a stream: an input's results go to standard output or, while inputs run
// in parallel, into its own buffer.
__attribute__((format(printf, 2, 3))) void Print(std::ostream& out, const char* format, ...) {
    // Most lines fit this stack buffer. vsnprintf returns the full length it needed even when it
    // truncated, and that length decides whether a second pass is needed.
    char buffer[512];
    std::va_list args;
    va_start(args, format);
    const int length = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    // A formatting error writes nothing to the stream.
    if (length < 0) return;
    if (static_cast<std::size_t>(length) < sizeof buffer) {
        out.write(buffer, length);
        return;
    }
    // Longer text is formatted again into a string one byte longer than the length, which leaves
    // room for the terminator vsnprintf always writes. Only the length is written, so the
    // terminator never reaches the stream; a 600-character line takes this path.
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    // The argument list is started afresh, because the first vsnprintf consumed the previous one
    // and it cannot be reused.
    va_start(args, format);
    std::vsnprintf(text.data(), text.size(), format, args);
    va_end(args);
    out.write(text.data(), length);
}

// `judged` false: a standard's case that only shows its stability prints the figures
// and says so in place of the verdicts.
void PrintSummary(std::ostream& out, const RunOutcome& r, const std::string& label, bool judged = true) {
    const TAntei& a = r.Object;
    const TPa& p = r.WholeWall;
    Print(out, "%s\n", label.c_str());
    // WallType 0 prints as gravity, and every other value prints as leaning.
    Print(out, "  wall type        %s\n", a.WallType == 0 ? "gravity" : "leaning");
    Print(out, "  W                %.3f kN/m\n", a.WallWeight);
    Print(out, "  Pa Ph Pv         %.3f %.3f %.3f kN/m\n", p.Pa, p.Ph, p.Pv);
    Print(out, "  Vo Ho            %.3f %.3f kN/m\n", a.Vo, a.Ho);
    Print(out, "  d e              %.3f %.3f m\n", a.D, a.E);
    Print(out, "  case q1 q2       %d %.2f %.2f kN/m2\n", a.ReactionCase, a.Q1, a.Q2);
    Print(out, "  Fs               %.3f (required %.2f)\n", a.Fs, a.FsSlideReq);
    Print(out, "  qu               %.2f kN/m2\n", a.Qu);
    // When not judged, the figures above still print and one reference line replaces the four
    // OK/NO verdicts.
    if (!judged) {
        Print(out, "  sliding, overturning, ground reaction, bearing: 参考(基準では表示のみで判定しない)\n");
        return;
    }
    Print(out, "  sliding %s, overturning %s, ground reaction %s, bearing %s\n",
          OkNo(r.Checks.Sliding), OkNo(r.Checks.Overturning),
          OkNo(r.Checks.GroundReaction), OkNo(r.Checks.Bearing));
}

// Columns on a terminal.
std::size_t DisplayWidth(std::string_view text) { return EastAsianWidth(text); }

// A grid as lines of columns, each as wide as its widest cell, two spaces apart; the
// first `textColumns` columns left-aligned, the numbers right-aligned.
void PrintGrid(const StringGridContent& grid, int textColumns) {
    // First pass: each column's width is the display width of its widest cell over every row, the
    // header row included.
    std::vector<std::size_t> widths(static_cast<std::size_t>(grid.ColCount), 0);
    for (int row = 0; row < grid.RowCount; ++row)
        for (int col = 0; col < grid.ColCount; ++col)
            widths[static_cast<std::size_t>(col)] =
                std::max(widths[static_cast<std::size_t>(col)], DisplayWidth(grid.Cell(col, row)));
    for (int row = 0; row < grid.RowCount; ++row) {
        std::string line;
        for (int col = 0; col < grid.ColCount; ++col) {
            const std::string& cell = grid.Cell(col, row);
            if (col > 0) line += "  ";
            // This is never negative, because every column's width is at least the width of each
            // of its own cells.
            const std::string pad(widths[static_cast<std::size_t>(col)] - DisplayWidth(cell), ' ');
            // With textColumns 2, columns 0 and 1 get their padding after the cell and the others
            // before it. A two-column cell in a five-column field gets three spaces after it as
            // text, or three before it as a number.
            line += col < textColumns ? cell + pad : pad + cell;
        }
        while (!line.empty() && line.back() == ' ') line.pop_back();
        std::printf("%s\n", line.c_str());
    }
}

// `stelvar-cli verify`: every verification case, as a table or as JSON Lines, and the
// report as Shift-JIS text and as PDF when asked. Exit status 0 only when every case
// is within its tolerance.
int RunVerificationCommand(bool json, const CLI::Option* txt, std::string txtPath, const CLI::Option* pdf,
                           std::string pdfPath) {
    // Every case runs once and is held, so the printed table and any written reports show the same
    // results.
    const std::vector<VerificationCase> cases = RunVerification();
    const VerificationReportInfo info = CurrentReportInfo();
    if (json) {
        for (const VerificationCase& c : cases) std::cout << VerificationCaseJson(c).dump() << '\n';
    } else {
        std::cout << VerificationText(cases, info);
    }
    // Flushed before any report is written, so the table is already out if writing a report throws
    // to the caller.
    std::cout.flush();
    // The option given bare leaves the path empty, and the empty path selects the default name.
    // Without the option no text report is written.
    if (txt->count() > 0) {
        if (txtPath.empty()) txtPath = "検証報告書.txt";
        MakeFolder(fs::path(txtPath).parent_path());
        WriteVerificationText(fs::path(txtPath), cases, info);
    }
    if (pdf->count() > 0) {
        // The PDF is named the same way: bare --pdf takes the report's default file name, and a
        // given path has its folder created.
        if (pdfPath.empty()) pdfPath = std::string(kVerificationReportFileName);
        MakeFolder(fs::path(pdfPath).parent_path());
        WriteVerificationPdf(fs::path(pdfPath), cases, info);
    }
    // The exit status rests only on whether every case agrees, not on which reports were asked
    // for.
    return AllCasesOk(cases) ? 0 : 1;
}

// `stelvar-cli coefficients`: the earth-pressure table of the coefficient tool for its
// settings (changed by Name=value on its controls; a name the tool does not have, such
// as the crack option CheckBox7, is set in the design conditions), then the tables of
// Nc, Nq and Nγ.
int PrintCoefficientTables(const std::vector<Assignment>& assignments) {
    namespace ct = coefficient_tool;
    namespace ctab = coefficient_tables;
    // Both forms start from their defaults. Each assignment goes to the tool when it has a control
    // of that name, otherwise to the design conditions.
    CoefficientToolForm tool;
    DesignConditionsForm conditions;
    for (const Assignment& as : assignments) {
        if (tool.Controls().Contains(as.Name)) tool.SetValue(as.Name, as.Value);
        else conditions.SetValue(as.Name, as.Value);
    }
    // The headers are written first, then values are computed into the same tables. The
    // earth-pressure table reads both forms' controls, while the bearing-factor tables take no
    // control at all.
    CoefficientTables tables;
    WriteCoefficientTableHeaders(tables);
    ComputeCoefficientTable(tables, tool.Controls(), conditions.Controls());
    ComputeBearingFactorTables(tables);

    const ControlStore& c = tool.Controls();
    // A one-line caption of the settings the table was computed for, extended below only with the
    // settings that apply to the chosen case and wall type.
    std::string settings = tables.Chart1.Title + "  " + c.Text(ct::kWallTypes) + "  γ=" + c.Text(ct::kGamma) +
                           " φ=" + c.Text(ct::kPhi) + " C=" + c.Text(ct::kCohesion) + "  " +
                           c.Text(ct::kDesignCase);
    // kh is shown only when the design-case control is at index 1.
    if (c.Index(ct::kDesignCase) == 1) settings += " kh=" + c.Text(ct::kKh);
    if (c.Index(ct::kWallTypes) == ct::kBatteredGravityPage) settings += " 背面勾配=" + c.Text(ct::kGravityBatter);
    if (c.Index(ct::kWallTypes) == ct::kLeaningPage) settings += " 背面勾配=" + c.Text(ct::kLeaningBatter);
    // The crack option is a design-conditions control, so it is read from the conditions, not from
    // the tool.
    if (conditions.Controls().Checked("CheckBox7")) settings += "  Zc考慮";
    std::printf("%s\n%s\n", settings.c_str(), std::string(ctab::kEarthPressureHeader).c_str());
    // The earth-pressure grid keeps its first two columns as left-aligned text; the bearing-factor
    // grids below keep one.
    PrintGrid(tables.StringGrid1, 2);
    // Each bearing-factor grid is printed under the title of the chart that matches it, chosen by
    // comparing the grid's name.
    for (std::string_view grid : {ctab::kNcGrid, ctab::kNqGrid, ctab::kNgammaGrid}) {
        const std::string_view chart = grid == ctab::kNcGrid   ? ctab::kNcChart
                                       : grid == ctab::kNqGrid ? ctab::kNqChart
                                                               : ctab::kNgammaChart;
        std::printf("\n%s\n", tables.GetChart(chart).Title.c_str());
        PrintGrid(tables.Grid(grid), 1);
    }
    return 0;
}


// `stelvar-cli size`: one outline box stepped through a range for each input.
struct SizingCommand {
    // Files or folders as given; an empty list means one scan of the default design conditions.
    std::vector<std::string> Inputs;
    std::vector<Assignment> Assignments;
    // The name or caption of the box to scan; RunCommandLine refuses the command when this is
    // empty.
    std::string Vary;
    // From, To and Step each replace only their own part of the default range, so any subset may
    // be given.
    std::optional<double> From;
    std::optional<double> To;
    std::optional<double> Step;
    bool Json = false;
    // --standard ID|PROFILE_FILE|stored: every candidate runs every case of the standard.
    std::optional<std::string> Standard;
    std::optional<standards::Profile> Profile;  // read once for every input; none for stored
};

// The pad is clamped at zero, so a cell wider than the width comes back unchanged instead of
// underflowing.
std::string Padded(const std::string& cell, std::size_t width, bool right) {
    const std::string pad(width > DisplayWidth(cell) ? width - DisplayWidth(cell) : 0, ' ');
    return right ? pad + cell : cell + pad;
}

// Joins names with ・: {"A", "B", "C"} gives "A・B・C", and an empty list gives "".
std::string JoinedCases(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& n : names) out += (out.empty() ? "" : "・") + n;
    return out;
}

void PrintSizingTable(const SizingResult& r, const Guidance& g, const std::string& label) {
    std::printf("%s\n", label.c_str());
    // The range in millimetres and the cases each candidate was run in. These are the standard's
    // case names, or the ordinary and seismic pair, or the ordinary case alone.
    std::printf("  %s (%s)  %s 〜 %s mm  %s mm 刻み  %s\n", std::string(r.Box.Caption).c_str(),
                std::string(r.Box.Name).c_str(), MillimetreText(r.Range.From).c_str(),
                MillimetreText(r.Range.To).c_str(), MillimetreText(r.Range.Step).c_str(),
                r.Standard ? JoinedCases(r.StandardCases).c_str() : r.BothCases ? "常時・地震時" : "常時");
    if (r.Standard) std::printf("  %s\n", SizingStandardLine(r.Standard->second).c_str());
    // The rows are built as cells first, header included, so every column's width is known before
    // anything is printed.
    std::vector<std::vector<std::string>> rows = {{"寸法(mm)", "判定", "支配照査", "比率", "設定"}};
    for (std::size_t i = 0; i < r.Candidates.size(); ++i) {
        const SizingCandidate& c = r.Candidates[i];
        const CandidateCells cells = CandidateTableCells(c);
        const std::string& verdict = cells.Verdict;
        const std::string& governing = cells.Governing;
        const std::string& ratio = cells.Ratio;
        // The last column holds the applied settings for a candidate that ran, or else its reason
        // for not running. Line ends are turned into spaces so the reason stays on its row.
        std::string last = c.Status == CandidateStatus::Ran ? cells.Apply : TerminalText(c.Reason);
        for (char& ch : last)
            if (ch == '\n') ch = ' ';
        // Smallest holds the index of the candidate to mark, and it is compared by position in
        // Candidates.
        if (r.Smallest == i) last += "  ← 最小";
        // The first column is the value of the first applied setting, and is empty when the
        // candidate applied none.
        rows.push_back({c.Apply.empty() ? std::string() : c.Apply.front().second, verdict, governing, ratio, last});
    }
    std::vector<std::size_t> widths(5, 0);
    for (const auto& row : rows)
        for (std::size_t k = 0; k < row.size(); ++k) widths[k] = std::max(widths[k], DisplayWidth(row[k]));
    for (const auto& row : rows) {
        std::string line = " ";
        for (std::size_t k = 0; k < row.size(); ++k)
            line += " " + (k + 1 == row.size() ? row[k] : Padded(row[k], widths[k], k == 0 || k == 3));
        while (!line.empty() && line.back() == ' ') line.pop_back();
        std::printf("%s\n", line.c_str());
    }
    // The smallest candidate's value and settings, or a line saying that no value in the range
    // passed every check.
    if (r.Smallest)
        std::printf("  全照査OKの最小寸法: %s mm (%s)\n", MillimetreText(r.Candidates[*r.Smallest].Value).c_str(),
                    CandidateTableCells(r.Candidates[*r.Smallest]).Apply.c_str());
    else
        std::printf("  全照査OKの最小寸法: 範囲内になし\n");
    // Guidance lists its single-box changes only when the input's own dimensions fail; otherwise
    // one line says they pass.
    if (!g.Failing) {
        std::printf("  入力の寸法で全照査OK\n");
        return;
    }
    std::printf("  全照査OKとなる寸法 (各幅を単独で変えた場合):\n");
    for (const GuidanceItem& item : g.Items) std::printf("    %s\n", item.Text.c_str());
}

// Exit status 0 when every input was scanned, 1 when one could not be read or scanned.
int RunSizingCommand(const SizingCommand& cmd) {
    // No file gives one run of the default conditions. Files or folders that expand to nothing
    // give no run and status 0.
    std::vector<std::optional<std::string>> runs;
    for (const std::string& f : ExpandInputs(cmd.Inputs)) runs.emplace_back(f);
    if (cmd.Inputs.empty()) runs.emplace_back(std::nullopt);
    int status = 0;
    for (const auto& file : runs) {
        const std::string label = file ? DisplayPath(*file) : std::string("(default design conditions)");
        try {
            // Fresh forms for each input, so one file's values and --set changes never carry into
            // the next.
            DesignConditionsForm conditions;
            AllowableStressForm stresses;
            if (file) LoadDesignConditionsFile(*file, conditions, stresses);
            // Under a standard the inputs only a profile reads (地域係数, 地盤種別, 地域区分)
            // are its inputs, not boxes; the crest load is a box the standard's cases read.
            std::optional<SizingStandard> standard;
            if (cmd.Standard) {
                standard.emplace();
                // stored reads the profile and its inputs from the lines the file saved. An empty
                // profile line stops this input with its message.
                if (*cmd.Standard == "stored") {
                    const std::string line = conditions.Controls().Text(kStandardProfile);
                    if (line.empty())
                        throw std::runtime_error("この設計条件には設計基準が保存されていません(--standard stored)");
                    standard->Profile = StoredProfileOf(line);
                    standard->Inputs = StoredInputsOf(conditions.Controls().Text(kStandardInputs));
                } else {
                    // Any other value copies the profile that RunCommandLine resolved once before
                    // the scan.
                    standard->Profile = *cmd.Profile;
                }
            }
            for (const Assignment& as : cmd.Assignments) {
                // Under a standard, an input only the profile reads changes the standard's inputs
                // and is never set on the form.
                if (standard && IsProfileOnlyInput(as.Name)) {
                    standards::SetEngineerInput(standard->Inputs, as.Name, as.Value);
                    continue;
                }
                if (as.Name == kBackfillSoil) ChooseBackfillSoil(conditions, as.Value);
                else conditions.SetValue(as.Name, as.Value);
                // A design case set on the conditions is copied to the allowable stresses, keeping
                // the two forms in agreement as a loaded file has them.
                if (as.Name == "RadioGroup5")
                    stresses.SetIndex(allowable_stress::kDesignCase, conditions.Controls().Index("RadioGroup5"));
            }
            // The default range reads the conditions after every --set, so it starts from the
            // box's value as changed.
            SizingRange range = DefaultSizingRange(conditions.Controls(), cmd.Vary);
            if (cmd.From) range.From = *cmd.From;
            if (cmd.To) range.To = *cmd.To;
            if (cmd.Step) range.Step = *cmd.Step;
            SizingOptions options;
            // A null standard runs the candidates as the plain run. The pointer stays valid
            // because standard lives until this input ends.
            options.Standard = standard ? &*standard : nullptr;
            const SizingResult result = RunSizing(conditions, stresses, cmd.Vary, range, options);
            for (const std::string& name : result.StandardSkipped)
                std::cerr << "stelvar-cli: size: " << label << ": note: " << name
                          << ": 設計条件が常時のため、設計水平震度を入力値とするこの荷重ケースは計算しません\n";
            // The guidance is worked out on the input's own conditions, separately from the
            // candidates of the scan.
            const Guidance guidance = ComputeGuidance(conditions, stresses, {}, options.Standard);
            if (cmd.Json)
                std::cout << SizingToJson(result, guidance, file ? DisplayPath(*file) : std::string()).dump() << '\n';
            else
                PrintSizingTable(result, guidance, label);
            std::cout.flush();
        } catch (const std::exception& e) {
            std::cout.flush();
            std::cerr << "stelvar-cli: size: " << label << ": " << TerminalText(TextFromOutside(e.what())) << '\n';
            status = 1;
        }
    }
    return status;
}

// Where the documents of a run go; an empty path writes none.
struct DocumentTargets {
    std::string Text;
    std::string Pdf;
    std::string ReportPdf;
    std::string Docx;
    std::string Drawing;  // the structure drawing, with its choices
    // Scale, gravel, drains and joints of the structure drawing, read only when Drawing names a
    // file.
    drawing::DrawingOptions DrawingChoices;
};

// `--case both`: the ordinary case from a copy of the conditions switched to 常時, then
// the seismic case as entered; findings and failures name their case. Returns the exit
// status of the input.
int RunPairInput(const std::optional<std::string>& file, const std::string& label,
                 const DesignConditionsForm& conditions, const AllowableStressForm& stresses,
                 const DocumentTargets& targets, bool json, std::ostream& out, std::ostream& err,
                 std::vector<office::ResultsRow>* sheet = nullptr, std::string* why = nullptr) {
    // The pair is built from the conditions and stresses without changing them. Each finding of
    // either case is reported, and why keeps the text of the first error only.
    const PairInputs inputs = PairInputsOf(conditions, stresses);
    const bool refused = CheckPairInputs(inputs, [&](const PairFinding& f) {
        err << "stelvar-cli: " << label << ": " << DesignCaseName(f.Case) << ": "
                  << (f.Finding.Kind == FindingKind::Error ? "error: " : "warning: ")
                  << TerminalText(f.Finding.Message) << '\n';
        if (why != nullptr && why->empty() && f.Finding.Kind == FindingKind::Error)
            *why = std::string(DesignCaseName(f.Case)) + ": 入力エラー: " + TerminalText(f.Finding.Message);
    });
    // A refused pair runs neither case and writes no document.
    if (refused) return 1;

    PairOutcome outcome;
    try {
        // Stores are needed only for the text, PDF, report and Word documents. The drawing, JSON
        // and sheet below use the outcome alone.
        if (!targets.Text.empty() || !targets.Pdf.empty() || !targets.ReportPdf.empty() || !targets.Docx.empty()) {
            ResultsStore ordinary;
            ResultsStore seismic;
            // Both stores are set up alike before RunPairWithReport fills one per case.
            SetUpResultsWindow(ordinary, 0);
            SetUpResultsWindow(seismic, 0);
            const std::string title =
                DocumentTitle(inputs.Seismic.Conditions.Controls(), file ? ProjectTitle(*file) : std::string());
            outcome = RunPairWithReport(inputs, ordinary, seismic, title);
            const CaseDocument ordinaryDocument{ordinary,
                                                ReadTextExportConditions(inputs.Ordinary.Conditions.Controls())};
            const CaseDocument seismicDocument{seismic,
                                               ReadTextExportConditions(inputs.Seismic.Conditions.Controls())};
            // The text and the PDF read the two stores before those are moved into the pair below,
            // so they must be written first.
            if (!targets.Text.empty()) {
                MakeFolder(fs::path(targets.Text).parent_path());
                WritePairTextExport(outcome.Summary, ordinaryDocument, seismicDocument, fs::path(targets.Text));
            }
            if (!targets.Pdf.empty()) {
                MakeFolder(fs::path(targets.Pdf).parent_path());
                WriteFileReplacing(fs::path(targets.Pdf),
                                   PairPdfExportBytes(outcome.Summary, ordinary, ordinaryDocument.Conditions, seismic,
                                                      seismicDocument.Conditions, title));
            }
            if (!targets.ReportPdf.empty() || !targets.Docx.empty()) {
                // The print-all pages as the seismic conditions give them, as 計算書印刷 prints the pair.
                const PrintAllSelection pages = PrintAllSelectionOf(inputs.Seismic.Conditions.Controls());
                // From here ordinary and seismic belong to the pair, and nothing after this line
                // reads the local stores.
                PairDocuments pair{inputs, std::move(ordinary), std::move(seismic), outcome.Summary};
                const DeliveryDocument document = PairDeliveryDocument(pair, pages.Pages, pages.Slabs, title);
                if (!targets.ReportPdf.empty()) {
                    MakeFolder(fs::path(targets.ReportPdf).parent_path());
                    WriteDeliveryPdf(document, fs::path(targets.ReportPdf));
                }
                if (!targets.Docx.empty()) {
                    MakeFolder(fs::path(targets.Docx).parent_path());
                    // Each note WriteDocx returns is printed as a warning; the notes do not change
                    // the input's status.
                    for (const std::string& note : WriteDocx(document, PairDocxGroups(document), fs::path(targets.Docx)))
                        err << "stelvar-cli: " << label << ": warning: " << TerminalText(note) << '\n';
                }
            }
        } else {
            outcome = RunPair(inputs);
        }
    } catch (const PairCaseError& e) {
        out.flush();
        err << "stelvar-cli: " << label << ": " << DesignCaseName(e.Case()) << ": "
            << TerminalText(e.Message()) << '\n';
        if (why != nullptr)
            *why = std::string(DesignCaseName(e.Case())) + ": 計算エラー: " + TextFromOutside(TerminalText(e.Message()));
        return 1;
    }
    if (!targets.Drawing.empty()) {
        // Both cases' verdicts on the one section.
        drawing::WallSheetInput drawn;
        drawn.Title = DocumentTitle(inputs.Seismic.Conditions.Controls(), file ? ProjectTitle(*file) : std::string());
        // The drawing holds pointers into outcome, which lives until this function returns.
        drawn.Cases = {{DesignCase::Ordinary, &outcome.Ordinary}, {DesignCase::Seismic, &outcome.Seismic}};
        drawn.Rows = outcome.Summary;
        drawn.KhText = inputs.Seismic.Conditions.Controls().Text("Edit61");
        drawn.Options = targets.DrawingChoices;
        MakeFolder(fs::path(targets.Drawing).parent_path());
        drawing::WriteWallSheet(drawn, fs::path(targets.Drawing));
    }
    if (sheet != nullptr) {
        const std::string name = file ? DisplayPath(*file) : std::string();
        std::vector<SummaryRow> ordinaryRows, seismicRows;
        // Summary rows are split by case: ordinary rows go to the first sheet row, and every other
        // row goes to the second.
        for (const SummaryRow& r : outcome.Summary)
            (r.Case == DesignCase::Ordinary ? ordinaryRows : seismicRows).push_back(r);
        sheet->push_back({name, std::string(DesignCaseName(DesignCase::Ordinary)), outcome.Ordinary, ordinaryRows, {}});
        sheet->push_back({name, std::string(DesignCaseName(DesignCase::Seismic)), outcome.Seismic, seismicRows, {}});
    }
    // JSON is one line for the whole pair. The text form prints both cases' summaries, then the
    // pair's summary lines.
    if (json) {
        out << PairOutcomeToJson(outcome, file ? DisplayPath(*file) : std::string()).dump() << '\n';
    } else {
        PrintSummary(out, outcome.Ordinary, label + " [" + std::string(DesignCaseName(DesignCase::Ordinary)) + "]");
        PrintSummary(out, outcome.Seismic, label + " [" + std::string(DesignCaseName(DesignCase::Seismic)) + "]");
        for (const std::string& line : SummaryTextLines(outcome.Summary)) out << line << '\n';
    }
    return 0;
}

// `--standard`: every case of the profile that applies, each validated and run as the
// single run with its equivalent settings; findings and failures name their case. With
// documents asked for, each case is written into its own store and the documents are the
// summary of all cases followed by each case's document, as the pair writes its two.
// Returns the exit status of the input.
int RunStandardInput(const std::optional<std::string>& file, const std::string& label,
                     const standards::Profile& profile, const standards::EngineerInputs& engineer,
                     const DesignConditionsForm& conditions, const AllowableStressForm& stresses,
                     const DocumentTargets& targets, bool json, std::ostream& out, std::ostream& err,
                     std::vector<office::ResultsRow>* sheet = nullptr) {
    std::vector<StandardCaseInputs> cases;
    std::vector<std::string> skipped;
    try {
        // A crest load the file holds (⑤天端水平荷重) is the engineer's as much as one given
        // with --set (which has already been written into the boxes): a fence load on the
        // file is never dropped from the standard's cases. The desktop reads the boxes alike.
        cases = StandardCasesOf(profile, WithCrestLoadOf(engineer, conditions), conditions, stresses, &skipped);
    } catch (const standards::ResolveError& e) {
        err << "stelvar-cli: " << label << ": error: " << TerminalText(e.what()) << '\n';
        return 1;
    } catch (const StandardCaseError& e) {
        err << "stelvar-cli: " << label << ": error: " << TerminalText(e.what()) << '\n';
        return 1;
    }
    // skipped names the cases left out because the conditions are ordinary; each gets a note, not
    // an error.
    for (const std::string& name : skipped)
        err << "stelvar-cli: " << label << ": note: " << name
            << ": 設計条件が常時のため、設計水平震度を入力値とするこの荷重ケースは計算しません\n";
    // Nothing run is nothing judged: a standard none of whose cases applies is no result.
    if (cases.empty()) {
        err << "stelvar-cli: " << label << ": error: " << profile.Name
            << ": この入力に当てはまる荷重ケースがありません(荷重ケースを選ぶ入力を確かめてください)\n";
        return 1;
    }
    bool refused = false;
    // |= keeps calling CheckInputs after a refusal, so the findings of every case are printed
    // before the input is refused.
    for (const StandardCaseInputs& c : cases)
        refused |= CheckInputs(c.Conditions.Controls(), c.Stresses.Controls(), [&](const InputFinding& f) {
            err << "stelvar-cli: " << label << ": " << c.Name << ": "
                << (f.Kind == FindingKind::Error ? "error: " : "warning: ") << TerminalText(f.Message) << '\n';
        });
    if (refused) return 1;
    std::vector<StandardCaseRun> runs;
    if (!targets.Text.empty() || !targets.Pdf.empty() || !targets.ReportPdf.empty() || !targets.Docx.empty()) {
        // One store per case, in case order; runs[i], stores[i] and cases[i] are matched by
        // position below.
        std::vector<ResultsStore> stores(cases.size());
        for (ResultsStore& store : stores) SetUpResultsWindow(store, 0);
        const std::string title =
            DocumentTitle(conditions.Controls(), file ? ProjectTitle(*file) : std::string());
        try {
            runs = RunStandardWithReport(cases, stores, title);
        } catch (const std::exception& e) {
            out.flush();
            err << "stelvar-cli: " << label << ": " << TerminalText(e.what()) << '\n';
            return 1;
        }
        // The summary rows of all cases are worked out once and head both the text and the PDF
        // documents.
        const std::vector<SummaryRow> summary = StandardSummary(runs);
        if (!targets.Text.empty()) {
            std::vector<NamedCaseDocument> documents;
            for (std::size_t i = 0; i < runs.size(); ++i)
                documents.push_back(
                    {runs[i].Name, {stores[i], ReadTextExportConditions(cases[i].Conditions.Controls())}});
            MakeFolder(fs::path(targets.Text).parent_path());
            WriteFileReplacing(fs::path(targets.Text),
                               CasesTextExportBytes(StandardSummaryTextLines(profile, runs, summary), documents));
        }
        if (!targets.Pdf.empty()) {
            std::vector<PdfCaseDocument> documents;
            for (std::size_t i = 0; i < runs.size(); ++i)
                documents.push_back({runs[i].Name, stores[i], ReadTextExportConditions(cases[i].Conditions.Controls())});
            std::vector<std::string> notes;
            // Each note line loses its first two characters before it goes into the PDF.
            for (const std::string& n : StandardNoteLines(profile, runs, summary)) notes.push_back(n.substr(2));
            MakeFolder(fs::path(targets.Pdf).parent_path());
            WriteFileReplacing(fs::path(targets.Pdf), CasesPdfExportBytes(summary, notes, documents, title));
        }
        if (!targets.ReportPdf.empty() || !targets.Docx.empty()) {
            // The print-all pages as the conditions give them, each case after the summary.
            const PrintAllSelection pages = PrintAllSelectionOf(conditions.Controls());
            std::vector<DeliveryCase> delivered;
            std::vector<std::string> names;
            for (std::size_t i = 0; i < runs.size(); ++i) {
                // Each delivered case points into stores, which outlives the document built from
                // it.
                delivered.push_back({runs[i].Name, &stores[i]});
                names.push_back(runs[i].Name);
            }
            const DeliveryDocument document = CasesDeliveryDocument(
                CasesSummaryPage(StandardSummaryTextLines(profile, runs, summary), names), delivered, pages.Pages,
                pages.Slabs, title);
            if (!targets.ReportPdf.empty()) {
                MakeFolder(fs::path(targets.ReportPdf).parent_path());
                WriteDeliveryPdf(document, fs::path(targets.ReportPdf));
            }
            if (!targets.Docx.empty()) {
                MakeFolder(fs::path(targets.Docx).parent_path());
                for (const std::string& note : WriteDocx(document, CasesDocxGroups(document, names), fs::path(targets.Docx)))
                    err << "stelvar-cli: " << label << ": warning: " << TerminalText(note) << '\n';
            }
        }
    } else {
        // Without documents the cases run one by one. The first that throws stops the input with
        // status 1, and nothing is printed for any case.
        for (StandardCaseInputs& c : cases) {
            try {
                runs.push_back(RunStandardCase(c));
            } catch (const std::exception& e) {
                out.flush();
                err << "stelvar-cli: " << label << ": " << c.Name << ": " << TerminalText(e.what()) << '\n';
                return 1;
            }
        }
    }
    if (!targets.Drawing.empty()) {
        // Every case's verdicts on the one section, as --case both puts the pair's two; the
        // standard named in the title block, each seismic case's kh in the conditions.
        const drawing::WallSheetInput drawn =
            drawing::StandardWallSheet(profile, cases, runs,
                                       DocumentTitle(conditions.Controls(), file ? ProjectTitle(*file) : std::string()),
                                       targets.DrawingChoices);
        MakeFolder(fs::path(targets.Drawing).parent_path());
        drawing::WriteWallSheet(drawn, fs::path(targets.Drawing));
    }
    if (sheet != nullptr) {
        // A row per case, as --case both writes the pair's two: the case's name, its rows
        // as the standard summarises them (verdicts, governing check and ratios).
        const std::string name = file ? DisplayPath(*file) : std::string();
        const std::vector<SummaryRow> summary = StandardSummary(runs);
        for (const StandardCaseRun& run : runs) {
            std::vector<SummaryRow> rows;
            // Each case's sheet row takes the summary rows whose case name matches its own,
            // keeping their order.
            for (const SummaryRow& r : summary)
                if (r.CaseName == run.Name) rows.push_back(r);
            sheet->push_back({name, run.Name, run.Outcome, std::move(rows), {}});
        }
    }
    // JSON is a single line for the whole standard run, and no text summary follows it.
    if (json) {
        out << StandardRunToJson(profile, runs, file ? DisplayPath(*file) : std::string()).dump() << '\n';
        return 0;
    }
    out << label << " 設計基準: " << profile.Name << '\n';
    for (const StandardCaseRun& r : runs) {
        // A case whose rules only show stability prints its figures without verdicts, passing
        // judged false.
        PrintSummary(out, r.Outcome, label + " [" + r.Name + "]", !r.Rules.StabilityShown);
        Print(out, "  kh               %g\n", r.Kh);
        for (const StandardCheck& c : JudgeStandardRules(r)) {
            const SummaryComparisonTexts t = SummaryComparison(c.Row);
            // A rule row that is not judged prints 参考 in place of OK or NO.
            out << "  基準の照査: " << c.Name << "  " << t.Value << ' ' << t.Relation << ' ' << t.Limit << ' '
                << (!c.Row.Judged ? "参考" : c.Row.Ok ? "OK" : "NO") << '\n';
        }
        // Then come the checks the rules leave unjudged and those they list as unchecked, one line
        // each.
        for (const std::string& n : NotJudgedOf(r.Rules)) out << "  判定しない照査: " << n << '\n';
        for (const std::string& u : r.Rules.Unchecked) out << "  未対応の照査: " << u << '\n';
    }
    const std::vector<SummaryRow> summary = StandardSummary(runs);
    for (const std::string& line : StandardSummaryTextLines(profile, runs, summary)) out << line << '\n';
    return 0;
}

// What one input printed while inputs run in parallel, kept until the inputs before it
// are printed.
struct InputPrinted {
    std::string Out;
    std::string Err;
    int Status = 0;
    // An exception the input's run let through, kept so the printing thread rethrows it in input
    // order.
    std::exception_ptr Escaped;
    // Set last by the worker and read under the mutex; the printing thread waits on this flag.
    bool Done = false;
};

// Runs every input and returns the exit status of the batch. With one job the inputs run
// one after the other straight onto standard output and error; with more, that many
// threads take the next input each, and every input's output and messages are printed
// in input order as soon as the inputs before it are done, so that the batch prints
// exactly what one job prints.
int RunInputs(const std::vector<std::optional<std::string>>& runs, unsigned jobs,
              const std::function<int(const std::optional<std::string>&, std::ostream&, std::ostream&)>& run) {
    int status = 0;
    // One job or a single input needs no buffering, and an exception from run leaves at once.
    if (jobs <= 1 || runs.size() <= 1) {
        // Statuses are ORed together, so one input returning 1 makes the batch status 1.
        for (const auto& file : runs) status |= run(file, std::cout, std::cerr);
        return status;
    }
    std::vector<InputPrinted> printed(runs.size());
    std::mutex mutex;
    std::condition_variable done;
    std::size_t awaited = 0;  // the input the printing waits for; only its end wakes it
    // The counter hands each index to one worker only. Indices past the end of the list finish a
    // worker's loop.
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        for (std::size_t i; (i = next++) < runs.size();) {
            // Everything the input writes is buffered, so concurrent inputs never interleave on
            // the terminal.
            std::ostringstream out;
            std::ostringstream err;
            InputPrinted p;
            try {
                p.Status = run(runs[i], out, err);
            } catch (...) {
                p.Escaped = std::current_exception();
            }
            p.Out = std::move(out).str();
            p.Err = std::move(err).str();
            p.Done = true;
            bool wake = false;
            {
                const std::lock_guard<std::mutex> lock(mutex);
                // Storing the result and reading awaited under the one lock keeps the printer from
                // missing a notify. Either it sees Done when it checks, or it is already waiting.
                printed[i] = std::move(p);
                wake = i == awaited;
            }
            if (wake) done.notify_one();
        }
    };
    std::vector<std::jthread> workers;
    // No more threads than inputs: 3 inputs with 8 jobs start 3 threads.
    for (std::size_t k = 0; k < std::min<std::size_t>(jobs, runs.size()); ++k) workers.emplace_back(work);
    for (std::size_t i = 0; i < printed.size(); ++i) {
        InputPrinted p;
        {
            std::unique_lock<std::mutex> lock(mutex);
            awaited = i;
            // The predicate is tested before waiting, so an input finished earlier is taken at
            // once. Only the worker of the awaited input notifies.
            done.wait(lock, [&] { return printed[i].Done; });
            p = std::move(printed[i]);
        }
        if (p.Escaped) {
            // Setting next to the end stops workers from taking more inputs. The jthreads join
            // while the rethrow unwinds, once they finish the inputs they hold, whose output is
            // not printed.
            next = runs.size();
            std::rethrow_exception(p.Escaped);
        }
        // Standard output is flushed before an input's messages, so they follow the earlier
        // inputs' results; the input's own results come after its messages.
        if (!p.Err.empty()) {
            std::cout.flush();
            std::cerr << p.Err;
        }
        std::cout << p.Out;
        status |= p.Status;
    }
    return status;
}

// `stelvar-cli slope GROUND.json`: circular slip of a ground without a wall. With
// --circle the one circle, else the search; each method asked for (both by default) as
// a table or as one JSON line. Exit status 1 when the ground cannot be read or a circle
// has no safety factor, 2 for a usage error.
struct SlopeCommand {
    std::string Input;
    // XC,YC,R as one text; empty means the search for the critical circle.
    std::string Circle;
    // fellenius, bishop, or empty for both; the parser allows no other value.
    std::string Method;
    int Slices = 50;
    bool Json = false;
};

int RunSlopeCommand(const SlopeCommand& cmd) {
    namespace sl = stelvar::slope;
    std::optional<sl::Circle> circle;
    if (!cmd.Circle.empty()) {
        double v[3];
        char tail = 0;
        // %c catches anything after the third number, so sscanf returns 3 only for exactly three.
        // "2,8,6.5" passes, while "2,8,6.5,1" returns 4 and is refused; R must also be above zero.
        if (std::sscanf(cmd.Circle.c_str(), "%lf,%lf,%lf%c", &v[0], &v[1], &v[2], &tail) != 3 ||
            !std::isfinite(v[0]) || !std::isfinite(v[1]) || !std::isfinite(v[2]) || !(v[2] > 0.0)) {
            std::cerr << "stelvar-cli: slope: --circle expects XC,YC,R (finite numbers, R > 0), got '" << cmd.Circle
                      << "'\n";
            return 2;
        }
        circle = sl::Circle{v[0], v[1], v[2]};
    }
    std::vector<sl::Method> methods;
    // When both run, Fellenius comes first, then Bishop.
    if (cmd.Method.empty() || cmd.Method == "fellenius") methods.push_back(sl::Method::Fellenius);
    if (cmd.Method.empty() || cmd.Method == "bishop") methods.push_back(sl::Method::Bishop);
    sl::Ground ground;
    try {
        ground = sl::LoadGroundFile(cmd.Input);
        // The search's work is checked before any method runs; a given circle skips this check.
        if (!circle) sl::CheckSearchWork(ground, cmd.Slices);
    } catch (const sl::GroundError& e) {
        std::cerr << "stelvar-cli: slope: " << DisplayPath(cmd.Input) << ": " << TextFromOutside(e.what()) << '\n';
        return 1;
    }
    int status = 0;
    for (const sl::Method method : methods) {
        sl::CircleResult result;
        sl::SearchResult search;
        if (circle) {
            result = sl::AnalyseCircle(ground, *circle, method, cmd.Slices);
            // A faulty circle fails only this method, and the other method still runs.
            if (result.Fault != sl::CircleFault::None) {
                std::cout.flush();
                std::cerr << "stelvar-cli: slope: " << DisplayPath(cmd.Input) << ": " << sl::MethodCaption(method) << ": "
                          << sl::CircleFaultText(result.Fault) << '\n';
                status = 1;
                continue;
            }
        } else {
            search = sl::SearchCritical(ground, method, cmd.Slices);
            if (!search.Found) {
                std::cout.flush();
                std::cerr << "stelvar-cli: slope: " << DisplayPath(cmd.Input) << ": " << sl::MethodCaption(method)
                          << ": 探索範囲に安全率の求まる円がありません (" << search.CirclesTried << " 円を計算)\n";
                status = 1;
                continue;
            }
            // The critical circle is reported like a given one. The text form also gets the search
            // so it can describe it.
            result = std::move(search.Critical);
        }
        if (cmd.Json)
            std::cout << sl::CircleResultJson(method, result).dump() << '\n';
        else
            std::cout << sl::CircleResultText(ground, method, result, circle ? nullptr : &search) << '\n';
    }
    return status;
}

// Options whose value is a file or folder name.
bool NamesAPath(std::string_view option) {
    // Both "--opt VALUE" (the option in the argument before) and "--opt=VALUE" are looked up in
    // this list.
    static constexpr std::string_view kPathOptions[] = {"--txt",  "--pdf",        "--report-pdf", "--docx",
                                                        "--xlsx", "--wmf",        "--ground-json", "--template",
                                                        "--save",  "--dxf"};
    return std::find(std::begin(kPathOptions), std::end(kPathOptions), option) != std::end(kPathOptions);
}

// Every argument is text the program keeps as UTF-8, checked before any command reads
// it: a script saved on Japanese Windows passes its text in code page 932. A file or
// folder name (one that exists, or the value of an option that names a file) is used by
// its bytes, as a name unpacked from a Windows archive is, and shown converted; any
// other argument that is not UTF-8 is refused, naming it as code page 932 reads it.
// Returns false when an argument was refused.
bool ArgumentsAreText(int argc, char** argv) {
    // argv[0], the program's own path, is not checked.
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (IsValidUtf8(arg)) continue;
        std::error_code ec;
        // The argument before is consulted only from argv[2] on, since argv[1] follows only the
        // program name.
        bool path = fs::exists(fs::path(std::string(arg)), ec) || (i > 1 && NamesAPath(argv[i - 1]));
        // For "--opt=VALUE", the part before the first '=' names the option.
        if (const auto eq = arg.find('='); !path && eq != std::string_view::npos && arg.starts_with("--"))
            path = NamesAPath(arg.substr(0, eq));
        if (path) continue;
        std::cerr << "stelvar-cli: 引数「" << TextFromOutside(arg)
                  << "」はUTF-8ではありません(コードページ932として読んで表示しています)。"
                     "UTF-8で与えて下さい\n";
        // The first refused argument ends the check; later ones are not looked at.
        return false;
    }
    return true;
}

int RunCommandLine(int argc, char** argv) {
    CLI::App app{"Stelvar: design calculation of plain-concrete retaining walls"};
    std::vector<std::string> inputs;
    std::vector<std::string> sets;
    bool json = false;
    std::string txtPath;
    app.add_option("files", inputs, "design-conditions files (.dat) or directories of them");
    // take_all keeps the values of every --set given, so each adds its assignments to the earlier
    // ones.
    app.add_option("--set", sets, "set a control before the run: Name=value")->take_all();
    app.add_flag("--json", json, "print every result field as one JSON object per input");
    // expected(0, 1) lets the option stand bare, leaving the path empty for the default name set
    // after parsing; count() tells whether it was given at all.
    CLI::Option* txt = app.add_option("--txt", txtPath,
                                      "write the calculation document as text (default 擁壁.txt)")
                           ->expected(0, 1);
    std::string pdfPath;
    CLI::Option* pdf = app.add_option("--pdf", pdfPath,
                                      "write the calculation document as PDF (default 擁壁計算結果.pdf)")
                           ->expected(0, 1);
    std::string reportPdfPath;
    CLI::Option* reportPdf =
        app.add_option("--report-pdf", reportPdfPath,
                       "write the printed report as PDF for electronic delivery (default 擁壁計算書.pdf)")
            ->expected(0, 1);
    std::string docxPath;
    CLI::Option* docx =
        app.add_option("--docx", docxPath, "write the printed report as an editable Word file (default 擁壁計算書.docx)")
            ->expected(0, 1);
    std::string xlsxPath;
    CLI::Option* xlsx = app.add_option("--xlsx", xlsxPath,
                                       "write every input's verdicts, ratios and main figures as a spreadsheet "
                                       "(default 擁壁計算結果.xlsx)")
                            ->expected(0, 1);
    std::string wmfDir;
    app.add_option("--wmf", wmfDir, "write the figures as Windows metafiles into DIR");
    std::string dxfPath;
    CLI::Option* dxf =
        app.add_option("--dxf", dxfPath,
                       "write the wall's structure drawing as a DXF sheet (default 擁壁構造図.dxf)")
            ->expected(0, 1);
    drawing::DrawingOptions drawingOptions;
    app.add_option("--dxf-scale", drawingOptions.Scale, "scale of the drawing 1:N (20, 30, 50 or 100; default 50)")
        ->check(CLI::IsMember({20, 30, 50, 100}));
    app.add_option("--gravel", drawingOptions.GravelThickness,
                   "foundation gravel thickness under the base in mm (default 200)")
        ->check(CLI::Range(0.0, 2000.0));
    app.add_option("--drain-area", drawingOptions.DrainArea,
                   "front face per drain pipe in m2 (default 3.0: one pipe per 3 m2)")
        ->check(CLI::Range(0.5, 100.0));
    app.add_option("--joint-spacing", drawingOptions.JointSpacing, "expansion joint spacing in m (default 10)")
        ->check(CLI::Range(1.0, 100.0));
    std::string groundJsonPath;
    CLI::Option* groundJson =
        app.add_option("--ground-json", groundJsonPath,
                       "write the ground the circular-slip check of the wall cuts as GROUND.json, for "
                       "`stelvar-cli slope` (default GROUND.json)")
            ->expected(0, 1);
    // hardware_concurrency may report 0, so the default is at least one job.
    unsigned jobs = std::max(1u, std::thread::hardware_concurrency());
    app.add_option("-j,--jobs", jobs, "inputs run at the same time (default: all cores; 1: one after the other)")
        ->check(CLI::Range(1u, 1024u));
    std::string designCase;
    app.add_option("--case", designCase,
                   "design case: ordinary, seismic, or both in one run (default: as the conditions say); with --standard, all")
        ->check(CLI::IsMember({"ordinary", "seismic", "both", "all"}));
    std::string standardId;
    CLI::Option* standardOption = app.add_option(
        "--standard", standardId,
        "run every load case of a design standard: a shipped id (classic, road-h24, development-r5), a profile file, "
        "or stored (the one each file keeps)");
    CLI::App* coefficients =
        app.add_subcommand("coefficients", "print the earth-pressure coefficient and bearing-factor tables");
    std::vector<std::string> coefficientSets;
    coefficients->add_option("--set", coefficientSets, "set a control of the coefficient tool: Name=value")
        ->take_all();
    CLI::App* verify = app.add_subcommand(
        "verify", "compare the engine with closed forms and hand calculations; exit 0 when all agree");
    bool verifyJson = false;
    verify->add_flag("--json", verifyJson, "print one JSON object per case");
    std::string verifyTxt;
    CLI::Option* verifyTxtOption =
        verify->add_option("--txt", verifyTxt, "write the report as text (default 検証報告書.txt)")->expected(0, 1);
    std::string verifyPdf;
    CLI::Option* verifyPdfOption =
        verify->add_option("--pdf", verifyPdf, "write the report as PDF (default 検証報告書.pdf)")->expected(0, 1);
    CLI::App* size = app.add_subcommand(
        "size", "step one outline box through a range and find the smallest value with every check OK");
    SizingCommand sizing;
    size->add_option("files", sizing.Inputs, "design-conditions files (.dat) or directories of them");
    size->add_option("--vary", sizing.Vary, "the box to vary: its name (Edit37) or caption (天端幅)");
    size->add_option("--from", sizing.From, "first value in mm (default: the current value)");
    size->add_option("--to", sizing.To, "last value in mm (default: three times it or 3000 mm more)");
    size->add_option("--step", sizing.Step, "step in mm (default 50)");
    std::vector<std::string> sizingSets;
    size->add_option("--set", sizingSets, "set a control before the scan: Name=value")->take_all();
    size->add_flag("--json", sizing.Json, "print one JSON object per input");
    size->add_option("--standard", sizing.Standard,
                     "run every candidate through every load case of a design standard: a shipped id, a profile "
                     "file, or stored (the one each file keeps)");
    CLI::App* slope = app.add_subcommand("slope", "circular slip of a ground (GROUND.json): a given circle or the search");
    SlopeCommand slopeCommand;
    slope->add_option("ground", slopeCommand.Input, "the ground as JSON (GROUND.json)")->required();
    slope->add_option("--circle", slopeCommand.Circle, "one circle: XC,YC,R in m (default: search for the critical one)");
    slope->add_option("--method", slopeCommand.Method, "fellenius or bishop (default: both)")
        ->check(CLI::IsMember({"fellenius", "bishop"}));
    slope->add_option("--slices", slopeCommand.Slices, "about how many slices a circle has (default 50)")
        ->check(CLI::Range(1, stelvar::slope::kMaxSlices));
    slope->add_flag("--json", slopeCommand.Json, "print one JSON object per method");
    CLI::App* lineApp = app.add_subcommand(
        "line", "a wall along its length: stations sized, height classes with their standard sections, quantities");
    stelvar::line::LineCommandOptions lineOptions;
    lineApp->add_option("stations", lineOptions.Input, "station table (CSV) or a saved line file (.json)")->required();
    lineApp->add_option("--template", lineOptions.Template, "the template section's design conditions (.dat)");
    lineApp->add_option("--vary", lineOptions.Vary, "the box sized per station (default: 天端幅, leaning wall 底版幅)");
    lineApp->add_option("--class-step", lineOptions.ClassStep, "height class step in m (default 0.5)");
    lineApp->add_option("--classes", lineOptions.Classes, "named height classes: NAME=HMAX,... (m, ascending)");
    lineApp->add_flag("--keep-template", lineOptions.KeepTemplate,
                      "search each station from the template's value upward, not from 0 mm");
    lineApp->add_flag("--json", lineOptions.Json, "JSON Lines: per station, per class, then the totals");
    lineApp->add_option("--xlsx", lineOptions.Xlsx, "write the spreadsheet (stations, classes, quantities)");
    lineApp->add_option("--report-pdf", lineOptions.ReportPdf, "write the delivery PDF of the line");
    lineApp->add_option("--save", lineOptions.Save, "write the line file (.json)");
    drawing::DrawingOptions lineDrawing;
    lineApp->add_option("--dxf", lineOptions.Dxf,
                        "write the structure drawings into DIR: a sheet per class and the 数量総括表");
    lineApp->add_option("--dxf-scale", lineDrawing.Scale, "scale of the class sheets 1:N (20, 30, 50 or 100; default 50)")
        ->check(CLI::IsMember({20, 30, 50, 100}));
    lineApp->add_option("--gravel", lineDrawing.GravelThickness, "foundation gravel thickness in mm (default 200)")
        ->check(CLI::Range(0.0, 2000.0));
    lineApp->add_option("--drain-area", lineDrawing.DrainArea, "front face per drain pipe in m2 (default 3.0)")
        ->check(CLI::Range(0.5, 100.0));
    lineApp->add_option("--joint-spacing", lineDrawing.JointSpacing, "expansion joint spacing in m (default 10)")
        ->check(CLI::Range(1.0, 100.0));
    // The line command calls this to draw its sheets. It reads lineDrawing by reference, so the
    // parsed values are the ones used.
    lineOptions.Drawings = [&lineDrawing](const stelvar::line::LineInput& in, const stelvar::line::LineResult& result,
                                          const std::string& folder) {
        drawing::WriteLineSheets(in, result, lineDrawing, fs::path(folder));
    };
    lineApp->add_option("--standard", lineOptions.Standard,
                        "size and run every station through every load case of a design standard: a shipped id, a "
                        "profile file, or stored (the template's own)");
    lineApp->add_option("--set", lineOptions.StandardSets,
                        "an input the standard asks for: RegionalFactor=, GroundClass=, SeismicZone=")
        ->take_all();
    lineApp->add_option("-j,--jobs", lineOptions.Jobs, "stations run at the same time (default: all cores)")
        ->check(CLI::Range(1u, 1024u));
    // Set before parsing, so the line gets the machine's default here and only its own -j
    // overrides it. The main -j parsed below does not reach it.
    lineOptions.Jobs = jobs;
    // On a usage error or --help, CLI11_PARSE returns from this function with CLI11's exit code.
    CLI11_PARSE(app, argc, argv);

    if (coefficients->parsed()) {
        // A subcommand refuses the main options listed here with status 2, since it would not use
        // them.
        if (!inputs.empty() || !sets.empty() || json || txt->count() > 0 || pdf->count() > 0 ||
            reportPdf->count() > 0 || docx->count() > 0 || xlsx->count() > 0 || !wmfDir.empty() ||
            groundJson->count() > 0 || dxf->count() > 0) {
            std::cerr << "stelvar-cli: coefficients takes only its own --set\n";
            return 2;
        }
        std::vector<Assignment> toolSets;
        for (const std::string& s : coefficientSets) {
            const auto eq = s.find('=');
            // A missing '=', or one in first place, is a usage error; "Edit37=" sets an empty
            // value.
            if (eq == std::string::npos || eq == 0) {
                std::cerr << "stelvar-cli: --set expects Name=value, got '" << s << "'\n";
                return 2;
            }
            toolSets.push_back({s.substr(0, eq), s.substr(eq + 1)});
        }
        try {
            return PrintCoefficientTables(toolSets);
        } catch (const std::exception& e) {
            std::cout.flush();
            std::cerr << "stelvar-cli: coefficients: " << e.what() << '\n';
            return 1;
        }
    }
    if (verify->parsed()) {
        if (!inputs.empty() || !sets.empty() || json || txt->count() > 0 || pdf->count() > 0 ||
            reportPdf->count() > 0 || docx->count() > 0 || xlsx->count() > 0 || !wmfDir.empty() ||
            groundJson->count() > 0 || dxf->count() > 0) {
            std::cerr << "stelvar-cli: verify takes only its own --json, --txt and --pdf\n";
            return 2;
        }
        try {
            return RunVerificationCommand(verifyJson, verifyTxtOption, verifyTxt, verifyPdfOption, verifyPdf);
        } catch (const std::exception& e) {
            std::cout.flush();
            std::cerr << "stelvar-cli: verify: " << e.what() << '\n';
            return 1;
        }
    }
    if (slope->parsed()) {
        if (!inputs.empty() || !sets.empty() || json || txt->count() > 0 || pdf->count() > 0 ||
            reportPdf->count() > 0 || docx->count() > 0 || xlsx->count() > 0 || !wmfDir.empty() ||
            groundJson->count() > 0 || dxf->count() > 0) {
            std::cerr << "stelvar-cli: slope takes only its own ground file, --circle, --method, --slices and --json\n";
            return 2;
        }
        try {
            return RunSlopeCommand(slopeCommand);
        } catch (const std::exception& e) {
            std::cout.flush();
            std::cerr << "stelvar-cli: slope: " << e.what() << '\n';
            return 1;
        }
    }
    if (lineApp->parsed()) {
        if (!inputs.empty() || !sets.empty() || json || txt->count() > 0 || pdf->count() > 0 ||
            reportPdf->count() > 0 || docx->count() > 0 || xlsx->count() > 0 || !wmfDir.empty() ||
            groundJson->count() > 0 || dxf->count() > 0 || standardOption->count() > 0) {
            std::cerr << "stelvar-cli: line takes only its own options\n";
            return 2;
        }
        return stelvar::line::RunLineCommand(lineOptions, std::cout, std::cerr);
    }
    if (size->parsed()) {
        if (!inputs.empty() || !sets.empty() || json || txt->count() > 0 || pdf->count() > 0 ||
            reportPdf->count() > 0 || docx->count() > 0 || xlsx->count() > 0 || !wmfDir.empty() ||
            groundJson->count() > 0 || dxf->count() > 0 || standardOption->count() > 0) {
            std::cerr << "stelvar-cli: size takes only its own files, --vary, --from, --to, --step, --set, --json and "
                         "--standard\n";
            return 2;
        }
        // The scan has no default box, so --vary is required.
        if (sizing.Vary.empty()) {
            std::cerr << "stelvar-cli: size needs --vary NAME (a box of the wall outline, e.g. Edit37 or 天端幅)\n";
            return 2;
        }
        for (const std::string& s : sizingSets) {
            const auto eq = s.find('=');
            if (eq == std::string::npos || eq == 0) {
                std::cerr << "stelvar-cli: --set expects Name=value, got '" << s << "'\n";
                return 2;
            }
            sizing.Assignments.push_back({s.substr(0, eq), s.substr(eq + 1)});
        }
        // A named profile is resolved once before any input; stored is read from each file inside
        // the scan.
        if (sizing.Standard && *sizing.Standard != "stored") {
            try {
                sizing.Profile = standards::FindProfile(*sizing.Standard);
            } catch (const std::exception& e) {
                std::cerr << "stelvar-cli: " << TerminalText(e.what()) << '\n';
                return 2;
            }
        }
        return RunSizingCommand(sizing);
    }
    // A document option given without a path takes its default file name; without the option
    // nothing is written.
    const bool writeText = txt->count() > 0;
    if (writeText && txtPath.empty()) txtPath = "擁壁.txt";
    const bool writePdf = pdf->count() > 0;
    if (writePdf && pdfPath.empty()) pdfPath = "擁壁計算結果.pdf";
    const bool writeFigures = !wmfDir.empty();
    const bool writeReport = reportPdf->count() > 0;
    if (writeReport && reportPdfPath.empty()) reportPdfPath = std::string(kDeliveryPdfFileName);
    const bool writeDocx = docx->count() > 0;
    if (writeDocx && docxPath.empty()) docxPath = std::string(kDocxFileName);
    const bool writeGround = groundJson->count() > 0;
    if (writeGround && groundJsonPath.empty()) groundJsonPath = "GROUND.json";
    const bool writeDrawing = dxf->count() > 0;
    if (writeDrawing && dxfPath.empty()) dxfPath = std::string(drawing::kDrawingFileName);
    // Only these documents need a results store. The drawing, ground and sheet work from the
    // outcome alone.
    const bool writeDocuments = writeText || writePdf || writeFigures || writeReport || writeDocx;

    std::vector<Assignment> assignments;
    // The main --set pairs are split like the subcommands': a missing or leading '=' gives status
    // 2 before any input is read.
    for (const std::string& s : sets) {
        const auto eq = s.find('=');
        if (eq == std::string::npos || eq == 0) {
            std::cerr << "stelvar-cli: --set expects Name=value, got '" << s << "'\n";
            return 2;
        }
        assignments.push_back({s.substr(0, eq), s.substr(eq + 1)});
    }

    // A design standard: its profile read once for every input, the engineer's inputs it
    // asks for taken from --set (the crest load is a box of the conditions as well).
    std::optional<standards::Profile> profile;
    standards::EngineerInputs engineer;
    // `--standard stored`: the profile and inputs each file keeps, the --set ones over them.
    const bool storedStandard = standardOption->count() > 0 && standardId == "stored";
    std::vector<Assignment> standardSets;
    if (standardOption->count() > 0) {
        // --case all is every case, as without --case; the documents are the summary and
        // each case's document (text, PDF).
        if ((!designCase.empty() && designCase != "all") || writeFigures || writeGround) {
            std::cerr << "stelvar-cli: --standard runs its own load cases (--case all) and writes --txt, --pdf, "
                         "--report-pdf, --docx, --xlsx and --dxf; it does not take --case ordinary|seismic|both, --wmf "
                         "or --ground-json yet\n";
            return 2;
        }
        try {
            // stored resolves no profile here; each file brings its own.
            if (!storedStandard) profile = standards::FindProfile(standardId);
            // A profile-only input is moved out of assignments into engineer. A crest-load input
            // (kCrestLoadP or kCrestLoadH) is copied to engineer and also stays in assignments, so
            // it is set on the boxes too. standardSets keeps both kinds for stored to apply again.
            for (auto it = assignments.begin(); it != assignments.end();) {
                const bool only = IsProfileOnlyInput(it->Name);
                if (only || it->Name == kCrestLoadP || it->Name == kCrestLoadH) {
                    standards::SetEngineerInput(engineer, it->Name, it->Value);
                    standardSets.push_back(*it);
                }
                // erase returns the element after the one removed, so the loop steps on without
                // skipping any.
                it = only ? assignments.erase(it) : it + 1;
            }
        } catch (const std::exception& e) {
            std::cerr << "stelvar-cli: " << TerminalText(e.what()) << '\n';
            return 2;
        }
    }

    std::vector<std::optional<std::string>> runs;
    for (const std::string& f : ExpandInputs(inputs)) runs.emplace_back(f);
    // No file means one run of the default conditions.
    if (inputs.empty()) runs.emplace_back(std::nullopt);

    if (designCase == "all" && !profile && !storedStandard) {
        std::cerr << "stelvar-cli: --case all runs every load case of a design standard; give --standard\n";
        return 2;
    }
    if (designCase == "both" && writeFigures) {
        std::cerr << "stelvar-cli: --wmf writes the figures of one case; use --case ordinary or seismic\n";
        return 2;
    }
    // --dxf, --ground-json and the documents each name one output file, so they take one input
    // only; the ground also takes one case.
    if (writeDrawing && runs.size() > 1) {
        std::cerr << "stelvar-cli: --dxf draws the section of one input (one case, both with --case both, or every "
                     "case of --standard)\n";
        return 2;
    }
    if (writeGround && (runs.size() > 1 || designCase == "both")) {
        std::cerr << "stelvar-cli: --ground-json writes the ground of one input in one case\n";
        return 2;
    }
    if (writeDocuments && runs.size() > 1) {
        std::cerr << "stelvar-cli: --txt, --pdf, --report-pdf, --docx and --wmf write the document of one input; " << runs.size()
                  << " inputs were given\n";
        return 2;
    }

    // The spreadsheet's rows of each input, in input order whatever order the jobs end in.
    const bool writeSheet = xlsx->count() > 0;
    if (writeSheet && xlsxPath.empty()) xlsxPath = std::string(office::kResultsSheetFileName);
    // One slot per input, filled by whichever job runs it, then joined in input order after the
    // batch.
    std::vector<std::vector<office::ResultsRow>> sheetRows(runs.size());

    const int status = RunInputs(runs, jobs, [&](const std::optional<std::string>& file, std::ostream& out, std::ostream& err) {
        // A file name that is not UTF-8 (unpacked from a Windows archive) is opened by its
        // bytes and shown as code page 932 reads it, in messages, JSON and the sheet.
        bool converted = false;
        // converted reports whether the file name had to be read as code page 932 to be shown.
        const std::string shown = file ? TextFromOutside(*file, &converted) : std::string();
        const std::string label = file ? shown : std::string("(default design conditions)");
        if (converted)
            err << "stelvar-cli: " << label << ": note: ファイル名がUTF-8ではないため、コードページ932として読んで表示します\n";
        std::vector<office::ResultsRow>* sheet =
            writeSheet ? &sheetRows[static_cast<std::size_t>(&file - runs.data())] : nullptr;
        // A failed input leaves one sheet row with no case and no outcome, holding the reason.
        const auto failed = [&](const std::string& why) {
            if (sheet != nullptr) sheet->push_back({shown, "", std::nullopt, {}, why});
        };
        // stage follows the run's progress, so the catch below can say where it stopped.
        Stage stage = Stage::Load;
        try {
            DesignConditionsForm conditions;
            AllowableStressForm stresses;
            if (file) LoadDesignConditionsFile(*file, conditions, stresses);
            stage = Stage::Set;
            for (const Assignment& as : assignments) {
                // The soil table's kind of backfill sets the boxes it gives values for.
                if (as.Name == kBackfillSoil) ChooseBackfillSoil(conditions, as.Value);
                else conditions.SetValue(as.Name, as.Value);
                // As a loaded file does, the design case is copied to the allowable
                // stresses, so that a seismic run is not refused for ordinary stresses.
                if (as.Name == "RadioGroup5")
                    stresses.SetIndex(allowable_stress::kDesignCase, conditions.Controls().Index("RadioGroup5"));
            }
            stage = Stage::Run;
            // The file's saved standard, used in place of any profile from the command line.
            if (storedStandard) {
                // The file's own standard, read again as it was saved; the --set inputs over its own.
                const std::string line = conditions.Controls().Text(kStandardProfile);
                if (line.empty()) {
                    err << "stelvar-cli: " << label << ": error: この設計条件には設計基準が保存されていません(--standard stored)\n";
                    failed("設計基準が保存されていません");
                    return 1;
                }
                const standards::Profile stored = StoredProfileOf(line);
                standards::EngineerInputs storedInputs = StoredInputsOf(conditions.Controls().Text(kStandardInputs));
                // A --set standard input replaces the saved input of the same name; the other
                // saved inputs stay.
                for (const Assignment& as : standardSets) standards::SetEngineerInput(storedInputs, as.Name, as.Value);
                // A document path is passed only when asked for; an empty path writes nothing.
                const int standardStatus = RunStandardInput(
                    file, label, stored, storedInputs, conditions, stresses,
                    {writeText ? txtPath : std::string(), writePdf ? pdfPath : std::string(),
                     writeReport ? reportPdfPath : std::string(), writeDocx ? docxPath : std::string(),
                     writeDrawing ? dxfPath : std::string(), drawingOptions},
                    json, out, err, sheet);
                // A failed standard run gets a generic reason in the sheet; its details have
                // already gone to standard error.
                if (standardStatus != 0) failed("計算できません");
                return standardStatus;
            }
            if (profile) {
                const int standardStatus = RunStandardInput(
                    file, label, *profile, engineer, conditions, stresses,
                    {writeText ? txtPath : std::string(), writePdf ? pdfPath : std::string(),
                     writeReport ? reportPdfPath : std::string(), writeDocx ? docxPath : std::string(),
                     writeDrawing ? dxfPath : std::string(), drawingOptions},
                    json, out, err, sheet);
                if (standardStatus != 0) failed("計算できません");
                return standardStatus;
            }
            if (designCase == "both") {
                std::string why;
                const int pairStatus =
                    RunPairInput(file, label, conditions, stresses,
                                 {writeText ? txtPath : std::string(), writePdf ? pdfPath : std::string(),
                                  writeReport ? reportPdfPath : std::string(), writeDocx ? docxPath : std::string(),
                                  writeDrawing ? dxfPath : std::string(), drawingOptions},
                                 json, out, err, sheet, &why);
                // The pair's first error, with its case, becomes the sheet's reason when one was
                // recorded.
                if (pairStatus != 0) failed(why.empty() ? std::string("計算できません") : why);
                return pairStatus;
            }
            // The ordinary case of seismic conditions is the pair's: the seismic allowable
            // stresses give way to the ordinary ones, or the run is refused.
            if (designCase == "ordinary" && conditions.Controls().Index("RadioGroup5") == 1) {
                PairInputs pair = PairInputsOf(conditions, stresses);
                // Unknown ordinary stresses refuse the run, as the pair would refuse it.
                if (pair.Stresses == OrdinaryStresses::Unknown) {
                    err << "stelvar-cli: " << label << ": error: " << TerminalText(kPairStressesUnknownMessage)
                        << '\n';
                    failed("入力エラー: " + TerminalText(kPairStressesUnknownMessage));
                    return 1;
                }
                // The pair's ordinary copy replaces the conditions and stresses; the SetIndex
                // below then sets the same case again.
                conditions = std::move(pair.Ordinary.Conditions);
                stresses = std::move(pair.Ordinary.Stresses);
            }
            // One case chosen: as if its button were clicked, the stresses following.
            if (!designCase.empty()) {
                conditions.SetIndex("RadioGroup5", designCase == "seismic" ? 1 : 0);
                stresses.SetIndex(allowable_stress::kDesignCase, conditions.Controls().Index("RadioGroup5"));
            }

            std::string firstError;
            // Every finding is printed, and firstError keeps the first error's text for the sheet.
            const bool refused = CheckInputs(
                conditions.Controls(), stresses.Controls(), [&](const InputFinding& f) {
                    err << "stelvar-cli: " << label << ": "
                        << (f.Kind == FindingKind::Error ? "error: " : "warning: ")
                        << TerminalText(f.Message) << '\n';
                    if (f.Kind == FindingKind::Error && firstError.empty()) firstError = TerminalText(f.Message);
                });
            if (refused) {
                failed("入力エラー: " + firstError);
                return 1;
            }

            RunOutcome outcome;
            if (writeDocuments) {
                ResultsStore store;
                SetUpResultsWindow(store, 0);
                const std::string title =
                    DocumentTitle(conditions.Controls(), file ? ProjectTitle(*file) : std::string());
                // RunWithReport both calculates and fills the store that the documents are written
                // from.
                outcome = RunWithReport(conditions.Controls(), store, title);
                // From here any throw is a write failure, because the calculation itself has
                // finished.
                stage = Stage::Write;
                if (writeText) {
                    MakeFolder(fs::path(txtPath).parent_path());
                    WriteTextExport(store, conditions.Controls(), fs::path(txtPath));
                }
                if (writePdf) {
                    MakeFolder(fs::path(pdfPath).parent_path());
                    WritePdfExport(store, conditions.Controls(), title, fs::path(pdfPath));
                }
                if (writeReport || writeDocx) {
                    const PrintAllSelection pages = PrintAllSelectionOf(conditions.Controls());
                    const DeliveryDocument document = SingleDeliveryDocument(store, pages.Pages, pages.Slabs, title);
                    if (writeReport) {
                        MakeFolder(fs::path(reportPdfPath).parent_path());
                        WriteDeliveryPdf(document, fs::path(reportPdfPath));
                    }
                    if (writeDocx) {
                        MakeFolder(fs::path(docxPath).parent_path());
                        for (const std::string& note : WriteDocx(document, {}, fs::path(docxPath)))
                            err << "stelvar-cli: " << label << ": warning: " << TerminalText(note) << '\n';
                    }
                }
                if (writeFigures) {
                    // The figures folder itself is created, not its parent, since --wmf names the
                    // folder.
                    MakeFolder(fs::path(wmfDir));
                    WriteFigures(store, conditions.Controls(), fs::path(wmfDir));
                }
            } else {
                outcome = RunCalculation(conditions.Controls());
            }
            // The ground cut by the wall's circular-slip check is written as indented JSON with a
            // final line end, for the slope command.
            if (writeGround) {
                stage = Stage::Write;
                MakeFolder(fs::path(groundJsonPath).parent_path());
                WriteFileReplacing(fs::path(groundJsonPath),
                                   slope::GroundToJson(slope::WallCheckGround(outcome.Object)).dump(1) + "\n");
            }
            if (writeDrawing) {
                stage = Stage::Write;
                drawing::WallSheetInput drawn;
                drawn.Title = DocumentTitle(conditions.Controls(), file ? ProjectTitle(*file) : std::string());
                // LoadCase 1 is drawn as the seismic case and any other value as ordinary; only
                // seismic shows kh.
                const DesignCase c = outcome.Object.LoadCase == 1 ? DesignCase::Seismic : DesignCase::Ordinary;
                // The pointer into outcome is used within this call, while outcome is still alive.
                drawn.Cases.push_back({c, &outcome});
                if (c == DesignCase::Seismic) drawn.KhText = conditions.Controls().Text("Edit61");
                drawn.Options = drawingOptions;
                MakeFolder(fs::path(dxfPath).parent_path());
                drawing::WriteWallSheet(drawn, fs::path(dxfPath));
            }
            if (json)
                out << RunOutcomeJsonText(outcome, shown) << '\n';
            else
                PrintSummary(out, outcome, label);
            if (sheet != nullptr) {
                const DesignCase c = outcome.Object.LoadCase == 1 ? DesignCase::Seismic : DesignCase::Ordinary;
                std::vector<SummaryRow> rows = SummariseCase(outcome, c);
                // outcome is moved into the sheet row last, after every other use of it.
                sheet->push_back({shown, std::string(DesignCaseName(c)), std::move(outcome), std::move(rows), {}});
            }
        } catch (const std::exception& e) {
            out.flush();
            err << "stelvar-cli: " << label << ": " << TextFromOutside(e.what()) << '\n';
            failed(SheetReason(stage, e, file));
            return 1;
        }
        return 0;
    });
    // Without --xlsx the batch status is final.
    if (!writeSheet) return status;
    std::vector<office::ResultsRow> all;
    // Rows are joined in input order, and each input keeps the order it added its own rows in.
    for (auto& rows : sheetRows)
        for (auto& r : rows) all.push_back(std::move(r));
    // The sheet is written even when inputs failed, their rows giving the reasons. A failure to
    // write the sheet makes the status 1.
    try {
        MakeFolder(fs::path(xlsxPath).parent_path());
        office::XlsxTextChanges changes;
        office::WriteXlsx(office::ResultsWorkbook(all), fs::path(xlsxPath), &changes);
        // Each change note the workbook writer reports goes to standard error; the notes do not
        // change the status.
        for (const std::string& note : office::XlsxTextChangeNotes(changes))
            std::cerr << "stelvar-cli: " << DisplayPath(xlsxPath) << ": note: " << note << '\n';
    } catch (const std::exception& e) {
        std::cerr << "stelvar-cli: " << TextFromOutside(e.what()) << '\n';
        return 1;
    }
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    // A write beyond the file-size limit then fails with EFBIG and its clear message, and
    // the temporary file is removed, instead of the signal ending the program.
    std::signal(SIGXFSZ, SIG_IGN);
    // A refused argument is a usage error with status 2, raised before any option is parsed.
    if (!ArgumentsAreText(argc, argv)) return 2;
    // Whatever a command lets escape (a JSON library's type error, a full disk, no memory)
    // ends the program with its message and a failure status, never an abort.
    try {
        return RunCommandLine(argc, argv);
    } catch (const std::exception& e) {
        // Standard output is flushed first, so results already printed come before the message.
        std::cout.flush();
        std::cerr << "stelvar-cli: " << TextFromOutside(e.what()) << '\n';
    } catch (...) {
        std::cout.flush();
        // An exception not derived from std::exception has no message to show, so a fixed one is
        // printed.
        std::cerr << "stelvar-cli: an unexpected error stopped the program\n";
    }
    return 1;
}
