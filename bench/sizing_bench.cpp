// A sizing scan is many runs: 100 candidates of the crest width, both design cases of
// the default wall in the seismic case (200 calculations with their summaries), and the
// same 200 calculations alone on copies of the conditions, to show what the scan adds
// around the engine.

#include <benchmark/benchmark.h>

#include <string>

#include "forms/design_conditions.h"
#include "run/calculation.h"
#include "run/sizing.h"
#include "standards/profile.h"

using namespace stelvar;

namespace {

struct SeismicWall {
    DesignConditionsForm Conditions;
    AllowableStressForm Stresses;
    SeismicWall() {
        Conditions.SetIndex("RadioGroup5", 1);
        Conditions.SetText("Edit61", "0.2");
        Stresses.SetIndex(allowable_stress::kDesignCase, 1);
    }
};

constexpr SizingRange kHundredCrestWidths{400.0, 400.0 + 99 * 50.0, 50.0};

void BM_SizingScan100CandidatesBothCases(benchmark::State& state) {
    const SeismicWall wall;
    for (auto _ : state) {
        SizingResult r = RunSizing(wall.Conditions, wall.Stresses, "Edit37", kHundredCrestWidths);
        if (r.Candidates.size() != 100 || !r.BothCases) state.SkipWithError("not 100 candidates in both cases");
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_SizingScan100CandidatesBothCases)->Unit(benchmark::kMillisecond);

void BM_TwoHundredRunsOnCopies(benchmark::State& state) {
    const SeismicWall wall;
    DesignConditionsForm ordinaryCase = wall.Conditions;
    ordinaryCase.SetIndex("RadioGroup5", 0);
    const DesignConditionsForm& ordinary = ordinaryCase;
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) {
            for (const DesignConditionsForm* original : {&ordinary, &wall.Conditions}) {
                DesignConditionsForm copy = *original;
                copy.SetText("Edit37", std::to_string(400 + 50 * i));
                copy.SetText("Edit31", std::to_string(2400 + 50 * i));
                RunOutcome r = RunCalculation(copy.Controls());
                benchmark::DoNotOptimize(r);
            }
        }
    }
}
BENCHMARK(BM_TwoHundredRunsOnCopies)->Unit(benchmark::kMillisecond);

// The default wall (ordinary case) over the crest's default range 400 – 3400 mm, 61
// candidates: /0 as the program sizes it, /1 under the classic profile (its one case, the
// single run), /2 under road-h24 (II種, B地域: 常時 and レベル1地震時 per candidate).
void BM_SizingScanDefaultWallUnderStandard(benchmark::State& state) {
    const DesignConditionsForm conditions;
    const AllowableStressForm stresses;
    SizingStandard standard{*standards::ShippedProfile(state.range(0) == 1 ? "classic" : "road-h24"), {}};
    standards::SetEngineerInput(standard.Inputs, "GroundClass", "2");
    standards::SetEngineerInput(standard.Inputs, "SeismicZone", "B");
    SizingOptions options;
    options.Standard = state.range(0) == 0 ? nullptr : &standard;
    for (auto _ : state) {
        SizingResult r = RunSizing(conditions, stresses, "Edit37", options);
        if (r.Candidates.size() != 61) state.SkipWithError("not 61 candidates");
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_SizingScanDefaultWallUnderStandard)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
