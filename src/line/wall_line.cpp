#include "line/wall_line.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <exception>
#include <map>
#include <mutex>
#include <thread>

#include "engine/user_values.h"
#include "run/standard_run.h"
#include "text/number.h"

namespace stelvar::line {
namespace {

constexpr int kGravityPage = 0;

// Runs body(i) for i in [0, n) on `jobs` threads; the first exception is rethrown once
// every thread has stopped. Progress is reported under a lock, in completion order.
void ParallelFor(std::size_t n, unsigned jobs, const std::function<void(std::size_t)>& body,
                 const std::function<bool(std::size_t, std::size_t)>& progress) {
    std::atomic<std::size_t> next{0};
    std::atomic<bool> stop{false};
    std::atomic<std::size_t> done{0};
    std::exception_ptr error;
    std::mutex mutex;
    bool cancelled = false;
    const auto work = [&] {
        for (std::size_t i; !stop && (i = next++) < n;) {
            try {
                body(i);
            } catch (...) {
                const std::lock_guard<std::mutex> lock(mutex);
                if (!error) error = std::current_exception();
                stop = true;
                return;
            }
            const std::size_t d = ++done;
            if (progress) {
                const std::lock_guard<std::mutex> lock(mutex);
                if (!cancelled && !progress(d, n)) {
                    cancelled = true;
                    stop = true;
                }
            }
        }
    };
    const unsigned threads = static_cast<unsigned>(std::min<std::size_t>(std::max(1u, jobs), n));
    if (threads <= 1) {
        work();
    } else {
        std::vector<std::jthread> workers;
        for (unsigned k = 0; k < threads; ++k) workers.emplace_back(work);
    }
    if (error) std::rethrow_exception(error);
    if (cancelled) throw LineError("中止しました。");
}

Tenths& BoxField(SectionAt& a, std::string_view box) {
    if (box == "Edit36" || box == "Edit51") return a.FrontSlope;
    if (box == "Edit37" || box == "Edit52") return a.Crest;
    if (box == "Edit2" || box == "Edit60") return a.BackBox;
    if (box == "Edit34" || box == "Edit58") return a.Toe;
    if (box == "Edit30") return a.Heel;
    if (box == "Edit59") return a.BaseWidth;
    throw LineError("'" + std::string(box) + "'は延長方向の設計で変える寸法ではありません。");
}

bool BaseFollows(int page, std::string_view box) {
    if (page == kGravityPage)
        return box == "Edit36" || box == "Edit37" || box == "Edit2" || box == "Edit34" || box == "Edit30";
    return box == "Edit52" || box == "Edit58";
}

Section ReferencedAt(const SectionAt& a) {
    Section s;
    s.Page = a.Page;
    s.Toe = a.Toe;
    s.Crest = a.Crest;
    s.Heel = a.Heel;
    s.BaseThickness = a.BaseThickness;
    s.Front = {a.FrontSlope, a.Stem};
    s.Back = {a.BaseWidth - a.Toe - a.FrontSlope - a.Crest - a.Heel, a.Stem};
    s.BackBox = {a.BackBox, a.Stem};
    return s;
}

StationRun RunStation(const LineInput& in, const Station& st, const SectionAt& a) {
    StationRun r;
    r.Apply = SectionBoxes(a);
    for (auto& c : StationLoads(st)) r.Apply.push_back(std::move(c));
    r.Result = EvaluateCandidate(in.Conditions, in.Stresses, r.Apply, in.Standard ? &*in.Standard : nullptr);
    return r;
}

// A candidate's value as the box's text reads back (the sizing's values are texts).
Tenths ValueTenths(double mm) { return static_cast<Tenths>(std::llround(mm * 10.0)); }

// Runs of one station's candidates, each set of boxes run once: the station's own search
// and the guidance's scans meet on the same sections (the template's value, the widths'
// common values), and a run costs a pair of calculations.
class RunMemo {
public:
    RunMemo(const LineInput& in, const Station& st) : in_(in), loads_(StationLoads(st)) {}
    // The run of the station's section boxes (in SectionBoxes order) with the station's loads.
    const SizingCandidate& Run(const Controls& boxes) {
        std::string k;
        for (const auto& [name, text] : boxes) k.append(name).append("=").append(text).append(";");
        auto it = runs_.find(k);
        if (it == runs_.end()) {
            Controls apply = boxes;
            for (const auto& c : loads_) apply.push_back(c);
            it = runs_
                     .emplace(std::move(k), EvaluateCandidate(in_.Conditions, in_.Stresses, apply,
                                                              in_.Standard ? &*in_.Standard : nullptr))
                     .first;
        }
        return it->second;
    }
    std::size_t Runs() const { return runs_.size(); }

private:
    const LineInput& in_;
    Controls loads_;
    std::map<std::string, SizingCandidate> runs_;
};

// The checks of a run as flags, in a fixed order: each summary row's verdict by its case
// and check, then whether the reaction case lets the run pass (a run whose rows all hold
// but whose reaction case is 3 or 7 fails on it). None for a run that was refused or
// could not be calculated.
// A row's key among the checks: its case and its check. Under a standard two cases may
// share a design case (常時 and 衝突時), so the case is its place in the profile's order.
std::vector<int> CheckKeys(const SizingCandidate& c) {
    std::vector<int> keys;
    int ordinal = -1;
    const std::string* name = nullptr;
    for (const SummaryRow& r : c.Summary) {
        if (r.CaseName.empty()) {
            keys.push_back(static_cast<int>(r.Case) * 1000 + static_cast<int>(r.Check));
            continue;
        }
        if (name == nullptr || *name != r.CaseName) {
            ++ordinal;
            name = &r.CaseName;
        }
        keys.push_back(ordinal * 1000 + static_cast<int>(r.Check));
    }
    return keys;
}

std::optional<std::vector<std::pair<int, bool>>> CheckFlags(const SizingCandidate& c) {
    if (c.Status != CandidateStatus::Ran || c.Summary.empty()) return std::nullopt;
    std::vector<std::pair<int, bool>> flags;
    bool rows = true;
    const std::vector<int> keys = CheckKeys(c);
    for (std::size_t i = 0; i < c.Summary.size(); ++i) {
        const SummaryRow& r = c.Summary[i];
        // A row a standard only shows decides nothing: it holds for the search.
        const bool ok = r.Ok || !r.Judged;
        flags.emplace_back(keys[i], ok);
        rows = rows && ok;
    }
    flags.emplace_back(-1, c.AllOk || !rows);
    std::sort(flags.begin(), flags.end());
    return flags;
}

// The smallest k in [0, n) whose run passes every check, or none.
//
// Scan runs every value upward to the first that passes, as the sizing dialog does.
//
// Bisect takes the checks one by one, from the bottom of the range upward. The two ends
// are run. While the run at the current lower end fails, a check that fails there but
// holds at the top is bisected for the value where it starts to hold (the most loaded
// such check first), and that value becomes the lower end: a wider section makes each
// check better or worse, never both, so every value below fails that check. When the run
// at the lower end passes, that is the answer. When it fails only on checks that fail at
// the top as well (a check that worsens with the value, or fails throughout), no value
// from there on passes. Each check relied on is then held to every run made (its verdict
// changes once, at its bound, or never): a check that changes twice (a slab's stress as
// the width moves the reaction) is relied on for nothing, and the values it would have
// ruled out are run one by one. A run that is refused or not calculated sends the search
// back to the full scan. The answer is always a run that passed; its next smaller value,
// when it has one, a run that failed.
std::optional<std::size_t> Smallest(std::size_t n, const std::function<const SizingCandidate&(std::size_t)>& run,
                                    Search method) {
    const auto scan = [&](std::size_t from, std::size_t to) -> std::optional<std::size_t> {
        for (std::size_t k = from; k < to; ++k)
            if (run(k).AllOk) return k;
        return std::nullopt;
    };
    if (n == 0) return std::nullopt;
    if (method == Search::Scan || n < 4) return scan(0, n);
    if (run(0).AllOk) return 0;
    using Flags = std::vector<std::pair<int, bool>>;
    std::map<std::size_t, Flags> seen;
    const auto flags = [&](std::size_t k) -> const Flags* {
        if (const auto it = seen.find(k); it != seen.end()) return &it->second;
        std::optional<Flags> f = CheckFlags(run(k));
        if (!f) return nullptr;
        if (!seen.empty()) {
            const Flags& first = seen.begin()->second;
            if (f->size() != first.size()) return nullptr;
            for (std::size_t c = 0; c < f->size(); ++c)
                if ((*f)[c].first != first[c].first) return nullptr;
        }
        return &seen.emplace(k, std::move(*f)).first->second;
    };
    // The check changes its verdict at most once over the runs made, in the direction
    // from the bottom to the top of the range.
    const auto monotone = [&](std::size_t c) {
        int changes = 0;
        bool last = seen.begin()->second[c].second;
        for (const auto& [k, f] : seen)
            if (f[c].second != last) {
                ++changes;
                last = f[c].second;
            }
        return changes <= 1;
    };
    const Flags* bottom = flags(0);
    const Flags* top = bottom ? flags(n - 1) : nullptr;
    if (!top) return scan(0, n);
    const std::size_t checks = bottom->size();
    const auto ratio = [&](std::size_t k, std::size_t c) {
        // The check's ratio in the run (the flags are sorted; find the row again).
        const SizingCandidate& r = run(k);
        const std::vector<int> keys = CheckKeys(r);
        for (std::size_t i = 0; i < r.Summary.size(); ++i)
            if (keys[i] == seen.at(k)[c].first) return r.Summary[i].Ratio.value_or(0.0);
        return 0.0;
    };
    std::size_t lower = 0;
    std::optional<std::size_t> relied;  // the check that set the lower end
    for (;;) {
        const Flags* at = flags(lower);
        if (!at) return scan(0, n);
        if (run(lower).AllOk) break;
        // The most loaded check that fails here and holds at the top.
        std::optional<std::size_t> next;
        for (std::size_t c = 0; c < checks; ++c)
            if (!(*at)[c].second && (*top)[c].second && (!next || ratio(lower, c) > ratio(lower, *next))) next = c;
        if (!next) {
            // Failing here and at the top: if it changes but once, nothing from here on passes.
            for (std::size_t c = 0; c < checks; ++c)
                if (!(*at)[c].second && !(*top)[c].second) {
                    if (n / 2 > lower && !flags(n / 2)) return scan(0, n);
                    if (monotone(c)) {
                        if (relied && !monotone(*relied)) return scan(0, n);
                        return std::nullopt;
                    }
                }
            break;  // only checks that change more than once: run upward from here
        }
        std::size_t lo = lower, hi = n - 1;  // *next fails at lo, holds at hi
        while (hi - lo > 1) {
            const std::size_t mid = lo + (hi - lo) / 2;
            const Flags* f = flags(mid);
            if (!f) return scan(0, n);
            ((*f)[*next].second ? hi : lo) = mid;
        }
        lower = hi;
        relied = next;
    }
    if (relied && !monotone(*relied)) return scan(0, n);
    return scan(lower, n);
}

// The sizing's guidance (ComputeGuidance) for the station's wall as the template builds
// it, with its runs shared with the station's own search: per width of the page, the
// smallest value of its default range with every check OK.
Guidance StationGuidance(const SectionAt& at, RunMemo& memo, Search method) {
    Guidance g;
    const Controls boxes = SectionBoxes(at);
    g.Failing = !memo.Run(boxes).AllOk;
    if (!g.Failing) return g;
    const bool gravity = at.Page == kGravityPage;
    const std::string baseBox = gravity ? "Edit31" : "Edit59";
    const std::vector<std::string_view> order = gravity ? std::vector<std::string_view>{"Edit37", "Edit34", "Edit30",
                                                                                         "Edit36", "Edit2"}
                                                        : std::vector<std::string_view>{"Edit52", "Edit58"};
    const auto text = [&](std::string_view name) {
        for (const auto& [n, t] : boxes)
            if (n == name) return t;
        return std::string();
    };
    double baseWidth = 0.0;
    const bool haveBase = TryStrToFloat(text(baseBox), baseWidth) && std::isfinite(baseWidth);
    for (const std::string_view name : order) {
        GuidanceItem item;
        for (const SizingBox& b : SizingBoxesOf(at.Page))
            if (b.Name == name) item.Box = b;
        double current = 0.0;
        if (!TryStrToFloat(text(name), current) || !std::isfinite(current)) continue;
        item.Current = current;
        const SizingRange range = DefaultSizingRange(current);
        item.To = range.From + std::floor((range.To - range.From) / range.Step + 1e-6) * range.Step;
        if (haveBase) {
            const std::vector<double> values = SizingValues(range);
            const auto candidate = [&](std::size_t k) {
                // As the sizing sets it: the width's text, the base width moved by as much.
                Controls c = boxes;
                const std::string t = MillimetreText(values[k]);
                double v = 0.0;
                TryStrToFloat(t, v);
                for (auto& [n, x] : c) {
                    if (n == name) x = t;
                    if (n == baseBox) x = MillimetreText(baseWidth + (v - current));
                }
                return c;
            };
            const auto run = [&](std::size_t k) -> const SizingCandidate& { return memo.Run(candidate(k)); };
            if (const std::optional<std::size_t> k = Smallest(values.size(), run, method)) {
                double v = 0.0;
                TryStrToFloat(MillimetreText(values[*k]), v);
                item.Passing = v;
            }
        }
        item.Text = GuidanceText(item);
        g.Items.push_back(std::move(item));
    }
    return g;
}

}  // namespace

std::string ProvedClassName(double h) {
    std::string t = NumberText(static_cast<double>(HeightTenths(h) / 10) / 1000.0);
    if (t.find('.') == std::string::npos) t += ".0";
    return "H≦" + t + "m";
}

std::string ClassBandText(const ClassResult& c) {
    const auto m = [](double x) {
        std::string t = NumberText(x);
        if (!t.empty() && t.find('.') == std::string::npos) t += ".0";
        return t;
    };
    return (c.Lower > 0.0 ? m(c.Lower) + " < " : std::string()) + "H ≦ " + m(c.Upper);
}

std::optional<SizingStandard> StoredStandardOf(const DesignConditionsForm& conditions) {
    const std::string line = conditions.Controls().Text(kStandardProfile);
    if (line.empty()) return std::nullopt;
    return SizingStandard{StoredProfileOf(line), StoredInputsOf(conditions.Controls().Text(kStandardInputs))};
}

std::string_view NaturalBox(const ControlSource& conditions) {
    return conditions.Index("PageControl2") == 1 ? "Edit59" : "Edit37";
}

std::vector<SizingBox> LineBoxesOf(int page) {
    std::vector<SizingBox> out;
    for (const SizingBox& b : SizingBoxesOf(page))
        if (b.Name != "Edit38" && b.Name != "Edit55") out.push_back(b);
    return out;
}

void CheckClassRule(const ClassRule& rule) {
    if (rule.Named.empty()) {
        if (!std::isfinite(rule.Step) || rule.Step < 0.01 || rule.Step > 100.0)
            throw LineError("[高さ区分の刻み]は 0.01 – 100 m で指定して下さい。");
        return;
    }
    for (std::size_t i = 0; i < rule.Named.size(); ++i) {
        const NamedClass& c = rule.Named[i];
        if (c.Name.empty()) throw LineError("高さ区分 " + std::to_string(i + 1) + " に名前がありません。");
        if (!std::isfinite(c.Upper) || !(c.Upper > 0.0) || c.Upper > 100.0)
            throw LineError("高さ区分 " + c.Name + " の上限Hが範囲外です(0 < H ≦ 100 m)。");
        if (i > 0 && !(c.Upper > rule.Named[i - 1].Upper))
            throw LineError("高さ区分 " + c.Name + " の上限Hが前の区分以下です。区分は低い順に並べて下さい。");
        for (std::size_t k = 0; k < i; ++k)
            if (rule.Named[k].Name == c.Name) throw LineError("高さ区分の名前 " + c.Name + " が2回あります。");
    }
}

std::vector<NamedClass> ParseNamedClasses(std::string_view text) {
    std::vector<NamedClass> out;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(',', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string item(text.substr(start, end - start));
        const auto eq = item.rfind('=');
        double upper = 0.0;
        const char* last = item.data() + item.size();
        if (eq == std::string::npos || eq == 0 ||
            std::from_chars(item.data() + eq + 1, last, upper).ptr != last || eq + 1 == item.size() ||
            !std::isfinite(upper))
            throw LineError("高さ区分は 名前=上限H(m) をコンマで区切って指定して下さい(例 A=3.0,B=4.5)。'" + item +
                            "' は読めません。");
        out.push_back({item.substr(0, eq), upper});
        start = end + 1;
    }
    return out;
}

std::string NamedClassesText(const std::vector<NamedClass>& classes) {
    std::string s;
    for (const NamedClass& c : classes) {
        if (!s.empty()) s += ',';
        s += c.Name + "=" + NumberText(c.Upper);
    }
    return s;
}

ClassKey ClassOf(const ClassRule& rule, double h) {
    ClassKey key;
    if (rule.Named.empty()) {
        key.Index = static_cast<long long>(std::ceil(h / rule.Step - 1e-9));
        if (key.Index < 1) key.Index = 1;
        key.Upper = static_cast<double>(key.Index) * rule.Step;
        // The bound as the engineer writes it: 0.5 × 7 → "3.5", not 3.5000000000000004.
        const double rounded = std::round(key.Upper * 1e6) / 1e6;
        key.Upper = rounded;
        std::string bound = NumberText(rounded);
        if (bound.find('.') == std::string::npos) bound += ".0";
        key.Name = "H≦" + bound + "m";
        return key;
    }
    for (std::size_t i = 0; i < rule.Named.size(); ++i)
        if (h <= rule.Named[i].Upper + 1e-9) {
            key.Index = static_cast<long long>(i);
            key.Name = rule.Named[i].Name;
            key.Upper = rule.Named[i].Upper;
            return key;
        }
    throw LineError("H=" + NumberText(h) + " m がどの高さ区分にも入りません(最後の区分 " + rule.Named.back().Name +
                    " の上限 " + NumberText(rule.Named.back().Upper) + " m)。");
}

Section WithBox(const Section& s, Tenths height, std::string_view box, Tenths value) {
    if (box == "Edit39" || box == "Edit56") {
        Section t = s;
        t.BaseThickness = value;
        return ReferencedAt(At(t, height));
    }
    SectionAt a = At(s, height);
    Tenths& field = BoxField(a, box);
    const Tenths delta = value - field;
    field = value;
    if (BaseFollows(s.Page, box)) a.BaseWidth += delta;
    // On the gravity page the back slope box is the back face.
    if (s.Page == kGravityPage) a.BackSlope = a.BackBox;
    return ReferencedAt(a);
}

Controls StationLoads(const Station& s) {
    Controls c;
    if (s.Surcharge) {
        c.emplace_back("CheckBox1", *s.Surcharge > 0.0 ? "TRUE" : "FALSE");
        c.emplace_back("Edit1", NumberText(*s.Surcharge));
    }
    if (s.Water) {
        c.emplace_back("CheckBox3", *s.Water > 0.0 ? "TRUE" : "FALSE");
        c.emplace_back("Edit62", NumberText(*s.Water));
    }
    return c;
}

std::optional<double> GoverningRatio(const SizingCandidate& c) {
    if (!c.Governing) return std::nullopt;
    return c.Summary[*c.Governing].Ratio;
}

std::string GoverningText(const SizingCandidate& c) { return CandidateTableCells(c).Governing; }
std::string RatioText(const SizingCandidate& c) { return CandidateTableCells(c).Ratio; }

LineResult DesignLine(const LineInput& in, const DesignOptions& options) {
    CheckStations(in.Stations);
    CheckClassRule(in.Classes);
    const ControlSource& tc = in.Conditions.Controls();
    LineResult result;
    const std::string vary = in.Vary.empty() ? std::string(NaturalBox(tc)) : in.Vary;
    result.Box = FindSizingBox(tc, vary);
    if (result.Box.Name == "Edit38" || result.Box.Name == "Edit55")
        throw LineError("[たて壁高さ]は各測点のHと底板厚で決まるため、変えられません。");
    result.BothCases = tc.Index("RadioGroup5") == 1;
    if (in.Standard) {
        // The cases follow the inputs, not the section: those of the template are every
        // run's. Inputs its cases refuse stop the design before any run.
        result.Standard.emplace(in.Standard->Profile.Id, in.Standard->Profile.Name);
        try {
            for (const StandardCaseInputs& c : StandardCasesOf(in.Standard->Profile,
                                                               WithCrestLoadOf(in.Standard->Inputs, in.Conditions),
                                                               in.Conditions, in.Stresses))
                result.StandardCases.push_back(c.Name);
        } catch (const std::exception& e) {
            throw LineError(e.what());
        }
        if (result.StandardCases.empty())
            throw LineError(in.Standard->Profile.Name +
                            ": この入力に当てはまる荷重ケースがありません(荷重ケースを選ぶ入力を確かめてください)");
    }
    const Section base = SectionOf(tc);
    SectionAt key;
    ReadKey(tc, key);

    const std::size_t n = in.Stations.size();
    result.Stations.resize(n);
    std::vector<Section> sized(n);
    for (std::size_t i = 0; i < n; ++i) {
        result.Stations[i].Input = in.Stations[i];
        // A height that the template's section or the classes cannot take is refused
        // before any run, naming the station.
        try {
            (void)At(base, HeightTenths(in.Stations[i].H));
        } catch (const LineError& e) {
            throw LineError(StationWho(in.Stations[i], i) + ": " + e.what());
        }
        (void)ClassOf(in.Classes, in.Stations[i].H);
    }
    const std::string box(result.Box.Name);
    const bool thicknessBox = box == "Edit39" || box == "Edit56";
    const std::size_t stages = 2;
    std::size_t stage = 0;
    const auto progress = [&](std::size_t done, std::size_t total) {
        return !options.Progress || options.Progress(stage * total + done, stages * total);
    };

    // 1. Per station: the smallest value of the box with every check OK, over the values
    //    from the box's lower bound (0 mm; with KeepTemplate the template's value at the
    //    station's height) up to the sizing's default end, in the sizing's steps.
    ParallelFor(
        n, options.Jobs,
        [&](std::size_t i) {
            StationResult& sr = result.Stations[i];
            const Tenths h = HeightTenths(sr.Input.H);
            const SectionAt at = At(base, h);
            const Controls boxes = SectionBoxes(at);
            double current = 0.0;
            for (const auto& [name, text] : boxes)
                if (name == box) TryStrToFloat(text, current);
            const SizingRange full = DefaultSizingRange(current);
            const SizingRange range = in.KeepTemplate ? full : SizingRange{0.0, full.To, full.Step};
            std::vector<double> values = SizingValues(range);
            // A base at least as thick as the wall is tall builds no wall: such values
            // are not candidates at this station.
            if (thicknessBox)
                while (!values.empty() && ValueTenths(values.back()) >= h) values.pop_back();
            sr.SizedFrom = range.From;
            sr.SizedTo = values.empty() ? range.From : values.back();
            RunMemo memo(in, sr.Input);
            const auto run = [&](std::size_t k) -> const SizingCandidate& {
                const Section s = WithBox(base, h, box, ValueTenths(values[k]));
                return memo.Run(SectionBoxes(At(s, h)));
            };
            if (const std::optional<std::size_t> k = Smallest(values.size(), run, options.Method)) {
                sr.Sized = values[*k];
                sized[i] = WithBox(base, h, box, ValueTenths(values[*k]));
            }
            sr.Tried = memo.Runs();
            if (!sr.Sized) sr.Guide = StationGuidance(at, memo, options.Method);
        },
        progress);

    // 2. Classes, ascending; each takes the sized section of its tallest station.
    std::vector<long long> indexOf;
    for (std::size_t i = 0; i < n; ++i) {
        const ClassKey k = ClassOf(in.Classes, in.Stations[i].H);
        auto it = std::find(indexOf.begin(), indexOf.end(), k.Index);
        if (it == indexOf.end()) {
            indexOf.push_back(k.Index);
            ClassResult c;
            c.Name = k.Name;
            c.Upper = k.Upper;
            c.Named = !in.Classes.Named.empty();
            if (c.Named)
                c.Lower = k.Index > 0 ? in.Classes.Named[static_cast<std::size_t>(k.Index) - 1].Upper : 0.0;
            else
                c.Lower = std::round(static_cast<double>(k.Index - 1) * in.Classes.Step * 1e6) / 1e6;
            result.Classes.push_back(std::move(c));
            it = indexOf.end() - 1;
        }
        const auto ci = static_cast<std::size_t>(it - indexOf.begin());
        result.Stations[i].Class = ci;
        result.Classes[ci].Stations.push_back(i);
    }
    // Ascending by height class; the stations' class indices follow.
    std::vector<std::size_t> order(result.Classes.size());
    for (std::size_t k = 0; k < order.size(); ++k) order[k] = k;
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return indexOf[a] < indexOf[b]; });
    std::vector<ClassResult> sorted;
    std::vector<std::size_t> newIndex(order.size());
    for (std::size_t k = 0; k < order.size(); ++k) {
        newIndex[order[k]] = k;
        sorted.push_back(std::move(result.Classes[order[k]]));
    }
    result.Classes = std::move(sorted);
    for (StationResult& sr : result.Stations) sr.Class = newIndex[sr.Class];
    for (ClassResult& c : result.Classes) {
        c.Tallest = c.Stations.front();
        for (const std::size_t i : c.Stations)
            if (in.Stations[i].H > in.Stations[c.Tallest].H) c.Tallest = i;
        c.HMax = in.Stations[c.Tallest].H;
        c.Sized = result.Stations[c.Tallest].Sized.has_value();
        c.Standard = c.Sized ? sized[c.Tallest] : base;
        // A step class is named by the height its section was proved at, not by the
        // step's bound: no station between them was run.
        if (!c.Named) c.Name = ProvedClassName(c.HMax);
    }
    // Under a sized base thickness a lower station of the class may be no wall at all: the
    // class section cannot be built there, and the design says where.
    for (const ClassResult& c : result.Classes)
        for (const std::size_t i : c.Stations) {
            const Tenths h = HeightTenths(in.Stations[i].H);
            if (h <= c.Standard.BaseThickness)
                throw LineError(StationWho(in.Stations[i], i) + ": H=" + TenthsText(h) + " mm が標準断面 " + c.Name +
                                " の底板厚 " + TenthsText(c.Standard.BaseThickness) +
                                " mm 以下のため、この断面を築けません。[" + std::string(result.Box.Caption) +
                                "]を変える設計では高さ区分を細かくするか、別の寸法を選んで下さい。");
        }

    // 3. Every station under its class section at its own height: a full run each; the
    //    class's own run is that of its tallest station.
    stage = 1;
    ParallelFor(
        n, options.Jobs,
        [&](std::size_t i) {
            StationResult& sr = result.Stations[i];
            sr.Built = At(result.Classes[sr.Class].Standard, HeightTenths(sr.Input.H));
            sr.Built.KeyWidth = key.KeyWidth;
            sr.Built.KeyHeight = key.KeyHeight;
            sr.Run = RunStation(in, sr.Input, sr.Built);
            sr.Area = ConcreteArea(sr.Built);
            sr.Formwork = FormworkLength(sr.Built);
        },
        progress);
    for (ClassResult& c : result.Classes) {
        c.AtHMax = result.Stations[c.Tallest].Built;
        c.Run = result.Stations[c.Tallest].Run;
    }
    ComputeQuantities(result);
    return result;
}

void ComputeQuantities(LineResult& r) {
    r.Intervals.clear();
    r.Concrete = 0.0;
    r.FormworkArea = 0.0;
    for (ClassResult& c : r.Classes) {
        c.Concrete = 0.0;
        c.FormworkArea = 0.0;
    }
    for (std::size_t i = 0; i + 1 < r.Stations.size(); ++i) {
        const StationResult& a = r.Stations[i];
        const StationResult& b = r.Stations[i + 1];
        Interval iv;
        iv.From = i;
        iv.To = i + 1;
        iv.Length = b.Input.Chainage - a.Input.Chainage;
        iv.Concrete = iv.Length * (a.Area + b.Area) / 2.0;
        iv.FormworkArea = iv.Length * (a.Formwork + b.Formwork) / 2.0;
        r.Concrete += iv.Concrete;
        r.FormworkArea += iv.FormworkArea;
        // Half of the interval to the class of each end: where the class changes between
        // two stations, each section is built up to the middle.
        r.Classes[a.Class].Concrete += iv.Concrete / 2.0;
        r.Classes[b.Class].Concrete += iv.Concrete / 2.0;
        r.Classes[a.Class].FormworkArea += iv.FormworkArea / 2.0;
        r.Classes[b.Class].FormworkArea += iv.FormworkArea / 2.0;
        r.Intervals.push_back(iv);
    }
}

}  // namespace stelvar::line
