// Every case of a design standard against the single run, on the default gravity wall:
// the single run (validation, calculation, its JSON) and development-r5's three cases
// (the cases set up, each validated and calculated, the standard's rules judged, the
// summary and the JSON of all cases). The aim: three cases within 3 × single + 1 ms.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "forms/allowable_stress.h"
#include "forms/design_conditions.h"
#include "run/calculation.h"
#include "run/result_json.h"
#include "run/standard_run.h"
#include "run/validation.h"
#include "standards/profile.h"

using namespace stelvar;

namespace {

void BM_SingleRunDefaultWall(benchmark::State& state) {
    const DesignConditionsForm conditions;
    const AllowableStressForm stresses;
    std::size_t bytes = 0;
    for (auto _ : state) {
        if (CheckInputs(conditions.Controls(), stresses.Controls(), [](const InputFinding&) {}))
            state.SkipWithError("refused");
        const RunOutcome out = RunCalculation(conditions.Controls());
        bytes = RunOutcomeToJson(out, "").dump().size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}

void BM_DevelopmentThreeCasesDefaultWall(benchmark::State& state) {
    const DesignConditionsForm conditions;
    const AllowableStressForm stresses;
    const standards::Profile profile = *standards::ShippedProfile("development-r5");
    const standards::EngineerInputs inputs;
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::vector<StandardCaseInputs> cases = StandardCasesOf(profile, inputs, conditions, stresses);
        std::vector<StandardCaseRun> runs;
        for (StandardCaseInputs& c : cases) {
            if (CheckInputs(c.Conditions.Controls(), c.Stresses.Controls(), [](const InputFinding&) {}))
                state.SkipWithError("refused");
            runs.push_back({c.Name, c.Kh, RunCalculation(c.Conditions.Controls()), c.Rules});
        }
        bytes = StandardRunToJson(profile, runs, "").dump().size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}

}  // namespace

BENCHMARK(BM_SingleRunDefaultWall)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DevelopmentThreeCasesDefaultWall)->Unit(benchmark::kMillisecond);
