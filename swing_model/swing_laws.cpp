/*
 * Evaluates the swing's formulas as functions without state, each taking the results of earlier
 * ones as arguments. Length leads to period, period to omega, and these with the amplitude to
 * speed, angle and energies.
 */
#include "swing_model/swing_laws.h"

#include <cmath>

namespace swing {

float elapsed(double now, double start)
{
    // The subtraction is done in double and only the difference narrowed: near 1,000,000 s a float
    // moves in steps of 0.0625 s.
    return static_cast<float>(now - start);
}

double lengthMM(double lengthCm)
{
    return lengthCm * 10;
}

double period(double lengthMM)
{
    return std::sqrt((lengthMM * 0.001) / Gravity) * (2 * Pi);
}

double omega(double period)
{
    // The period must not be 0, which is what a length of 0 gives.
    return (2 * Pi) / period;
}

double amplitude(double phi0Deg, double lengthMM)
{
    return std::sin(phi0Deg * (Pi / 180)) * (lengthMM * 0.001);
}

double omegaX(double amplitude, double omega, double damping, float t)
{
    const double s = t;
    return (amplitude * omega * std::cos(omega * s)) / (1 + damping * s);
}

double velocity(double amplitude, double omega, double damping, float t)
{
    const double s = t;
    return -(amplitude * omega * std::sin(omega * s)) / (1 + damping * s);
}

double alpha(double omegaX, double lengthMM)
{
    // For φ0 = 10° at t = 0 this gives about 80.05, not 80, because sin φ0 stands in for the
    // angle.
    return 90 - (omegaX / (lengthMM * 0.001)) * (std::sqrt((0.001 * lengthMM) / Gravity) * (180 / Pi));
}

double radians(double degrees)
{
    return degrees * (Pi / 180);
}

Bob bob(double alphaRad, double lengthMM)
{
    return {alphaRad, PivotX + lengthMM * std::cos(alphaRad), PivotY + lengthMM * std::sin(alphaRad)};
}

namespace {
// e^(−b·t) with e obtained as exp(1) and the general power, as the energy laws are written.
double decay(double damping, double t)
{
    return std::pow(std::exp(1.0), (-damping) * t);
}
} // namespace

double potential(double amplitude, double omega, double damping, float t)
{
    const double s = t;
    // Added to kinetic, the cosines cancel and decay × A²/2 remains.
    return decay(damping, s) * ((amplitude * amplitude / 4) * (1 + std::cos((2 * omega) * s)));
}

double kinetic(double amplitude, double omega, double damping, float t)
{
    const double s = t;
    return decay(damping, s) * ((amplitude * amplitude / 4) * (1 - std::cos((2 * omega) * s)));
}

Bob restingBob(double deflectionDeg, double lengthMM)
{
    return bob(radians(90 - deflectionDeg), lengthMM);
}

} // namespace swing
