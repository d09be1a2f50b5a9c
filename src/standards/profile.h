#pragma once
// Design standards as profiles (設計基準): which load cases a standard asks for and what
// each case must satisfy, read from a small JSON file. Every value names where it comes
// from, so that the document can say by which document, edition and clause a wall was
// judged. A profile that cannot be read, lacks a value or holds one out of range is
// refused naming its file, line and key: a limit is never made up in its place.

#include <array>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace stelvar::standards {

// A document a profile cites: "sources": {"指針": {"document": …, "edition": …}}.
struct SourceDocument {
    std::string Id;
    std::string Document;    // 道路土工 擁壁工指針
    std::string Edition;     // 平成24年度版
    std::string Publisher;   // optional
    std::string Url;         // optional: a public page the value was checked against
    bool operator==(const SourceDocument&) const = default;
};

// Where one value comes from: a document of the profile's sources, with the clause or
// page where it is known and a note where the value is a reading rather than a quotation.
struct SourceRef {
    std::string Id;
    std::string Clause;  // optional
    std::string Note;    // optional
    bool operator==(const SourceRef&) const = default;
};

enum class EarthPressure { Ordinary, Seismic };

// How the design horizontal seismic coefficient kh of a case is found.
enum class KhRule {
    Zero,            // no seismic coefficient (常時, 衝突時)
    Entered,         // the kh the engineer enters in the design conditions (従来の照査)
    Regional,        // kh = base × the regional factor the engineer enters (地域係数)
    GroundZoneTable  // kh = cz · kh0: kh0 by ground class I–III, cz by zone A–C
};

struct KhMethod {
    KhRule Rule = KhRule::Zero;
    double Base = 0;                  // Regional
    std::array<double, 3> Kh0{};      // GroundZoneTable: ground class I, II, III
    std::array<double, 3> Cz{};       // GroundZoneTable: zone A, B, C
    std::optional<SourceRef> From;    // required unless Zero
    bool operator==(const KhMethod&) const = default;
};

struct SlidingRule {
    double Fs = 0;  // required safety factor against sliding
    SourceRef From;
    bool operator==(const SlidingRule&) const = default;
};

enum class OverturningKind {
    Eccentricity,  // |e| ≤ B/n (the leaning wall keeps its own check on d)
    SafetyFactor   // Mr/Mo ≥ F
};

struct OverturningRule {
    OverturningKind Kind = OverturningKind::Eccentricity;
    double Value = 0;  // n of B/n, or F
    SourceRef From;
    bool operator==(const OverturningRule&) const = default;
};

// Where the resultant must pass through the base, where the standard checks it apart
// from overturning.
enum class ResultantKind { None, MiddleThird, MiddleTwoThirds, InsideBase };

struct ResultantRule {
    ResultantKind Kind = ResultantKind::None;
    std::optional<SourceRef> From;  // required unless None
    bool operator==(const ResultantRule&) const = default;
};

struct BearingRule {
    double N = 0;  // qa = qu / n
    SourceRef From;
    bool operator==(const BearingRule&) const = default;
};

enum class MemberKind {
    Ordinary,   // the ordinary allowable stresses
    Seismic,    // the seismic (increased) allowable stresses
    NotJudged   // stresses shown, not judged
};

struct MemberRule {
    MemberKind Kind = MemberKind::Ordinary;
    SourceRef From;
    bool operator==(const MemberRule&) const = default;
};

// A horizontal line load P (kN/m) at height h (m) above the crest: a fence, a guard
// fence's collision. A value the profile leaves out is the engineer's to enter.
struct CrestLoad {
    std::string Name;
    bool Optional = false;     // applies only when the engineer enters a load P > 0
    std::optional<double> P;   // the standard's value, kN/m; the engineer's may not be lower
    std::optional<double> H;   // the standard's height above the crest, m
    SourceRef From;
    bool operator==(const CrestLoad&) const = default;
};

enum class StabilityKind { Judged, Shown };

struct LoadCase {
    std::string Name;       // 常時, レベル1地震時, 中地震時, 大地震時, 衝突時 …
    bool Optional = false;  // runs only with the engineer's crest load (衝突時)
    EarthPressure Pressure = EarthPressure::Ordinary;
    KhMethod Kh;
    StabilityKind Stability = StabilityKind::Judged;
    // Required where stability is judged; where it is only shown they may be absent.
    std::optional<SlidingRule> Sliding;
    std::optional<OverturningRule> Overturning;
    ResultantRule Resultant;
    std::optional<BearingRule> Bearing;
    MemberRule Members;
    std::optional<CrestLoad> Crest;
    bool operator==(const LoadCase&) const = default;
};

struct Profile {
    std::string Id;       // classic, road-h24, development-r5, or the engineer's own
    std::string Name;     // its Japanese name in documents and windows
    std::string Edition;
    std::vector<SourceDocument> Sources;
    std::vector<LoadCase> Cases;
    bool operator==(const Profile&) const = default;

    const SourceDocument* FindSource(std::string_view id) const;
    const LoadCase* FindCase(std::string_view name) const;
};

// A profile refused: the file, the line (1-based; 0 when the file could not be opened)
// and the key path ("cases[1].sliding.fs") at fault.
class ProfileError : public std::runtime_error {
public:
    ProfileError(std::string file, int line, std::string key, std::string what);
    const std::string& File() const { return file_; }
    int Line() const { return line_; }
    const std::string& Key() const { return key_; }
    const std::string& What() const { return what_; }

private:
    std::string file_;
    int line_;
    std::string key_;
    std::string what_;
};

// Reads a profile from its text; `fileName` is how errors name it.
Profile ParseProfile(std::string_view text, const std::string& fileName);
Profile LoadProfileFile(const std::filesystem::path& path);

// The profile whole, as ParseProfile reads it back to an equal profile (the .dat
// extension block stores it so a file reproduces its run without the profile file).
nlohmann::ordered_json ProfileToJson(const Profile& profile);
std::string ProfileText(const Profile& profile);  // ProfileToJson, indented, UTF-8
// ProfileToJson on one line, every character beyond ASCII escaped (\uXXXX): the form the
// design-conditions file keeps in its extension block (code page 932 and line ends can
// change nothing in it).
std::string ProfileLine(const Profile& profile);

// The profiles that ship with the program (read-only), compiled in from standards/*.json.
std::vector<std::string> ShippedProfileIds();  // classic, road-h24, development-r5
std::optional<Profile> ShippedProfile(std::string_view id);
// A shipped id, else a profile file's path.
Profile FindProfile(std::string_view idOrPath);

// ---------------------------------------------------------------------------------
// A case resolved for one wall: every number it is judged by, each with its source.

// What the engineer enters for a profile: the controls RegionalFactor, GroundClass,
// SeismicZone, CrestLoadP, CrestLoadH, and the kh of the design conditions.
struct EngineerInputs {
    double RegionalFactor = 1.0;            // 地域係数
    std::optional<int> GroundClass;         // 地盤種別 1, 2, 3 (I–III)
    std::optional<std::string> SeismicZone; // 地域区分 "A", "B", "C"
    std::optional<double> CrestLoadP;       // 天端荷重 P, kN/m
    std::optional<double> CrestLoadH;       // 天端荷重の作用高さ h, m above the crest
    std::optional<double> EnteredKh;        // 設計水平震度 kh of the design conditions
};

// Sets one of the inputs above from its control name and text ("GroundClass", "2");
// refuses an unknown name or a value out of its range with a Japanese message.
void SetEngineerInput(EngineerInputs& inputs, std::string_view name, std::string_view value);

// A cited source as the document prints it.
struct Citation {
    std::string Document;
    std::string Edition;
    std::string Clause;
    std::string Note;
    std::string Url;
    bool operator==(const Citation&) const = default;
    std::string Text() const;  // "道路土工 擁壁工指針 平成24年度版 5-3"
};

struct ResolvedValue {
    double Value = 0;
    Citation From;
};

struct ResolvedCrestLoad {
    std::string Name;
    ResolvedValue P;  // kN/m
    ResolvedValue H;  // m above the crest
};

struct ResolvedCase {
    std::string Name;
    EarthPressure Pressure = EarthPressure::Ordinary;
    StabilityKind Stability = StabilityKind::Judged;
    ResolvedValue Kh;
    std::string KhWorking;  // how kh was found: "kh = cz·kh0 = 0.85 × 0.15 = 0.1275"
    std::optional<ResolvedValue> FsSliding;
    std::optional<OverturningKind> Overturning;
    std::optional<ResolvedValue> OverturningValue;  // n of B/n, or F of Mr/Mo ≥ F
    ResultantKind Resultant = ResultantKind::None;
    std::optional<Citation> ResultantFrom;
    std::optional<ResolvedValue> BearingN;  // qa = qu / n
    MemberKind Members = MemberKind::Ordinary;
    Citation MembersFrom;
    std::optional<ResolvedCrestLoad> Crest;
};

class ResolveError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// True when the case runs for these inputs: an optional case only with a crest load
// P > 0 entered.
bool CaseApplies(const LoadCase& c, const EngineerInputs& inputs);

// The case's kh and limits for these inputs; refuses a missing or out-of-range input
// the case needs (ResolveError, Japanese, naming the box).
ResolvedCase ResolveCase(const Profile& profile, const LoadCase& c, const EngineerInputs& inputs);

// Names as the profile file writes them and as documents print them.
const char* KhRuleKey(KhRule r);
const char* OverturningKey(OverturningKind k);
const char* ResultantKey(ResultantKind k);
const char* MemberKey(MemberKind k);
const char* ResultantCaption(ResultantKind k);  // "合力の作用位置が底版中央の1/3以内"
const char* MemberCaption(MemberKind k);        // "常時の許容応力度"

}  // namespace stelvar::standards
