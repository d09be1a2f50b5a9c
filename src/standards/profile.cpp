#include "standards/profile.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <initializer_list>
#include <map>
#include <set>
#include <sstream>

#include "standards/embedded.h"
#include "text/safe_text.h"

namespace stelvar::standards {

using nlohmann::json;
using nlohmann::ordered_json;

namespace {

std::string FormatError(const std::string& file, int line, const std::string& key, const std::string& what) {
    std::string s = file;
    if (line > 0) {
        s.append(" ");
        s.append(std::to_string(line));
        s.append("行目");
    }
    s.append(": ");
    if (!key.empty()) {
        s.append(key);
        s.append(": ");
    }
    s.append(what);
    return s;
}

// The line where each value of a (well-formed) JSON text begins, by its key path
// ("cases[1].sliding.fs"; a member at the line of its key). nlohmann's tree does not keep
// positions, so the text is walked once more here; the walk also refuses a key written
// twice in one object, which the tree would silently keep the last of.
class LineMap {
public:
    LineMap(std::string_view text, const std::string& file) : t_(text), file_(file) {
        if (t_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;
        Ws();
        lines_[""] = line_;
        Value("");
    }

    // Where the key path's value begins in the text (its key for a member), for the order
    // of an object's members, which the tree does not keep.
    std::size_t Offset(const std::string& path) const {
        const auto it = offsets_.find(path);
        return it == offsets_.end() ? 0 : it->second;
    }

    // The line of the key path, or of its nearest enclosing value.
    int Line(std::string path) const {
        for (;;) {
            if (const auto it = lines_.find(path); it != lines_.end()) return it->second;
            if (path.empty()) return 1;
            const auto cut = path.find_last_of(".[");
            path = cut == std::string::npos ? std::string() : path.substr(0, cut);
        }
    }

private:
    void Ws() {
        while (pos_ < t_.size()) {
            const char c = t_[pos_];
            if (c == '\n') ++line_;
            else if (c != ' ' && c != '\t' && c != '\r') break;
            ++pos_;
        }
    }
    std::string String() {
        std::string out;
        ++pos_;  // opening quote
        while (pos_ < t_.size() && t_[pos_] != '"') {
            if (t_[pos_] == '\\') out += t_[pos_++];
            if (pos_ < t_.size()) out += t_[pos_++];
        }
        ++pos_;  // closing quote
        return out;
    }
    void Value(const std::string& path) {
        if (pos_ >= t_.size()) return;
        const char c = t_[pos_];
        if (c == '{') {
            ++pos_;
            Ws();
            std::set<std::string> keys;
            while (pos_ < t_.size() && t_[pos_] != '}') {
                const int keyLine = line_;
                const std::size_t keyOffset = pos_;
                const std::string key = String();
                const std::string at = path.empty() ? key : path + "." + key;
                if (!keys.insert(key).second)
                    throw ProfileError(file_, keyLine, at, "同じ項目が二度書かれています");
                lines_[at] = keyLine;
                offsets_[at] = keyOffset;
                Ws();
                ++pos_;  // ':'
                Ws();
                Value(at);
                Ws();
                if (pos_ < t_.size() && t_[pos_] == ',') {
                    ++pos_;
                    Ws();
                }
            }
            ++pos_;
        } else if (c == '[') {
            ++pos_;
            Ws();
            for (int i = 0; pos_ < t_.size() && t_[pos_] != ']'; ++i) {
                const std::string at = path + "[" + std::to_string(i) + "]";
                lines_[at] = line_;
                Value(at);
                Ws();
                if (pos_ < t_.size() && t_[pos_] == ',') {
                    ++pos_;
                    Ws();
                }
            }
            ++pos_;
        } else if (c == '"') {
            String();
        } else {
            while (pos_ < t_.size() && std::string_view(",]} \t\r\n").find(t_[pos_]) == std::string_view::npos) ++pos_;
        }
    }

    std::string_view t_;
    const std::string& file_;
    std::size_t pos_ = 0;
    int line_ = 1;
    std::map<std::string, int> lines_;
    std::map<std::string, std::size_t> offsets_;
};

// Reads the tree, naming the file, line and key of whatever it refuses.
class Reader {
public:
    Reader(const std::string& file, const LineMap& lines) : file_(file), lines_(lines) {}

    [[noreturn]] void Fail(const std::string& key, const std::string& what) const {
        throw ProfileError(file_, lines_.Line(key), key, what);
    }

    static std::string At(const std::string& path, const std::string& key) {
        return path.empty() ? key : path + "." + key;
    }

    void Object(const json& j, const std::string& path, std::initializer_list<const char*> keys) const {
        if (!j.is_object()) Fail(path, "{…} の形で書いてください");
        for (auto it = j.begin(); it != j.end(); ++it) {
            bool known = false;
            for (const char* k : keys) known = known || it.key() == k;
            if (!known) Fail(At(path, it.key()), "この項目はありません(綴りを確かめてください)");
        }
    }

    const json* Find(const json& j, const char* key) const {
        const auto it = j.find(key);
        return it == j.end() ? nullptr : &*it;
    }

    const json& Need(const json& j, const std::string& path, const char* key) const {
        const json* v = Find(j, key);
        if (!v || v->is_null()) {
            // A missing key has no line of its own: the line of the object that lacks it.
            throw ProfileError(file_, lines_.Line(path), At(path, key), "値がありません");
        }
        return *v;
    }

    std::string Text(const json& j, const std::string& key, bool allowEmpty = false) const {
        if (!j.is_string()) Fail(key, "文字列で書いてください");
        std::string s = j.get<std::string>();
        if (!allowEmpty && s.find_first_not_of(" \t\u3000") == std::string::npos) {
            // U+3000 is three bytes; find_first_not_of on bytes still tells blank text apart
            // from text, since no other character is made of only those bytes.
            Fail(key, "値がありません(空の文字列です)");
        }
        return s;
    }

    bool Bool(const json& j, const std::string& key) const {
        if (!j.is_boolean()) Fail(key, "true か false で書いてください");
        return j.get<bool>();
    }

    // A number within [lo, hi]; `loOpen` excludes lo itself. `range` says the range in
    // the message.
    double Number(const json& j, const std::string& key, double lo, bool loOpen, double hi, const char* range) const {
        if (!j.is_number()) Fail(key, "数値で書いてください");
        const double v = j.get<double>();
        if (!std::isfinite(v) || v < lo || (loOpen && v == lo) || v > hi)
            Fail(key, std::string("値が範囲外です(") + range + ")");
        return v;
    }

    SourceRef Source(const json& j, const std::string& path, const std::vector<SourceDocument>& docs) const {
        SourceRef r;
        const std::string key = At(path, "source");
        r.Id = Text(Need(j, path, "source"), key);
        const bool known = std::any_of(docs.begin(), docs.end(), [&](const SourceDocument& d) { return d.Id == r.Id; });
        if (!known) Fail(key, "出典「" + r.Id + "」が sources にありません");
        if (const json* c = Find(j, "clause")) r.Clause = Text(*c, At(path, "clause"));
        if (const json* n = Find(j, "note")) r.Note = Text(*n, At(path, "note"));
        return r;
    }

    template <class E>
    E Choice(const json& j, const std::string& key, std::initializer_list<std::pair<const char*, E>> names) const {
        std::string list;
        for (const auto& [n, e] : names) list += std::string(list.empty() ? "" : "、") + "\"" + n + "\"";
        if (j.is_string()) {
            for (const auto& [n, e] : names)
                if (j.get<std::string>() == n) return e;
        }
        Fail(key, "規則の名前が不明です(" + list + " のいずれか)");
    }

private:
    const std::string& file_;
    const LineMap& lines_;
};

constexpr const char* kPositive100 = "0より大きく100以下";

KhMethod ReadKh(const Reader& r, const json& j, const std::string& path, const std::vector<SourceDocument>& docs) {
    const std::string ruleKey = Reader::At(path, "rule");
    const KhRule rule = r.Choice<KhRule>(r.Need(j, path, "rule"), ruleKey,
        {{"zero", KhRule::Zero}, {"entered", KhRule::Entered}, {"regional", KhRule::Regional},
         {"table", KhRule::GroundZoneTable}});
    KhMethod k;
    k.Rule = rule;
    switch (rule) {
    case KhRule::Zero:
        r.Object(j, path, {"rule", "source", "clause", "note"});
        if (r.Find(j, "source")) k.From = r.Source(j, path, docs);
        break;
    case KhRule::Entered:
        r.Object(j, path, {"rule", "source", "clause", "note"});
        k.From = r.Source(j, path, docs);
        break;
    case KhRule::Regional:
        r.Object(j, path, {"rule", "base", "source", "clause", "note"});
        k.Base = r.Number(r.Need(j, path, "base"), Reader::At(path, "base"), 0, true, 1, "0より大きく1以下");
        k.From = r.Source(j, path, docs);
        break;
    case KhRule::GroundZoneTable: {
        r.Object(j, path, {"rule", "kh0", "cz", "source", "clause", "note"});
        auto three = [&](const char* name, std::array<double, 3>& out, double lo, bool loOpen, const char* range) {
            const std::string key = Reader::At(path, name);
            const json& a = r.Need(j, path, name);
            if (!a.is_array() || a.size() != 3) r.Fail(key, "三つの数値の配列 [I, II, III] / [A, B, C] で書いてください");
            for (std::size_t i = 0; i < 3; ++i)
                out[i] = r.Number(a[i], key + "[" + std::to_string(i) + "]", lo, loOpen, 1, range);
        };
        three("kh0", k.Kh0, 0, true, "0より大きく1以下");
        three("cz", k.Cz, 0, true, "0より大きく1以下");
        k.From = r.Source(j, path, docs);
        break;
    }
    }
    return k;
}

LoadCase ReadCase(const Reader& r, const json& j, const std::string& path, const std::vector<SourceDocument>& docs) {
    r.Object(j, path, {"name", "optional", "earth_pressure", "kh", "stability", "sliding", "overturning", "resultant",
                       "bearing", "members", "crest_load"});
    LoadCase c;
    c.Name = r.Text(r.Need(j, path, "name"), Reader::At(path, "name"));
    if (const json* o = r.Find(j, "optional")) c.Optional = r.Bool(*o, Reader::At(path, "optional"));
    c.Pressure = r.Choice<EarthPressure>(r.Need(j, path, "earth_pressure"), Reader::At(path, "earth_pressure"),
                                         {{"ordinary", EarthPressure::Ordinary}, {"seismic", EarthPressure::Seismic}});
    const std::string khPath = Reader::At(path, "kh");
    c.Kh = ReadKh(r, r.Need(j, path, "kh"), khPath, docs);
    // Seismic earth pressure needs a seismic coefficient, and one without it would mean
    // a seismic coefficient the earth pressure leaves out.
    if (c.Pressure == EarthPressure::Seismic && c.Kh.Rule == KhRule::Zero)
        r.Fail(Reader::At(khPath, "rule"), "地震時土圧(seismic)の荷重ケースに設計水平震度がありません(\"zero\" 以外)");
    if (c.Pressure == EarthPressure::Ordinary && c.Kh.Rule != KhRule::Zero)
        r.Fail(Reader::At(khPath, "rule"), "常時土圧(ordinary)の荷重ケースは設計水平震度を持ちません(\"zero\")");
    c.Stability = r.Choice<StabilityKind>(r.Need(j, path, "stability"), Reader::At(path, "stability"),
                                          {{"judged", StabilityKind::Judged}, {"shown", StabilityKind::Shown}});
    const bool judged = c.Stability == StabilityKind::Judged;

    auto part = [&](const char* key) -> const json* {
        const json* v = r.Find(j, key);
        if (v && v->is_null()) v = nullptr;
        if (!v && judged) r.Need(j, path, key);  // throws: a judged case needs every limit
        return v;
    };
    if (const json* s = part("sliding")) {
        const std::string p = Reader::At(path, "sliding");
        r.Object(*s, p, {"fs", "source", "clause", "note"});
        c.Sliding = SlidingRule{r.Number(r.Need(*s, p, "fs"), Reader::At(p, "fs"), 0, true, 100, kPositive100), r.Source(*s, p, docs)};
    }
    if (const json* o = part("overturning")) {
        const std::string p = Reader::At(path, "overturning");
        r.Object(*o, p, {"rule", "n", "fs", "source", "clause", "note"});
        OverturningRule rule;
        rule.Kind = r.Choice<OverturningKind>(r.Need(*o, p, "rule"), Reader::At(p, "rule"),
                                              {{"eccentricity", OverturningKind::Eccentricity},
                                               {"safety_factor", OverturningKind::SafetyFactor}});
        if (rule.Kind == OverturningKind::Eccentricity) {
            if (r.Find(*o, "fs")) r.Fail(Reader::At(p, "fs"), "偏心距離の規則(e ≦ B/n)には n を書いてください");
            rule.Value = r.Number(r.Need(*o, p, "n"), Reader::At(p, "n"), 1, false, 100, "1以上100以下");
        } else {
            if (r.Find(*o, "n")) r.Fail(Reader::At(p, "n"), "安全率の規則(Mr/Mo ≧ F)には fs を書いてください");
            rule.Value = r.Number(r.Need(*o, p, "fs"), Reader::At(p, "fs"), 0, true, 100, kPositive100);
        }
        rule.From = r.Source(*o, p, docs);
        c.Overturning = rule;
    }
    {
        const std::string p = Reader::At(path, "resultant");
        const json& res = r.Need(j, path, "resultant");
        r.Object(res, p, {"rule", "source", "clause", "note"});
        c.Resultant.Kind = r.Choice<ResultantKind>(r.Need(res, p, "rule"), Reader::At(p, "rule"),
            {{"none", ResultantKind::None}, {"middle_third", ResultantKind::MiddleThird},
             {"middle_two_thirds", ResultantKind::MiddleTwoThirds}, {"inside_base", ResultantKind::InsideBase}});
        if (c.Resultant.Kind != ResultantKind::None || r.Find(res, "source")) c.Resultant.From = r.Source(res, p, docs);
    }
    if (const json* b = part("bearing")) {
        const std::string p = Reader::At(path, "bearing");
        r.Object(*b, p, {"n", "source", "clause", "note"});
        c.Bearing = BearingRule{r.Number(r.Need(*b, p, "n"), Reader::At(p, "n"), 0, true, 100, kPositive100), r.Source(*b, p, docs)};
    }
    {
        const std::string p = Reader::At(path, "members");
        const json& m = r.Need(j, path, "members");
        r.Object(m, p, {"rule", "source", "clause", "note"});
        c.Members.Kind = r.Choice<MemberKind>(r.Need(m, p, "rule"), Reader::At(p, "rule"),
            {{"ordinary", MemberKind::Ordinary}, {"seismic", MemberKind::Seismic}, {"not_judged", MemberKind::NotJudged}});
        c.Members.From = r.Source(m, p, docs);
    }
    if (const json* cl = r.Find(j, "crest_load"); cl && !cl->is_null()) {
        const std::string p = Reader::At(path, "crest_load");
        r.Object(*cl, p, {"name", "optional", "p", "h", "source", "clause", "note"});
        CrestLoad load;
        load.Name = r.Text(r.Need(*cl, p, "name"), Reader::At(p, "name"));
        load.Optional = r.Bool(r.Need(*cl, p, "optional"), Reader::At(p, "optional"));
        if (const json* v = r.Find(*cl, "p")) load.P = r.Number(*v, Reader::At(p, "p"), 0, true, 1000, "0より大きく1000以下");
        if (const json* v = r.Find(*cl, "h")) load.H = r.Number(*v, Reader::At(p, "h"), 0, false, 100, "0以上100以下");
        load.From = r.Source(*cl, p, docs);
        c.Crest = load;
    }
    if (c.Optional && (!c.Crest || c.Crest->Optional))
        r.Fail(Reader::At(path, "optional"), "任意の荷重ケースには任意でない天端荷重(crest_load)が必要です");
    return c;
}

int LineOfByte(std::string_view text, std::size_t byte) {
    byte = std::min(byte, text.size());
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(byte), '\n'));
}

ordered_json SourceJson(const SourceRef& s) {
    ordered_json j;
    j["source"] = s.Id;
    if (!s.Clause.empty()) j["clause"] = s.Clause;
    if (!s.Note.empty()) j["note"] = s.Note;
    return j;
}

// {"rule"/value keys first, then the source}, as the shipped files are written.
ordered_json WithSource(ordered_json j, const std::optional<SourceRef>& s) {
    if (s) {
        const ordered_json src = SourceJson(*s);
        for (auto it = src.begin(); it != src.end(); ++it) j[it.key()] = it.value();
    }
    return j;
}

}  // namespace

ProfileError::ProfileError(std::string file, int line, std::string key, std::string what)
    : std::runtime_error(FormatError(file, line, key, what)), file_(std::move(file)), line_(line), key_(std::move(key)),
      what_(std::move(what)) {}

const SourceDocument* Profile::FindSource(std::string_view id) const {
    for (const auto& s : Sources)
        if (s.Id == id) return &s;
    return nullptr;
}

const LoadCase* Profile::FindCase(std::string_view name) const {
    for (const auto& c : Cases)
        if (c.Name == name) return &c;
    return nullptr;
}

Profile ParseProfile(std::string_view text, const std::string& fileName) {
    if (!IsValidUtf8(text)) throw ProfileError(fileName, 0, "", "UTF-8 で書かれていません(設計基準のファイルは UTF-8 です)");
    json root;
    try {
        root = json::parse(text.begin(), text.end());
    } catch (const json::parse_error& e) {
        throw ProfileError(fileName, LineOfByte(text, e.byte == 0 ? 0 : e.byte - 1), "",
                           "JSON として読めません(括弧、引用符、カンマを確かめてください)");
    }
    const LineMap lines(text, fileName);
    const Reader r(fileName, lines);

    r.Object(root, "", {"id", "name", "edition", "sources", "cases"});
    Profile p;
    p.Id = r.Text(r.Need(root, "", "id"), "id");
    if (p.Id.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789-_") != std::string::npos)
        r.Fail("id", "英小文字、数字、-、_ で書いてください");
    p.Name = r.Text(r.Need(root, "", "name"), "name");
    p.Edition = r.Text(r.Need(root, "", "edition"), "edition");

    const json& sources = r.Need(root, "", "sources");
    if (!sources.is_object() || sources.empty()) r.Fail("sources", "出典を一つ以上 {\"名前\": {…}} の形で書いてください");
    for (auto it = sources.begin(); it != sources.end(); ++it) {
        const std::string path = "sources." + it.key();
        const json& s = it.value();
        r.Object(s, path, {"document", "edition", "publisher", "url"});
        SourceDocument d;
        d.Id = it.key();
        d.Document = r.Text(r.Need(s, path, "document"), path + ".document");
        d.Edition = r.Text(r.Need(s, path, "edition"), path + ".edition");
        if (const json* v = r.Find(s, "publisher")) d.Publisher = r.Text(*v, path + ".publisher");
        if (const json* v = r.Find(s, "url")) d.Url = r.Text(*v, path + ".url");
        p.Sources.push_back(std::move(d));
    }
    // The tree sorts object keys; the sources keep the order the file gives them.
    std::sort(p.Sources.begin(), p.Sources.end(), [&](const SourceDocument& a, const SourceDocument& b) {
        return lines.Offset("sources." + a.Id) < lines.Offset("sources." + b.Id);
    });

    const json& cases = r.Need(root, "", "cases");
    if (!cases.is_array() || cases.empty()) r.Fail("cases", "荷重ケースを一つ以上 [{…}] の形で書いてください");
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const std::string path = "cases[" + std::to_string(i) + "]";
        LoadCase c = ReadCase(r, cases[i], path, p.Sources);
        if (p.FindCase(c.Name)) r.Fail(path + ".name", "荷重ケースの名前「" + c.Name + "」が重複しています");
        p.Cases.push_back(std::move(c));
    }
    return p;
}

Profile LoadProfileFile(const std::filesystem::path& path) {
    const std::string name = DisplayFileName(path);
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ProfileError(name, 0, "", "ファイルを開けません");
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) throw ProfileError(name, 0, "", "ファイルを読めません");
    return ParseProfile(ss.str(), name);
}

ordered_json ProfileToJson(const Profile& p) {
    ordered_json root;
    root["id"] = p.Id;
    root["name"] = p.Name;
    root["edition"] = p.Edition;
    ordered_json sources = ordered_json::object();
    for (const auto& s : p.Sources) {
        ordered_json d;
        d["document"] = s.Document;
        d["edition"] = s.Edition;
        if (!s.Publisher.empty()) d["publisher"] = s.Publisher;
        if (!s.Url.empty()) d["url"] = s.Url;
        sources[s.Id] = d;
    }
    root["sources"] = sources;
    ordered_json cases = ordered_json::array();
    for (const auto& c : p.Cases) {
        ordered_json j;
        j["name"] = c.Name;
        if (c.Optional) j["optional"] = true;
        j["earth_pressure"] = c.Pressure == EarthPressure::Seismic ? "seismic" : "ordinary";
        ordered_json kh;
        kh["rule"] = KhRuleKey(c.Kh.Rule);
        if (c.Kh.Rule == KhRule::Regional) kh["base"] = c.Kh.Base;
        if (c.Kh.Rule == KhRule::GroundZoneTable) {
            kh["kh0"] = c.Kh.Kh0;
            kh["cz"] = c.Kh.Cz;
        }
        j["kh"] = WithSource(kh, c.Kh.From);
        j["stability"] = c.Stability == StabilityKind::Judged ? "judged" : "shown";
        if (c.Sliding) j["sliding"] = WithSource(ordered_json{{"fs", c.Sliding->Fs}}, c.Sliding->From);
        if (c.Overturning) {
            ordered_json o;
            o["rule"] = OverturningKey(c.Overturning->Kind);
            o[c.Overturning->Kind == OverturningKind::Eccentricity ? "n" : "fs"] = c.Overturning->Value;
            j["overturning"] = WithSource(o, c.Overturning->From);
        }
        j["resultant"] = WithSource(ordered_json{{"rule", ResultantKey(c.Resultant.Kind)}}, c.Resultant.From);
        if (c.Bearing) j["bearing"] = WithSource(ordered_json{{"n", c.Bearing->N}}, c.Bearing->From);
        j["members"] = WithSource(ordered_json{{"rule", MemberKey(c.Members.Kind)}}, c.Members.From);
        if (c.Crest) {
            ordered_json cl;
            cl["name"] = c.Crest->Name;
            cl["optional"] = c.Crest->Optional;
            if (c.Crest->P) cl["p"] = *c.Crest->P;
            if (c.Crest->H) cl["h"] = *c.Crest->H;
            j["crest_load"] = WithSource(cl, c.Crest->From);
        }
        cases.push_back(j);
    }
    root["cases"] = cases;
    return root;
}

std::string ProfileText(const Profile& profile) { return ProfileToJson(profile).dump(2) + "\n"; }

std::string ProfileLine(const Profile& profile) { return ProfileToJson(profile).dump(-1, ' ', true); }

std::vector<std::string> ShippedProfileIds() {
    std::vector<std::string> ids;
    for (std::size_t i = 0; i < kEmbeddedProfileCount; ++i) ids.emplace_back(kEmbeddedProfiles[i].Id);
    return ids;
}

std::optional<Profile> ShippedProfile(std::string_view id) {
    for (std::size_t i = 0; i < kEmbeddedProfileCount; ++i)
        if (id == kEmbeddedProfiles[i].Id)
            return ParseProfile(kEmbeddedProfiles[i].Text, std::string(kEmbeddedProfiles[i].Id) + ".json");
    return std::nullopt;
}

Profile FindProfile(std::string_view idOrPath) {
    if (auto p = ShippedProfile(idOrPath)) return *p;
    const std::filesystem::path path{std::string(idOrPath)};
    if (!std::filesystem::exists(path) && !path.has_parent_path() && path.extension() != ".json") {
        // Neither a shipped id nor a file: most likely an id mistyped.
        std::string ids;
        for (const std::string& id : ShippedProfileIds()) ids += (ids.empty() ? "" : "、") + id;
        throw ProfileError(DisplayFileName(path), 0, "",
                           "この設計基準はありません(" + ids + " のいずれか、または設計基準のファイル)");
    }
    return LoadProfileFile(path);
}

const char* KhRuleKey(KhRule r) {
    switch (r) {
    case KhRule::Zero: return "zero";
    case KhRule::Entered: return "entered";
    case KhRule::Regional: return "regional";
    case KhRule::GroundZoneTable: return "table";
    }
    return "";
}

const char* OverturningKey(OverturningKind k) {
    return k == OverturningKind::Eccentricity ? "eccentricity" : "safety_factor";
}

const char* ResultantKey(ResultantKind k) {
    switch (k) {
    case ResultantKind::None: return "none";
    case ResultantKind::MiddleThird: return "middle_third";
    case ResultantKind::MiddleTwoThirds: return "middle_two_thirds";
    case ResultantKind::InsideBase: return "inside_base";
    }
    return "";
}

const char* MemberKey(MemberKind k) {
    switch (k) {
    case MemberKind::Ordinary: return "ordinary";
    case MemberKind::Seismic: return "seismic";
    case MemberKind::NotJudged: return "not_judged";
    }
    return "";
}

const char* ResultantCaption(ResultantKind k) {
    switch (k) {
    case ResultantKind::None: return "照査しない";
    case ResultantKind::MiddleThird: return "合力の作用位置が底版中央の1/3以内";
    case ResultantKind::MiddleTwoThirds: return "合力の作用位置が底版中央の2/3以内";
    case ResultantKind::InsideBase: return "合力の作用位置が底版内";
    }
    return "";
}

const char* MemberCaption(MemberKind k) {
    switch (k) {
    case MemberKind::Ordinary: return "常時の許容応力度";
    case MemberKind::Seismic: return "地震時の許容応力度";
    case MemberKind::NotJudged: return "判定しない(応力度を示す)";
    }
    return "";
}

}  // namespace stelvar::standards
