#pragma once
// `stelvar-cli line`: a wall line from a station table and a template (or from a saved
// line file), designed and handed in as JSON Lines or a table, a spreadsheet, a delivery
// PDF and the line file.

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace stelvar::line {

struct LineInput;
struct LineResult;

struct LineCommandOptions {
    std::string Input;                  // STATIONS.csv, or a saved line file (.json)
    std::string Template;               // FILE.dat (with a CSV)
    std::string Vary;                   // box to size; empty: the line file's, else the natural one
    std::optional<double> ClassStep;    // m
    std::string Classes;                // "A=3.0,B=4.5": named classes with their upper H
    bool KeepTemplate = false;          // search from the template's value, not from 0 mm
    bool Json = false;
    std::string Xlsx;
    std::string ReportPdf;
    std::string Save;                   // write the line file
    // The folder of the structure drawings (--dxf DIR), written by `Drawings` once the
    // line is designed (the drawings are a layer above the line).
    std::string Dxf;
    std::function<void(const LineInput&, const LineResult&, const std::string& folder)> Drawings;
    unsigned Jobs = 1;
    // --standard ID|PROFILE_FILE|stored (the template's own) and the inputs it asks for
    // (--set RegionalFactor=…, GroundClass=…, SeismicZone=…).
    std::string Standard;
    std::vector<std::string> StandardSets;
};

// Exit status 0 when the line was designed and every station passes under its class
// section; 1 when the input cannot be read or designed, or a station or class fails
// (named on `err`, with the sizing's guidance; the outputs are still written); 2 for a
// usage error.
int RunLineCommand(const LineCommandOptions& options, std::ostream& out, std::ostream& err);

}  // namespace stelvar::line
