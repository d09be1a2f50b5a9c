#include "line/line_command.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <ostream>

#include "line/line_file.h"
#include "line/line_output.h"
#include "run/standard_run.h"
#include "text/cp932.h"
#include "text/safe_text.h"

namespace stelvar::line {
namespace {

std::string TerminalText(std::string s) {
    for (char& c : s)
        if (c == '\r') c = '\n';
    return s;
}

void MakeFolder(const std::filesystem::path& folder) {
    if (folder.empty()) return;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) throw LineError("cannot create folder '" + folder.string() + "': " + ec.message());
}

// An argument as UTF-8: as it is, or read as code page 932 (a name typed on a Japanese
// Windows console); bytes that are neither are refused rather than carried into the JSON.
std::string ArgumentText(const std::string& bytes, std::string_view option) {
    if (IsValidUtf8(bytes)) return bytes;
    try {
        return Cp932ToUtf8(bytes);
    } catch (const EncodingError&) {
        throw LineError(std::string(option) + " の文字コードがUTF-8でもShift-JISでもありません。");
    }
}

}  // namespace

int RunLineCommand(const LineCommandOptions& o, std::ostream& out, std::ostream& err) {
    const bool lineFile = std::filesystem::path(o.Input).extension() == ".json";
    if (lineFile == !o.Template.empty()) {
        err << "stelvar-cli: line: " << (lineFile ? "a line file holds its template; leave out --template\n"
                                                  : "needs --template FILE.dat beside the station table\n");
        return 2;
    }
    if (o.ClassStep && !o.Classes.empty()) {
        err << "stelvar-cli: line: --class-step and --classes exclude each other\n";
        return 2;
    }
    if (o.Standard.empty() && !o.StandardSets.empty()) {
        err << "stelvar-cli: line: --set gives the inputs of a design standard; give --standard\n";
        return 2;
    }
    if (!o.Standard.empty() && (!o.ReportPdf.empty() || !o.Dxf.empty())) {
        err << "stelvar-cli: line: --standard writes the table, --json, --xlsx and --save; it does not write "
               "--report-pdf or --dxf yet\n";
        return 2;
    }
    std::optional<standards::Profile> profile;
    standards::EngineerInputs engineer;
    try {
        if (!o.Standard.empty() && o.Standard != "stored") profile = standards::FindProfile(o.Standard);
        for (const std::string& set : o.StandardSets) {
            const auto eq = set.find('=');
            const std::string name = set.substr(0, eq);
            if (eq == std::string::npos || !IsProfileOnlyInput(name))
                throw LineError("line の --set は設計基準の入力 RegionalFactor、GroundClass、SeismicZone を Name=value で"
                                "指定します('" + set + "' は読めません)。");
        }
    } catch (const std::exception& e) {
        err << "stelvar-cli: line: " << TerminalText(e.what()) << '\n';
        return 2;
    }
    LineInput input;
    LineResult result;
    try {
        if (lineFile) {
            LoadLineFile(o.Input, input);
        } else {
            ImportTemplate(o.Template, input);
            ImportStations(o.Input, input);
            input.Classes.Step = kDefaultClassStep;
        }
        if (!o.Vary.empty()) input.Vary = ArgumentText(o.Vary, "--vary");
        if (o.ClassStep) input.Classes = ClassRule{*o.ClassStep, {}};
        if (!o.Classes.empty())
            input.Classes = ClassRule{kDefaultClassStep, ParseNamedClasses(ArgumentText(o.Classes, "--classes"))};
        if (o.KeepTemplate) input.KeepTemplate = true;
        if (!o.Standard.empty()) {
            SizingStandard standard;
            if (profile) {
                standard.Profile = *profile;
            } else {
                // The standard the template's conditions keep, with its inputs.
                auto stored = StoredStandardOf(input.Conditions);
                if (!stored) throw LineError("この設計条件には設計基準が保存されていません(--standard stored)");
                standard = std::move(*stored);
            }
            for (const std::string& set : o.StandardSets) {
                const auto eq = set.find('=');
                standards::SetEngineerInput(standard.Inputs, set.substr(0, eq), set.substr(eq + 1));
            }
            input.Standard = std::move(standard);
        }
        DesignOptions options;
        options.Jobs = o.Jobs;
        result = DesignLine(input, options);
    } catch (const std::exception& e) {
        out.flush();
        err << "stelvar-cli: line: " << TerminalText(e.what()) << '\n';
        return 1;
    }
    if (o.Json) {
        for (const auto& j : LineJson(result))
            out << j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
    } else {
        for (const std::string& l : LineTextLines(result)) out << l << '\n';
    }
    out.flush();
    for (const std::string& l : NoteLines(result)) err << "stelvar-cli: line: " << l << '\n';
    int status = 0;
    for (const std::string& l : FailureLines(result)) {
        err << "stelvar-cli: line: " << l << '\n';
        status = 1;
    }
    try {
        if (!o.Save.empty()) {
            MakeFolder(std::filesystem::path(o.Save).parent_path());
            SaveLineFile(o.Save, input);
        }
        if (!o.Xlsx.empty()) {
            MakeFolder(std::filesystem::path(o.Xlsx).parent_path());
            office::WriteXlsx(LineWorkbook(result, input.TemplateTitle), o.Xlsx);
        }
        if (!o.ReportPdf.empty()) {
            MakeFolder(std::filesystem::path(o.ReportPdf).parent_path());
            WriteDeliveryPdf(LineDeliveryDocument(input, result), o.ReportPdf);
        }
        if (!o.Dxf.empty() && o.Drawings) o.Drawings(input, result, o.Dxf);
    } catch (const std::exception& e) {
        err << "stelvar-cli: line: " << TerminalText(e.what()) << '\n';
        return 1;
    }
    return status;
}

}  // namespace stelvar::line
