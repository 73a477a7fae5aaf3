#pragma once

#include "swing_model/swing_state.h"

// Closed-form laws of the damped simple swing. Each evaluates one quantity of
// the record from quantities already in it, in the grouping written here, so
// that every display value is a function of t alone.
//
// Symbols: g = 9.81 m/s², L = LengthMM (mm; × 0.001 gives m), φ0 = Phi0 (°),
// b = Damping (kg/s), t = ElapsedT (s), π = Pi literal below.

namespace swing {

inline constexpr double Pi = 3.14159265358979;
inline constexpr double Gravity = 9.81;       // g, m/s²
inline constexpr double RunLimit = 17.0;      // s, a run stops at the first tick past it
inline constexpr double PivotX = 1200.0;      // scene units
inline constexpr double PivotY = 360.0;

// Law 1. t = now − StartTime (s), as a single-precision difference.
void computeElapsed(SwingState& s, double now);

// Law 2. LengthMM = centimetres × 10 (mm).
void computeLength(SwingState& s, double lengthCm);

// Law 3. T = sqrt((L × 0.001) / 9.81) × (2π)   [s]
void computePeriod(SwingState& s);

// Law 4. ω = 2π / T   [rad/s]
void computeOmega(SwingState& s);

// Law 5. A = sin(φ0 × π/180) × (L × 0.001)   [m]
void computeAmplitude(SwingState& s);

// Law 6. OmegaX = A·ω·cos(ωt) / (1 + b·t)   [m/s]
void computeOmegaX(SwingState& s);

// Law 7. v = −A·ω·sin(ωt) / (1 + b·t)   [m/s]
void computeVelocity(SwingState& s);

// Law 8. Alpha = 90 − (OmegaX / (L × 0.001)) × (sqrt(0.001·L / 9.81) × 180/π)   [°]
// Since sqrt(L/g) = 1/ω this is φ(t) = (180/π)·sin φ0·cos ωt / (1 + b·t) below 90.
void computeAlpha(SwingState& s);

// Law 9. AlphaRad = Alpha × π/180   [rad]
void computeAlphaRad(SwingState& s);

// Law 10. BobX = 1200 + L·cos(AlphaRad), BobY = 360 + L·sin(AlphaRad)   [scene units]
void computeBob(SwingState& s);

// Law 11. Ep = e^(−b·t) × (A²/4) × (1 + cos(2ω·t))   [J], e taken as exp(1)
void computePotential(SwingState& s);

// Law 12. Ek = e^(−b·t) × (A²/4) × (1 − cos(2ω·t))   [J]
void computeKinetic(SwingState& s);

// Law 13. HeadRad = HeadDeg × π/180   [rad]
void computeHeadRad(SwingState& s);

// Law 14. Rest from the deflection box: Alpha0 = 90 − φ0box, AlphaRad = Alpha0·π/180, then law 10.
void restFromDeflectionBox(SwingState& s, double deflectionDeg);

// Law 15. Rest from the record: Alpha = 90 − Phi0, then laws 9 and 10.
void restFromRecord(SwingState& s);

// Law 16. Load-time rest for φ0 = 10°, 80 cm: AlphaRad = 80·π/180,
// BobX = cos(AlphaRad)·800 + 1200, BobY = sin(AlphaRad)·800 + 360.
void restAtLoad(SwingState& s);

} // namespace swing
