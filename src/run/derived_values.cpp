/*
 * Works out the figures the program would use for each user value. It runs the calculation with
 * every user-value box cleared and stores the results in column 0 for the ordinary case and column
 * 1 for the seismic one. A pair run fills each column from its own case's inputs.
 */
#include "run/derived_values.h"

#include <numbers>

#include "run/calculation.h"
#include "run/pair_run.h"
#include "run/validation.h"

namespace stelvar {
namespace {

// Radians to degrees: an angle of π/4 becomes 45.
constexpr double kDeg = 180 / std::numbers::pi;

void Fill(DerivedValues& out, int c, const RunOutcome& o) {
    const TAntei& a = o.Object;
    const TPa& w = o.WholeWall;
    const auto set = [&](UserValue v, double x) { out[static_cast<std::size_t>(v)][static_cast<std::size_t>(c)] = x; };
    set(UserValue::Delta, w.Delta * kDeg);
    set(UserValue::Omega, w.Omega * kDeg);
    set(UserValue::Ka, w.Ka);
    set(UserValue::Nc, a.Nc);
    set(UserValue::Nq, a.Nq);
    set(UserValue::Ngamma, a.Ngamma);
    set(UserValue::FsSliding, a.FsSlideReq);
    set(UserValue::FsBearing, a.FsBearReq);
    // The eccentricity divisor is set only for WallType 0, and QaFactor only in column 1; other
    // cells keep their zero initial value.
    if (a.WallType == 0) set(UserValue::EccDivisor, AllowableEccentricityDivisor(a));
    if (c == 1) set(UserValue::QaFactor, 1.5);
    set(UserValue::FsSlip, c == 1 ? 1.0 : 1.2);
}

bool Runs(const ControlSource& conditions, const ControlSource& stresses) {
    // The empty callback discards the findings; only CheckInputs' own result decides whether a run
    // is tried.
    return !CheckInputs(conditions, stresses, [](const InputFinding&) {});
}

}  // namespace

DerivedValues DeriveUserValues(const DesignConditionsForm& conditions, const AllowableStressForm& stresses) {
    DerivedValues out{};
    // A copy with both cases' user-value boxes emptied, so each run derives its values instead of
    // taking the engineer's own.
    DesignConditionsForm plain = conditions;
    for (const UserValueDef& d : UserValueDefs())
        for (std::string_view name : {d.Ordinary, d.Seismic})
            if (!name.empty()) plain.SetText(name, "");
    try {
        if (plain.Controls().Index("RadioGroup5") == 1) {
            const PairInputs inputs = PairInputsOf(plain, stresses);
            const CaseInputs& o = inputs.Ordinary;
            // The ordinary column is filled only when the pair's ordinary stresses are known and
            // its inputs pass; the seismic case is tried independently.
            if (inputs.Stresses != OrdinaryStresses::Unknown && Runs(o.Conditions.Controls(), o.Stresses.Controls()))
                Fill(out, 0, RunCalculation(o.Conditions.Controls()));
            const CaseInputs& e = inputs.Seismic;
            if (Runs(e.Conditions.Controls(), e.Stresses.Controls())) Fill(out, 1, RunCalculation(e.Conditions.Controls()));
        } else if (Runs(plain.Controls(), stresses.Controls())) {
            Fill(out, 0, RunCalculation(plain.Controls()));
        }
    } catch (const std::exception&) {
        // A box without a number: nothing to compare with until it is mended.
    }
    // After an exception, columns filled before it are kept and the rest stay zero.
    return out;
}

}  // namespace stelvar
