#pragma once

// Closed-form laws of the damped simple swing, one function each. Every
// display value is a function of the parameters and the run time t alone; each
// law keeps the grouping written here, so that what it gives is the same to the
// last bit wherever it is called.
//
// Symbols and units: g = 9.81 m/s²; L = string length in mm (× 0.001 gives m);
// φ0 = initial deflection in degrees; b = resistance coefficient in kg/s;
// t = run time in s, pauses excluded, kept in single precision; π = the Pi
// literal below. Scene units are twips of the scene box, one per millimetre of
// string; angles of the string are taken from the rightward horizontal.

namespace swing {

inline constexpr double Pi = 3.14159265358979;
inline constexpr double Gravity = 9.81;       // g, m/s²
inline constexpr double RunLimit = 17.0;      // s, a run stops at the first tick past it
inline constexpr double PivotX = 1200.0;      // scene units
inline constexpr double PivotY = 360.0;

// The bob's place: the string's angle and the bob's centre.
struct Bob {
    double AlphaRad = 0; // string angle from the rightward horizontal, rad
    double X = 0;        // bob centre, scene units
    double Y = 0;
};

// Law 1. t = now − start   [s], as a single-precision difference.
float elapsed(double now, double start);

// Law 2. L = centimetres × 10   [mm]
double lengthMM(double lengthCm);

// Law 3. T = sqrt((L × 0.001) / 9.81) × (2π)   [s]
double period(double lengthMM);

// Law 4. ω = 2π / T   [rad/s]
double omega(double period);

// Law 5. A = sin(φ0 × π/180) × (L × 0.001)   [m]
double amplitude(double phi0Deg, double lengthMM);

// Law 6. OmegaX = A·ω·cos(ωt) / (1 + b·t)   [m/s]
double omegaX(double amplitude, double omega, double damping, float t);

// Law 7. v = −A·ω·sin(ωt) / (1 + b·t)   [m/s], along the path, positive to the right
double velocity(double amplitude, double omega, double damping, float t);

// Law 8. Alpha = 90 − (OmegaX / (L × 0.001)) × (sqrt(0.001·L / 9.81) × 180/π)   [°]
// Since sqrt(L/g) = 1/ω this is φ(t) = (180/π)·sin φ0·cos ωt / (1 + b·t) below 90.
double alpha(double omegaX, double lengthMM);

// Law 9. radians = degrees × π/180   [rad]
double radians(double degrees);

// Law 10. BobX = 1200 + L·cos(AlphaRad), BobY = 360 + L·sin(AlphaRad)   [scene units]
Bob bob(double alphaRad, double lengthMM);

// Law 11. Ep = e^(−b·t) × (A²/4) × (1 + cos(2ω·t))   [J], e taken as exp(1)
double potential(double amplitude, double omega, double damping, float t);

// Law 12. Ek = e^(−b·t) × (A²/4) × (1 − cos(2ω·t))   [J]
double kinetic(double amplitude, double omega, double damping, float t);

// Law 13. At rest at deflection φ: Alpha = 90 − φ, AlphaRad = Alpha·π/180, then law 10.
Bob restingBob(double deflectionDeg, double lengthMM);

} // namespace swing
