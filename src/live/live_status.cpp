#include "live/live_status.h"

#include <cmath>
#include <cstdio>
#include <algorithm>
#include <exception>

#include "engine/engine.h"
#include "run/calculation.h"
#include "run/input_ranges.h"
#include "run/pair_run.h"
#include "run/standard_run.h"
#include "run/validation.h"
#include "text/number.h"

namespace stelvar {
namespace {

// The run's words for a box that holds no number, and for a text no box of the run's
// range check holds (a box read by a reaction, such as the standard value of kh).
constexpr std::string_view kNotANumberTail = "の値が数値ではありません。";
constexpr std::string_view kSomeBoxNotANumber = "数値ではない値が入力されています。入力値を確認して下さい。";

bool SeismicConditions(const ControlSource& c) { return c.Index("RadioGroup5") == 1; }

void Keep(LiveStatus& status, const InputFinding& f, std::string message) {
    if (f.Kind == FindingKind::Error) {
        status.Refused = true;
        status.Messages.push_back(std::move(message));
    } else {
        status.Warnings.push_back(std::move(message));
    }
}

void Single(LiveStatus& status, const DesignConditionsForm& conditions, const AllowableStressForm& stresses) {
    CheckInputs(conditions.Controls(), stresses.Controls(),
                [&](const InputFinding& f) { Keep(status, f, f.Message); });
    if (status.Refused) return;
    const RunOutcome outcome = RunCalculation(conditions.Controls());
    status.Rows = SummariseCase(outcome, DesignCase::Ordinary);
}

void Pair(LiveStatus& status, const DesignConditionsForm& conditions, const AllowableStressForm& stresses) {
    const PairInputs inputs = PairInputsOf(conditions, stresses);
    CheckPairInputs(inputs, [&](const PairFinding& f) { Keep(status, f.Finding, PairFindingMessage(f)); });
    if (status.Refused) return;
    status.Rows = RunPair(inputs).Summary;
}

// A length as the box holds it: whole millimetres without a point, else as few decimals as
// it needs (up to three).
std::string Millimetres(double v) {
    char buffer[64];
    if (std::fabs(v - std::round(v)) < 1e-9) {
        std::snprintf(buffer, sizeof buffer, "%.0f", v);
        return buffer;
    }
    std::snprintf(buffer, sizeof buffer, "%.3f", v);
    std::string s = buffer;
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

}  // namespace

LiveStatus ComputeLiveStatus(const DesignConditionsForm& conditions, const AllowableStressForm& stresses) {
    LiveStatus status;
    status.Seismic = SeismicConditions(conditions.Controls());
    try {
        if (status.Seismic)
            Pair(status, conditions, stresses);
        else
            Single(status, conditions, stresses);
    } catch (const std::exception& e) {
        // A text that is not a number, or a stage that cannot go on: the run would say so.
        // The conversion's own message (alone, or after the case of a pair) names no box
        // and is not in Japanese: the panel gives the run's message for each box that holds
        // no number instead.
        status.Refused = true;
        status.Rows.clear();
        for (const InputRange& range : RangesRead(conditions.Controls())) {
            double value = 0;
            if (TryStrToFloat(conditions.Controls().Text(range.Name), value)) continue;
            std::string named = NotANumberMessage(range);
            if (std::none_of(status.Messages.begin(), status.Messages.end(),
                             [&](const std::string& m) { return m.find(named) != std::string::npos; }))
                status.Messages.push_back(std::move(named));
        }
        const bool named = std::any_of(status.Messages.begin(), status.Messages.end(), [](const std::string& m) {
            return m.find(kNotANumberTail) != std::string::npos;
        });
        if (dynamic_cast<const ConversionError*>(&e) != nullptr) {
            if (!named) status.Messages.emplace_back(kSomeBoxNotANumber);
        } else if (!named) {
            status.Messages.push_back(e.what());
        }
    }
    return status;
}

LiveStatus ComputeLiveStatus(const DesignConditionsForm& conditions, const AllowableStressForm& stresses,
                             const StandardChoice& standard) {
    if (standard.IsDefault()) return ComputeLiveStatus(conditions, stresses);
    LiveStatus status;
    status.StandardName = standard.Profile().Name;
    // The refusals 計算開始 gives, in its order: the standard's inputs, then each case's
    // own range check naming its case.
    if (const std::optional<std::string> refusal = standard.Refusal(conditions)) {
        status.Refused = true;
        status.Messages.push_back(*refusal);
        return status;
    }
    try {
        const std::vector<StandardCaseInputs> cases =
            StandardCasesOf(standard.Profile(), standard.Inputs(conditions), conditions, stresses);
        if (cases.empty()) {
            status.Refused = true;
            status.Messages.push_back(standard.Profile().Name +
                                      ": この入力に当てはまる荷重ケースがありません(荷重ケースを選ぶ入力を確かめてください)");
            return status;
        }
        for (const StandardCaseInputs& c : cases)
            CheckInputs(c.Conditions.Controls(), c.Stresses.Controls(),
                        [&](const InputFinding& f) { Keep(status, f, c.Name + ": " + f.Message); });
        if (status.Refused) return status;
        std::vector<StandardCaseRun> runs;
        for (const StandardCaseInputs& c : cases)
            runs.push_back({c.Name, c.Kh, RunCalculation(c.Conditions.Controls()), c.Rules});
        status.Rows = StandardSummary(runs);
    } catch (const std::exception& e) {
        // As the conditions' own run: the box that holds no number named where it can be.
        LiveStatus own = ComputeLiveStatus(conditions, stresses);
        status.Refused = true;
        status.Rows.clear();
        status.Messages = own.Refused && !own.Messages.empty() ? own.Messages : std::vector<std::string>{e.what()};
    }
    return status;
}

bool WidthSum::Mismatch() const { return std::fabs(Sum - Base) >= 1; }

std::optional<WidthSum> GravityWidthSum(const ControlSource& c) {
    if (c.Index("PageControl2") != 0) return std::nullopt;
    double v[6];
    const char* names[6] = {"Edit36", "Edit37", "Edit2", "Edit34", "Edit30", "Edit31"};
    for (int i = 0; i < 6; ++i)
        if (!TryStrToFloat(c.Text(names[i]), v[i]) || !std::isfinite(v[i])) return std::nullopt;
    // Summed in the order the run's own check sums them.
    return WidthSum{v[5], v[0] + v[1] + v[2] + v[3] + v[4]};
}

std::string WidthSumText(const WidthSum& w) {
    return "底版幅 " + Millimetres(w.Base) + " mm ≠ 各幅の合計 " + Millimetres(w.Sum) + " mm";
}

std::string WidthSumQuestion(const WidthSum& w) {
    return WidthSumText(w) + "\r(前面勾配幅＋天端幅＋背面勾配幅＋つま先版幅＋かかと版幅)\r\r底版幅を " +
           Millimetres(w.Sum) + " mm にしますか。";
}

std::string WidthSumBoxText(const WidthSum& w) { return Millimetres(w.Sum); }

std::optional<LiveOutline> OutlineOf(const ControlSource& conditions) {
    TTeisu t;
    try {
        Gather(t, conditions);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    const auto p = [&](int i) { return Point2{t.PointX[static_cast<std::size_t>(i)], t.PointY[static_cast<std::size_t>(i)]}; };
    for (std::size_t i = 0; i < t.PointX.size(); ++i)
        if (!std::isfinite(t.PointX[i]) || !std::isfinite(t.PointY[i])) return std::nullopt;

    LiveOutline o;
    // Front face, crest, back face, heel, underside; the key hangs from the underside.
    for (int i : {0, 1, 3, 4, 5, 6, 8, 9}) o.Body.push_back(p(i));
    if (t.Settings.KeyOn)
        for (int i : {10, 11, 12, 13}) o.Body.push_back(p(i));
    o.Body.push_back(p(0));
    o.Height = t.PointY[4];
    o.Base = t.PointX[9];

    // The backfill surface from the crest's back edge over the heel, then on as the
    // conditions shape it: a slope runs on, an embankment flattens at its height.
    o.Backfill.push_back(p(5));
    for (int i : {21, 22, 23}) o.Backfill.push_back(p(i));
    const double reach = std::max(o.Height, o.Base);
    const Point2 last = o.Backfill.back();
    if (t.BackfillShape == 2 || (t.BackfillShape == 3 && last.Y < o.Height + t.Hs - 1e-9)) {
        const double tanBeta = std::tan(t.Beta);
        double x = last.X + reach;
        double y = last.Y + reach * tanBeta;
        if (t.BackfillShape == 3 && y > o.Height + t.Hs) {
            x = last.X + (o.Height + t.Hs - last.Y) / tanBeta;
            y = o.Height + t.Hs;
            o.Backfill.push_back({x, y});
            x = last.X + reach;
        }
        o.Backfill.push_back({x, y});
    } else {
        o.Backfill.push_back({last.X + reach, last.Y});
    }
    o.FrontGround = t.Df;
    // The front face: the toe's front edge up to the base's top, then the stem's front
    // face from the toe's end to the crest.
    const Point2 toe = p(3), crest = p(4);
    if (t.Df <= toe.Y || crest.Y <= toe.Y)
        o.FrontGroundEnd = 0;
    else
        o.FrontGroundEnd = toe.X + (crest.X - toe.X) * std::min(1.0, (t.Df - toe.Y) / (crest.Y - toe.Y));
    if (t.WaterOn != 0 && t.Hw > 0) o.Water = t.Hw;
    return o;
}

}  // namespace stelvar
