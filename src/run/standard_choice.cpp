#include "run/standard_choice.h"

#include <algorithm>
#include <utility>

#include "engine/user_values.h"
#include "run/standard_run.h"

namespace stelvar {

namespace {

constexpr std::string_view kDefaultId = "classic";

bool AnyCase(const standards::Profile& p, standards::KhRule rule) {
    for (const standards::LoadCase& c : p.Cases)
        if (c.Kh.Rule == rule) return true;
    return false;
}

// Equal but for the order of the sources: a profile kept in a file reads its sources
// back in the order of their names.
bool Same(standards::Profile a, standards::Profile b) {
    const auto byId = [](const standards::SourceDocument& x, const standards::SourceDocument& y) { return x.Id < y.Id; };
    std::sort(a.Sources.begin(), a.Sources.end(), byId);
    std::sort(b.Sources.begin(), b.Sources.end(), byId);
    return a == b;
}

}  // namespace

StandardChoice::StandardChoice() {
    for (const std::string& id : standards::ShippedProfileIds())
        if (std::optional<standards::Profile> p = standards::ShippedProfile(id)) {
            if (p->Id == kDefaultId) default_ = entries_.size();
            entries_.push_back(std::move(*p));
            lines_.push_back(standards::ProfileLine(entries_.back()));
        }
    chosen_ = default_;
}

// An entry equal to the shipped default is that entry (AddAndChoose), so the default is
// chosen exactly when its entry is.
bool StandardChoice::IsDefault() const { return chosen_ == default_; }

void StandardChoice::Choose(std::size_t index) {
    if (index < entries_.size()) chosen_ = index;
}

std::size_t StandardChoice::AddAndChoose(const standards::Profile& profile) {
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (Same(entries_[i], profile)) {
            chosen_ = i;
            return i;
        }
    entries_.push_back(profile);
    lines_.push_back(standards::ProfileLine(profile));
    chosen_ = entries_.size() - 1;
    return chosen_;
}

bool StandardChoice::AsksRegionalFactor() const { return AnyCase(Profile(), standards::KhRule::Regional); }
bool StandardChoice::AsksGroundAndZone() const { return AnyCase(Profile(), standards::KhRule::GroundZoneTable); }

void StandardChoice::SetSeismicZone(std::string zone) {
    zone_ = zone == "A" || zone == "B" || zone == "C" ? std::move(zone) : std::string();
}

standards::EngineerInputs StandardChoice::Inputs(const DesignConditionsForm& conditions) const {
    standards::EngineerInputs in;
    if (AsksRegionalFactor()) standards::SetEngineerInput(in, "RegionalFactor", regionalFactor_);
    if (AsksGroundAndZone()) {
        if (groundClass_ != 0) in.GroundClass = groundClass_;
        if (!zone_.empty()) in.SeismicZone = zone_;
    }
    // The crest load is a box of the conditions (⑤天端水平荷重); empty is no load.
    return WithCrestLoadOf(std::move(in), conditions);
}

std::optional<std::string> StandardChoice::Refusal(const DesignConditionsForm& conditions) const {
    standards::EngineerInputs in;
    try {
        in = Inputs(conditions);
    } catch (const standards::ResolveError& e) {
        return std::string(e.what());
    }
    // Each case that applies resolved as the run resolves it; the first refusal names its case.
    for (const standards::LoadCase& c : Profile().Cases) {
        if (!standards::CaseApplies(c, in)) continue;
        if (c.Kh.Rule == standards::KhRule::Entered) continue;  // the conditions' own kh box
        try {
            (void)standards::ResolveCase(Profile(), c, in);
        } catch (const standards::ResolveError& e) {
            return std::string(e.what());
        }
    }
    return std::nullopt;
}

std::pair<std::string, std::string> StandardChoice::Kept() const {
    if (IsDefault()) return {};
    // Only what the profile asks for, and only sound values: the file keeps what it can
    // read back.
    standards::EngineerInputs in;
    if (AsksRegionalFactor()) {
        try {
            standards::SetEngineerInput(in, "RegionalFactor", regionalFactor_);
        } catch (const standards::ResolveError&) {
        }
    }
    if (AsksGroundAndZone()) {
        if (groundClass_ != 0) in.GroundClass = groundClass_;
        if (!zone_.empty()) in.SeismicZone = zone_;
    }
    return {lines_[chosen_], StoredInputsText(in)};
}

void StandardChoice::Store(DesignConditionsForm& conditions) const {
    const auto [line, inputs] = Kept();
    if (conditions.Controls().Text(kStandardProfile) != line) conditions.SetText(kStandardProfile, line);
    if (conditions.Controls().Text(kStandardInputs) != inputs) conditions.SetText(kStandardInputs, inputs);
}

void StandardChoice::ReadFrom(const DesignConditionsForm& conditions) {
    {
        const auto [line, inputs] = Kept();
        if (conditions.Controls().Text(kStandardProfile) == line && conditions.Controls().Text(kStandardInputs) == inputs)
            return;
    }
    const std::string line = conditions.Controls().Text(kStandardProfile);
    regionalFactor_ = "1.0";
    groundClass_ = 0;
    zone_.clear();
    standards::Profile profile;
    standards::EngineerInputs in;
    try {
        if (line.empty()) throw standards::ResolveError("nothing kept");
        profile = StoredProfileOf(line);
        in = StoredInputsOf(conditions.Controls().Text(kStandardInputs));
    } catch (const std::exception&) {
        // Nothing kept, or nothing readable (a file with such a block is refused before
        // it gets here): the default.
        chosen_ = default_;
        return;
    }
    AddAndChoose(profile);
    {
        // The factor as it was kept ("0.8"), as its text.
        const std::string kept = conditions.Controls().Text(kStandardInputs);
        const std::size_t at = kept.find("RegionalFactor=");
        if (at != std::string::npos) {
            const std::size_t from = at + std::string_view("RegionalFactor=").size();
            regionalFactor_ = kept.substr(from, kept.find(',', from) - from);
        }
    }
    groundClass_ = in.GroundClass.value_or(0);
    zone_ = in.SeismicZone.value_or(std::string());
}

std::string StandardEntryName(const StandardChoice& choice, std::size_t index) {
    const std::vector<standards::Profile>& entries = choice.Entries();
    if (index >= entries.size()) return {};
    const std::string& name = entries[index].Name;
    for (std::size_t i = 0; i < index; ++i)
        if (entries[i].Name == name) return name + "(保存された設計基準)";
    return name;
}

}  // namespace stelvar
