// The browser's way into the core: one wall's design-conditions file, already written
// into the module's in-memory file system by the page, run as `stelvar-cli PATH --json`
// runs it, and, when asked, its text export and PDF export written beside it as
// `stelvar-cli PATH --txt OUT --pdf OUT` writes them; both cases of it as `--case both`
// runs them; the figures of the last run as SVG; and the design-conditions form of the
// page (form_binding.h). Standard output and standard error of a run are kept for the
// page to read.
//
// This is the headless program's path for one file in the case the file chooses, with
// the same calls in the same order and the same messages; the page test
// (tests/web/web_equality.py) compares the two byte for byte on random walls.

#include <emscripten/emscripten.h>

#include <nlohmann/json.hpp>

#include <exception>
#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>

#include "documents/design_file.h"
#include "documents/figure_export.h"
#include "documents/file_io.h"
#include "documents/pair_export.h"
#include "documents/text_export.h"
#include "engine/user_values.h"
#include "forms/design_conditions.h"
#include "pdf/pdf_export.h"
#include "report/pair_report.h"
#include "report/report_run.h"
#include "report/results_setup.h"
#include "report/standard_report.h"
#include "run/calculation.h"
#include "run/case_summary.h"
#include "run/pair_run.h"
#include "run/result_json.h"
#include "run/standard_run.h"
#include "run/validation.h"
#include "text/safe_text.h"
#include "form_binding.h"
#include "svg_canvas.h"
#include "report/chart_renderer.h"

namespace {

namespace fs = std::filesystem;
using namespace stelvar;

std::string g_stdout;
std::string g_stderr;
std::string g_summary;

// The results of the last run with documents, for its figures: each case's store and the
// conditions that say which figures it has.
struct FigureSource {
    std::string CaseName;  // "" for a single run, else 常時 / 地震時
    ResultsStore Store;
    FigureExportConditions Conditions;
};
std::vector<FigureSource> g_figures;

// The figures of the last run as the figure export chooses and draws them, as SVG.
std::string FiguresJson() {
    nlohmann::json j = nlohmann::json::array();
    int n = 0;
    for (const FigureSource& source : g_figures) {
        for (const FigureFile& f : FiguresToWrite(source.Conditions)) {
            const ChartSize size = ResultsChartSize(f.ChartName);
            web::SvgCanvas canvas(size.Width, size.Height, "f" + std::to_string(++n) + "c");
            DrawChart(source.Store.GetChart(f.ChartName), canvas, size.Width, size.Height);
            std::string name(f.FileName.substr(0, f.FileName.rfind('.')));
            if (!source.CaseName.empty()) name = source.CaseName + " " + name;
            j.push_back({{"name", name}, {"svg", canvas.Svg()}});
        }
    }
    return j.dump();
}

// The page "照査結果一覧" of the results window: the grid's texts as the desktop program
// shows them, which rows govern and which are OK, and the columns to align.
std::string SummaryJson(const std::vector<SummaryRow>& rows, std::string_view caseName,
                        const std::vector<std::string>& notes = {}) {
    const StringGridContent grid = SummaryGrid(rows);
    nlohmann::json j;
    j["Case"] = std::string(caseName);
    j["Cells"] = nlohmann::json::array();
    for (int row = 0; row < grid.RowCount; ++row) {
        nlohmann::json cells = nlohmann::json::array();
        for (int col = 0; col < grid.ColCount; ++col) cells.push_back(grid.Cell(col, row));
        j["Cells"].push_back(std::move(cells));
    }
    j["Governing"] = nlohmann::json::array();
    j["Ok"] = nlohmann::json::array();
    j["Judged"] = nlohmann::json::array();
    for (const SummaryRow& r : rows) {
        j["Governing"].push_back(r.Governing);
        j["Ok"].push_back(r.Ok);
        j["Judged"].push_back(r.Judged);
    }
    // A standard's lines under the table, as the results window lists them.
    j["Notes"] = notes;
    j["FigureColumns"] = {kSummaryValueColumn, kSummaryLimitColumn, kSummaryRatioColumn};
    j["RelationColumn"] = kSummaryValueColumn + 1;
    j["VerdictColumn"] = kSummaryVerdictColumn;
    return j.dump();
}

std::string SummaryJson(const RunOutcome& outcome) {
    const DesignCase c = outcome.Object.LoadCase == 1 ? DesignCase::Seismic : DesignCase::Ordinary;
    return SummaryJson(SummariseCase(outcome, c), DesignCaseName(c));
}

// A message box's CR line breaks become line ends, as on a terminal.
std::string TerminalText(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c == '\r') c = '\n';
    return out;
}

void MakeFolder(const fs::path& folder) {
    if (!folder.empty()) fs::create_directories(folder);
}

// One run: 0 when it went through, 1 when refused or failed (the headless program's
// exit status).
int RunFile(const std::string& file, const std::string& txtPath, const std::string& pdfPath, bool json,
            std::ostream& out, std::ostream& err) {
    const std::string shown = TextFromOutside(file);
    const std::string& label = shown;
    try {
        DesignConditionsForm conditions;
        AllowableStressForm stresses;
        LoadDesignConditionsFile(file, conditions, stresses);
        std::string firstError;
        const bool refused = CheckInputs(conditions.Controls(), stresses.Controls(), [&](const InputFinding& f) {
            err << "stelvar-cli: " << label << ": " << (f.Kind == FindingKind::Error ? "error: " : "warning: ")
                << TerminalText(f.Message) << '\n';
        });
        if (refused) return 1;
        RunOutcome outcome;
        if (!txtPath.empty() || !pdfPath.empty()) {
            ResultsStore store;
            SetUpResultsWindow(store, 0);
            const std::string title = DocumentTitle(conditions.Controls(), ProjectTitle(file));
            outcome = RunWithReport(conditions.Controls(), store, title);
            if (!txtPath.empty()) {
                MakeFolder(fs::path(txtPath).parent_path());
                WriteTextExport(store, conditions.Controls(), fs::path(txtPath));
            }
            if (!pdfPath.empty()) {
                MakeFolder(fs::path(pdfPath).parent_path());
                WritePdfExport(store, conditions.Controls(), title, fs::path(pdfPath));
            }
            g_figures.push_back({"", std::move(store), ReadTextExportConditions(conditions.Controls())});
        } else {
            outcome = RunCalculation(conditions.Controls());
        }
        if (json) out << RunOutcomeJsonText(outcome, shown) << '\n';
        g_summary = SummaryJson(outcome);
    } catch (const std::exception& e) {
        out.flush();
        err << "stelvar-cli: " << label << ": " << TextFromOutside(e.what()) << '\n';
        return 1;
    }
    return 0;
}

// Both cases of the file's conditions, as `stelvar-cli PATH --case both --txt OUT --pdf OUT`
// runs them (2.常時・地震時一括計算): the ordinary case from a copy switched to 常時, then
// the seismic case; findings and failures name their case.
int RunPairFile(const std::string& file, const std::string& txtPath, const std::string& pdfPath,
                std::ostream& out, std::ostream& err) {
    const std::string label = TextFromOutside(file);
    try {
        DesignConditionsForm conditions;
        AllowableStressForm stresses;
        LoadDesignConditionsFile(file, conditions, stresses);
        const PairInputs inputs = PairInputsOf(conditions, stresses);
        const bool refused = CheckPairInputs(inputs, [&](const PairFinding& f) {
            err << "stelvar-cli: " << label << ": " << DesignCaseName(f.Case) << ": "
                << (f.Finding.Kind == FindingKind::Error ? "error: " : "warning: ") << TerminalText(f.Finding.Message)
                << '\n';
        });
        if (refused) return 1;
        ResultsStore ordinary;
        ResultsStore seismic;
        SetUpResultsWindow(ordinary, 0);
        SetUpResultsWindow(seismic, 0);
        const std::string title = DocumentTitle(inputs.Seismic.Conditions.Controls(), ProjectTitle(file));
        const PairOutcome outcome = RunPairWithReport(inputs, ordinary, seismic, title);
        const CaseDocument ordinaryDocument{ordinary, ReadTextExportConditions(inputs.Ordinary.Conditions.Controls())};
        const CaseDocument seismicDocument{seismic, ReadTextExportConditions(inputs.Seismic.Conditions.Controls())};
        MakeFolder(fs::path(txtPath).parent_path());
        WritePairTextExport(outcome.Summary, ordinaryDocument, seismicDocument, fs::path(txtPath));
        MakeFolder(fs::path(pdfPath).parent_path());
        WriteFileReplacing(fs::path(pdfPath), PairPdfExportBytes(outcome.Summary, ordinary, ordinaryDocument.Conditions,
                                                                 seismic, seismicDocument.Conditions, title));
        out << PairOutcomeToJson(outcome, label).dump() << '\n';
        g_figures.push_back({std::string(DesignCaseName(DesignCase::Ordinary)), std::move(ordinary),
                             ReadTextExportConditions(inputs.Ordinary.Conditions.Controls())});
        g_figures.push_back({std::string(DesignCaseName(DesignCase::Seismic)), std::move(seismic),
                             ReadTextExportConditions(inputs.Seismic.Conditions.Controls())});
        g_summary = SummaryJson(outcome.Summary, "常時・地震時");
    } catch (const PairCaseError& e) {
        err << "stelvar-cli: " << label << ": " << DesignCaseName(e.Case()) << ": " << TerminalText(e.Message()) << '\n';
        return 1;
    } catch (const std::exception& e) {
        err << "stelvar-cli: " << label << ": " << TextFromOutside(e.what()) << '\n';
        return 1;
    }
    return 0;
}

// Every case of the design standard the file keeps, as `stelvar-cli PATH --standard stored
// --txt OUT --pdf OUT --json` runs them: each case validated and run as the single run
// with its equivalent settings, the summary of all cases with the standard's lines, then
// each case's document; findings and failures name their case.
int RunStandardFile(const std::string& file, const std::string& txtPath, const std::string& pdfPath,
                    std::ostream& out, std::ostream& err) {
    const std::string label = TextFromOutside(file);
    try {
        DesignConditionsForm conditions;
        AllowableStressForm stresses;
        LoadDesignConditionsFile(file, conditions, stresses);
        const std::string line = conditions.Controls().Text(kStandardProfile);
        if (line.empty()) {
            err << "stelvar-cli: " << label << ": error: この設計条件には設計基準が保存されていません(--standard stored)\n";
            return 1;
        }
        const standards::Profile profile = StoredProfileOf(line);
        const standards::EngineerInputs engineer = StoredInputsOf(conditions.Controls().Text(kStandardInputs));
        std::vector<StandardCaseInputs> cases;
        std::vector<std::string> skipped;
        try {
            cases = StandardCasesOf(profile, WithCrestLoadOf(engineer, conditions), conditions, stresses, &skipped);
        } catch (const standards::ResolveError& e) {
            err << "stelvar-cli: " << label << ": error: " << TerminalText(e.what()) << '\n';
            return 1;
        } catch (const StandardCaseError& e) {
            err << "stelvar-cli: " << label << ": error: " << TerminalText(e.what()) << '\n';
            return 1;
        }
        for (const std::string& name : skipped)
            err << "stelvar-cli: " << label << ": note: " << name
                << ": 設計条件が常時のため、設計水平震度を入力値とするこの荷重ケースは計算しません\n";
        if (cases.empty()) {
            err << "stelvar-cli: " << label << ": error: " << profile.Name
                << ": この入力に当てはまる荷重ケースがありません(荷重ケースを選ぶ入力を確かめてください)\n";
            return 1;
        }
        bool refused = false;
        for (const StandardCaseInputs& c : cases)
            refused |= CheckInputs(c.Conditions.Controls(), c.Stresses.Controls(), [&](const InputFinding& f) {
                err << "stelvar-cli: " << label << ": " << c.Name << ": "
                    << (f.Kind == FindingKind::Error ? "error: " : "warning: ") << TerminalText(f.Message) << '\n';
            });
        if (refused) return 1;
        std::vector<ResultsStore> stores(cases.size());
        for (ResultsStore& store : stores) SetUpResultsWindow(store, 0);
        const std::string title = DocumentTitle(conditions.Controls(), ProjectTitle(file));
        std::vector<StandardCaseRun> runs;
        try {
            runs = RunStandardWithReport(cases, stores, title);
        } catch (const std::exception& e) {
            err << "stelvar-cli: " << label << ": " << TerminalText(e.what()) << '\n';
            return 1;
        }
        const std::vector<SummaryRow> summary = StandardSummary(runs);
        const std::vector<std::string> lines = StandardNoteLines(profile, runs, summary);
        std::vector<NamedCaseDocument> documents;
        std::vector<PdfCaseDocument> pdfDocuments;
        for (std::size_t i = 0; i < runs.size(); ++i) {
            documents.push_back({runs[i].Name, {stores[i], ReadTextExportConditions(cases[i].Conditions.Controls())}});
            pdfDocuments.push_back({runs[i].Name, stores[i], ReadTextExportConditions(cases[i].Conditions.Controls())});
        }
        MakeFolder(fs::path(txtPath).parent_path());
        WriteFileReplacing(fs::path(txtPath),
                           CasesTextExportBytes(StandardSummaryTextLines(profile, runs, summary), documents));
        std::vector<std::string> notes;
        for (const std::string& n : lines) notes.push_back(n.substr(2));
        MakeFolder(fs::path(pdfPath).parent_path());
        WriteFileReplacing(fs::path(pdfPath), CasesPdfExportBytes(summary, notes, pdfDocuments, title));
        out << StandardRunToJson(profile, runs, label).dump() << '\n';
        // The results window's lines under the table: the standard's lines, then the
        // cases left out.
        std::vector<std::string> shown;
        for (const std::string& n : lines) shown.push_back(n.rfind("  ", 0) == 0 ? n.substr(2) : n);
        for (const std::string& name : skipped)
            shown.push_back(name + ": 設計条件が常時のため、設計水平震度を入力値とするこの荷重ケースは計算していません");
        for (std::size_t i = 0; i < runs.size(); ++i)
            g_figures.push_back({runs[i].Name, std::move(stores[i]),
                                 ReadTextExportConditions(cases[i].Conditions.Controls())});
        g_summary = SummaryJson(summary, profile.Name, shown);
    } catch (const std::exception& e) {
        out.flush();
        err << "stelvar-cli: " << label << ": " << TextFromOutside(e.what()) << '\n';
        return 1;
    }
    return 0;
}

std::string g_answer;

const char* Answer(std::string text) {
    g_answer = std::move(text);
    return g_answer.c_str();
}

// A run of the page: its standard output and error kept for the page to read, an exception
// reported as the headless program reports it; a run writing documents starts new figures.
template <class Run>
int Kept(bool documents, Run&& run) {
    std::ostringstream out;
    std::ostringstream err;
    int status = 1;
    g_summary.clear();
    if (documents) g_figures.clear();
    try {
        status = run(out, err);
    } catch (const std::exception& e) {
        err << "stelvar-cli: " << TextFromOutside(e.what()) << '\n';
    }
    g_stdout = out.str();
    g_stderr = err.str();
    return status;
}

}  // namespace

extern "C" {

// Runs the file at `path` (UTF-8) in the module's file system. With `json` the JSON line
// goes to the kept standard output; a non-empty `txtPath` or `pdfPath` writes that
// document there. Returns the exit status the headless program would give.
EMSCRIPTEN_KEEPALIVE int stelvar_run(const char* path, int json, const char* txtPath, const char* pdfPath) {
    const bool documents = txtPath[0] != '\0' || pdfPath[0] != '\0';
    return Kept(documents, [&](std::ostream& out, std::ostream& err) {
        return RunFile(path, txtPath, pdfPath, json != 0, out, err);
    });
}

// Both cases of the file at `path`, writing the pair's text and PDF exports.
EMSCRIPTEN_KEEPALIVE int stelvar_run_pair(const char* path, const char* txtPath, const char* pdfPath) {
    return Kept(true, [&](std::ostream& out, std::ostream& err) { return RunPairFile(path, txtPath, pdfPath, out, err); });
}

// Every case of the design standard the file at `path` keeps, writing the text and PDF
// exports of all cases.
EMSCRIPTEN_KEEPALIVE int stelvar_run_standard(const char* path, const char* txtPath, const char* pdfPath) {
    return Kept(true, [&](std::ostream& out, std::ostream& err) { return RunStandardFile(path, txtPath, pdfPath, out, err); });
}

// The figures of the last run with documents: [{"name","svg"}].
EMSCRIPTEN_KEEPALIVE const char* stelvar_figures() { return Answer(FiguresJson()); }

// The design-conditions form (form_binding.h).
EMSCRIPTEN_KEEPALIVE const char* stelvar_form_layout() { return Answer(web::Layout()); }
EMSCRIPTEN_KEEPALIVE const char* stelvar_form_state() { return Answer(web::State()); }
EMSCRIPTEN_KEEPALIVE const char* stelvar_form_set(const char* name, const char* value, const char* how) {
    return Answer(web::Set(name, value, how));
}
EMSCRIPTEN_KEEPALIVE const char* stelvar_form_message(const char* name) { return Answer(web::BoxMessage(name)); }
EMSCRIPTEN_KEEPALIVE const char* stelvar_form_live() { return Answer(web::Live()); }
EMSCRIPTEN_KEEPALIVE const char* stelvar_form_load(const char* path) { return Answer(web::Load(path)); }
EMSCRIPTEN_KEEPALIVE const char* stelvar_form_save(const char* path) { return Answer(web::Save(path)); }
EMSCRIPTEN_KEEPALIVE const char* stelvar_form_question(int pair) { return Answer(web::Question(pair != 0)); }
EMSCRIPTEN_KEEPALIVE const char* stelvar_form_derived() { return Answer(web::Derived()); }
EMSCRIPTEN_KEEPALIVE void stelvar_form_reset() { web::Reset(); }
EMSCRIPTEN_KEEPALIVE const char* stelvar_standard_state() { return Answer(web::StandardState()); }
EMSCRIPTEN_KEEPALIVE const char* stelvar_standard_set(const char* what, const char* value) {
    return Answer(web::SetStandard(what, value));
}
EMSCRIPTEN_KEEPALIVE const char* stelvar_standard_load(const char* path) {
    return Answer(web::LoadStandardProfile(path));
}
EMSCRIPTEN_KEEPALIVE const char* stelvar_standard_refusal() { return Answer(web::StandardRefusal()); }

EMSCRIPTEN_KEEPALIVE const char* stelvar_stdout() { return g_stdout.c_str(); }
EMSCRIPTEN_KEEPALIVE const char* stelvar_stderr() { return g_stderr.c_str(); }
// The summary of the last run that went through (JSON), or "" after a refusal.
EMSCRIPTEN_KEEPALIVE const char* stelvar_summary() { return g_summary.c_str(); }

}  // extern "C"
