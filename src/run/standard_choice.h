#pragma once
// The choice of a design standard (設計基準) as the design-conditions window offers it: the
// profiles to choose from (the shipped ones, and one kept in the file or read from a
// profile file as an entry of its own), the one chosen (従来の照査 by default, which is the
// program's run as it always was), and the inputs the chosen profile asks for. Which
// boxes are asked for follows the profile's cases: 地域係数 for a kh by the regional
// factor, 地盤種別 and 地域区分 for a kh by the table of ground class and zone. The values
// are checked as the headless program's --standard checks them, with its messages. The
// window's widgets only mirror this; the choice is kept in the conditions
// (StandardProfile, StandardInputs) so that it is saved, undone and reloaded with them.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "forms/design_conditions.h"
#include "standards/profile.h"

namespace stelvar {

class StandardChoice {
public:
    // The shipped profiles, 従来の照査 (classic) chosen.
    StandardChoice();

    const std::vector<standards::Profile>& Entries() const { return entries_; }
    std::size_t Chosen() const { return chosen_; }
    const standards::Profile& Profile() const { return entries_[chosen_]; }
    // The shipped classic profile is chosen: 計算開始 runs as it always has.
    bool IsDefault() const;
    void Choose(std::size_t index);
    // A profile of the engineer's own (a profile file, or one kept in a design file): an
    // equal entry is chosen, else it is added under its name and chosen. Returns its index.
    std::size_t AddAndChoose(const standards::Profile& profile);

    // The boxes the chosen profile asks for (its cases' kh rules).
    bool AsksRegionalFactor() const;
    bool AsksGroundAndZone() const;

    // The boxes as typed or chosen: 地域係数 as text ("1.0" at first), 地盤種別 1–3 (0: not
    // chosen), 地域区分 "A"–"C" (empty: not chosen).
    const std::string& RegionalFactorText() const { return regionalFactor_; }
    int GroundClass() const { return groundClass_; }
    const std::string& SeismicZone() const { return zone_; }
    void SetRegionalFactorText(std::string text) { regionalFactor_ = std::move(text); }
    void SetGroundClass(int groundClass) { groundClass_ = groundClass >= 1 && groundClass <= 3 ? groundClass : 0; }
    void SetSeismicZone(std::string zone);

    // The engineer's inputs for the chosen profile: the boxes it asks for and the crest
    // load boxes of the conditions (⑤天端水平荷重 P, h). A box that holds no sound value is
    // refused with the headless program's message naming it (standards::ResolveError).
    standards::EngineerInputs Inputs(const DesignConditionsForm& conditions) const;
    // What stops a run of the chosen profile on these conditions, as --standard says it
    // ("レベル1地震時: [地盤種別]を入力してください(…)。"), or nothing.
    std::optional<std::string> Refusal(const DesignConditionsForm& conditions) const;

    // Keeps the choice in the conditions: the profile and its inputs (StoreStandard), or
    // nothing at all for the default, so that a file without a standard stays as it was.
    // An input that holds no sound value is left out of what is kept.
    void Store(DesignConditionsForm& conditions) const;
    // Takes the choice the conditions keep (a loaded file, an undo): the profile kept is
    // chosen (a shipped one by its entry, another as an entry of its own) with its inputs;
    // conditions that keep none choose the default. Nothing happens when the conditions
    // keep what Store would write now, so that a box being typed keeps its text.
    void ReadFrom(const DesignConditionsForm& conditions);

private:
    // What Store writes: the profile's line and its inputs' text, both empty for the default.
    std::pair<std::string, std::string> Kept() const;

    std::vector<standards::Profile> entries_;
    std::vector<std::string> lines_;  // each entry as the file keeps it (ProfileLine)
    std::size_t default_ = 0;         // the shipped classic
    std::size_t chosen_ = 0;
    std::string regionalFactor_ = "1.0";
    int groundClass_ = 0;
    std::string zone_;
};

// The name the choice lists a profile by: its name; for one of the engineer's own that
// shares a shipped profile's name, "(保存された設計基準)" after it.
std::string StandardEntryName(const StandardChoice& choice, std::size_t index);

}  // namespace stelvar
