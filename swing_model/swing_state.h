#pragma once

// The one record of the swing that the main window keeps for its whole life.
// Everything not yet set reads as 0. Units are given beside each quantity;
// scene units are twips inside the scene box, one per millimetre of string.

namespace swing {

struct SwingState {
    // Constants and arrow geometry, set at load.
    double Pi = 0;        // 3.14159265358979, the literal every law uses
    int ArrowLen = 0;     // force arrow length, scene units (400)
    int HeadLen = 0;      // arrow-head barb length, scene units (150)
    int HeadDeg = 0;      // barb half-angle, degrees (10)
    double HeadRad = 0;   // HeadDeg in radians

    // Parameters, as the numbers their boxes read as.
    double Phi0 = 0;      // initial deflection, degrees
    double LengthMM = 0;  // string length, mm
    double Damping = 0;   // resistance coefficient b, kg/s

    // Derived from the parameters.
    double Period = 0;    // T, s
    double Omega = 0;     // ω, rad/s
    double Amplitude = 0; // A, m

    // State at run time t.
    float ElapsedT = 0;   // t, s, pauses excluded
    double OmegaX = 0;    // damped A·ω·cos ωt, m/s
    double Velocity = 0;  // v along the path, m/s, positive to the right
    double Alpha = 0;     // string angle from the rightward horizontal, degrees
    double AlphaRad = 0;  // Alpha in radians
    double BobX = 0;      // bob centre, scene units
    double BobY = 0;
    double EPot = 0;      // potential energy, J
    double EKin = 0;      // kinetic energy, J
    double Alpha0 = 0;    // rest angle taken from the deflection box, degrees

    // Run clock (seconds on the platform's steady clock) and flags.
    double StartTime = 0;
    double PauseStart = 0;
    double PauseEnd = 0;
    double PauseLen = 0;
    bool Running = false;
    bool Paused = false;

    // Graph pens: last point of each curve in its own user scale.
    double PrevPhiT = 0;  // s
    double PrevPhiY = 0;  // Alpha, degrees
    double PrevVelT = 0;  // s
    double PrevVelY = 0;  // −10 × Velocity, tenths of m/s
};

} // namespace swing
