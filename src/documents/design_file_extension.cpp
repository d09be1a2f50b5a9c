#include "documents/design_file_extension.h"

#include <vector>

#include "documents/file_io.h"
#include "engine/user_values.h"
#include "run/standard_run.h"
#include "text/cp932.h"
#include "text/number.h"

namespace stelvar {
namespace {

// The controls the block keeps, in the order it writes them.
std::vector<std::string_view> ExtensionControls() {
    std::vector<std::string_view> out;
    for (const UserValueDef& d : UserValueDefs())
        for (std::string_view name : {d.Ordinary, d.Seismic})
            if (!name.empty()) out.push_back(name);
    out.push_back(kUserOmegaStems);
    out.push_back(design_conditions::kTitle);
    for (const SlipRegionBox& b : kSlipRegionBoxes) out.push_back(b.Name);
    out.push_back(kCrestLoadP);
    out.push_back(kCrestLoadH);
    out.push_back(kBackfillSoil);
    out.push_back(kStandardProfile);
    out.push_back(kStandardInputs);
    return out;
}

// A crest load is set unless P is empty or 0; a text that is no number is kept, so that
// saving does not lose what the run refuses.
bool CrestLoadSet(const ControlStore& conditions) {
    const std::string& text = conditions.Text(kCrestLoadP);
    double p = 0.0;
    return !text.empty() && !(TryStrToFloat(text, p) && p == 0.0);
}

void Line(std::string& out, std::string_view text) {
    out += Utf8ToCp932(text);
    out += "\r\n";
}

}  // namespace

std::string DesignFileExtensionBytes(const ControlStore& conditions) {
    std::string body;
    for (std::string_view name : ExtensionControls()) {
        const std::string& text = conditions.Text(name);
        if (text.empty()) continue;
        // The crest load is kept only while there is one (P > 0): a box left at 0 adds no
        // line, so such a file stays the file without it.
        if ((name == kCrestLoadP || name == kCrestLoadH) && !CrestLoadSet(conditions)) continue;
        if (text.find_first_of("\r\n") != std::string::npos)
            throw FileError("the text of '" + std::string(name) + "' holds a line break and cannot be saved");
        std::string line(name);
        line.append("=").append(text);
        Line(body, line);
    }
    // The check box of the circular slip: kept only when on, so that a file of conditions
    // without it stays the described file.
    if (conditions.Checked(kCheckSlip)) Line(body, std::string(kCheckSlip) + "=TRUE");
    if (body.empty()) return {};
    std::string out;
    Line(out, kExtensionBegin);
    Line(out, "Version=" + std::to_string(kExtensionVersion));
    out += body;
    Line(out, kExtensionEnd);
    return out;
}

void ApplyDesignFileExtension(std::string_view rest, DesignConditionsForm& conditions) {
    const std::vector<std::string_view> known = ExtensionControls();
    for (std::string_view name : known) conditions.SetText(name, "");
    conditions.SetChecked(kCheckSlip, false);

    // The lines after the described ones; blank lines around the block are passed over.
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < rest.size()) {
        std::size_t end = at;
        while (end < rest.size() && rest[end] != '\r' && rest[end] != '\n') ++end;
        lines.push_back(Cp932ToUtf8(rest.substr(at, end - at)));
        at = end;
        if (at < rest.size() && rest[at] == '\r') ++at;
        if (at < rest.size() && rest[at] == '\n') ++at;
    }
    std::size_t i = 0;
    while (i < lines.size() && lines[i].empty()) ++i;
    if (i == lines.size()) return;
    const auto fault = [&](std::size_t index, const std::string& what) {
        return FileError("extension block, line " + std::to_string(169 + index + 1) + ": " + what);
    };
    if (lines[i] != kExtensionBegin) throw fault(i, "'" + lines[i] + "' after the design conditions");
    bool ended = false;
    for (++i; i < lines.size(); ++i) {
        const std::string& l = lines[i];
        if (l == kExtensionEnd) {
            ended = true;
            break;
        }
        const std::size_t eq = l.find('=');
        if (eq == std::string::npos) throw fault(i, "'" + l + "' is not Name=value");
        const std::string name = l.substr(0, eq);
        const std::string value = l.substr(eq + 1);
        if (name == "Version") {
            if (value != std::to_string(kExtensionVersion))
                throw fault(i, "version " + value + " of the block is not one this program reads");
            continue;
        }
        if (name == kCheckSlip) {
            if (value != "TRUE" && value != "FALSE")
                throw fault(i, "'" + l + "': " + std::string(kCheckSlip) + " is TRUE or FALSE");
            conditions.SetChecked(kCheckSlip, value == "TRUE");
            continue;
        }
        // A stored design standard is read again as a profile file is: a profile that is
        // refused refuses the file, naming its key.
        if (name == kStandardProfile || name == kStandardInputs) {
            try {
                if (name == kStandardProfile) (void)StoredProfileOf(value);
                else (void)StoredInputsOf(value);
            } catch (const std::exception& e) {
                throw fault(i, e.what());
            }
        }
        for (std::string_view k : known)
            if (k == name) conditions.SetText(k, value);
    }
    if (!ended) throw fault(i, "the block has no end line " + std::string(kExtensionEnd));
}

}  // namespace stelvar
