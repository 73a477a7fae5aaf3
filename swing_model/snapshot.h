#pragma once

#include "swing_model/swing_laws.h"

// The model step: everything a tick shows, from a parameter set and the run
// time. The values that depend on the parameters alone are worked out once,
// when the set is made, not on every tick.

namespace swing {

// A parameter set as the learner set it in the boxes, with what follows from it.
struct Parameters {
    double Phi0 = 0;      // initial deflection φ0, degrees
    double LengthMM = 0;  // string length L, mm
    double Damping = 0;   // resistance coefficient b, kg/s

    double Period = 0;    // T, s
    double Omega = 0;     // ω, rad/s
    double Amplitude = 0; // A, m
};

// The set for φ0 (°), L (cm) and b (kg/s), with T, ω and A (laws 2–5).
Parameters parameters(double phi0Deg, double lengthCm, double damping);

// What the window shows at one moment.
struct Snapshot {
    float ElapsedT = 0;  // t, s, pauses excluded
    double Period = 0;   // T, s
    double OmegaX = 0;   // damped A·ω·cos ωt, m/s
    double Velocity = 0; // v along the path, m/s, positive to the right
    double Alpha = 0;    // string angle from the rightward horizontal, degrees
    double Phi = 0;      // deflection right of the vertical, 90 − Alpha, degrees
    Bob bob;             // the string's angle and the bob's centre
    double EPot = 0;     // potential energy, J
    double EKin = 0;     // kinetic energy, J
};

// The swing at run time t (laws 6–12).
Snapshot at(const Parameters& p, float t);

// The swing held at its initial deflection before a run or after one: the bob
// at φ0 (law 13) and the energies of t = 0.
Snapshot atRest(const Parameters& p);

} // namespace swing
