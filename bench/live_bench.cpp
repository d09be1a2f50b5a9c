// The 照査状況 panel's update path as it runs a moment after each edit: the validation and
// run of the conditions (both cases for seismic conditions), the summary, the outline and
// the base's width sum. It must stay well inside a keystroke's pause (5 ms).

#include <benchmark/benchmark.h>

#include "forms/allowable_stress.h"
#include "forms/design_conditions.h"
#include "live/live_status.h"

using namespace stelvar;

namespace {

void LiveUpdate(benchmark::State& state, bool seismic) {
    DesignConditionsForm conditions;
    AllowableStressForm stresses;
    if (seismic) {
        conditions.SetIndex("RadioGroup5", 1);
        stresses.SetIndex(allowable_stress::kDesignCase, 1);
    }
    std::size_t rows = 0;
    for (auto _ : state) {
        const LiveStatus status = ComputeLiveStatus(conditions, stresses);
        const auto outline = OutlineOf(conditions.Controls());
        const auto widths = GravityWidthSum(conditions.Controls());
        if (status.Refused || !outline || !widths) state.SkipWithError("refused");
        rows = status.Rows.size();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = static_cast<double>(rows);
}

void BM_LiveUpdateDefaultWall(benchmark::State& state) { LiveUpdate(state, false); }
void BM_LiveUpdateDefaultSeismicWallBothCases(benchmark::State& state) { LiveUpdate(state, true); }

}  // namespace

BENCHMARK(BM_LiveUpdateDefaultWall)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LiveUpdateDefaultSeismicWallBothCases)->Unit(benchmark::kMicrosecond);
