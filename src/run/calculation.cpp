/*
 * Runs one calculation on a fresh TAntei. Gather reads the controls into it, and each later step
 * reads what earlier steps left there, so the order in CalculationSequence must be kept. The
 * structural stage runs only for ground-reaction cases other than 3 and 7.
 */
#include "run/calculation.h"

namespace stelvar {

void CalculationSequence(TAntei& a, const ControlSource& controls) {
    Gather(a, controls);
    SelfWeight(a);

    // Whole-wall earth pressure on the full back-face height.
    const double h = a.PointY[4];
    TrialWedgeSearch(a, BackFaceKind::RealBackFace, a.BackfillShape, a.Hs, h, h);
    EarthPressureLeverArms(a);

    PassivePressure(a);
    WaterPressure(a, a.PointY[5], a.PointY[5]);
    Buoyancy(a);
    WindAndCollision(a);

    LoadTotals(a);
    DesignCaseLimits(a);
    GroundReaction(a);
    BearingCapacity(a);
    SlabReaction(a);
    SlidingResistance(a);
}

bool StructuralStageRuns(const TAntei& a) {
    return a.ReactionCase != 3 && a.ReactionCase != 7;
}

RunOutcome RunCalculation(const ControlSource& controls) {
    RunOutcome out;
    TAntei& a = out.Object;
    CalculationSequence(a, controls);
    // Copied before StemDesign runs, so later stages cannot change this copy of the earth-pressure
    // results.
    out.WholeWall = static_cast<const TPa&>(a);
    out.Checks = ComputeVerdicts(a);
    if (a.Settings.CheckSlip) out.Slip = slope::CheckWallSlip(a);
    if (StructuralStageRuns(a)) StemDesign(a);
    return out;
}

}  // namespace stelvar
