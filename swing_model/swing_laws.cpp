#include "swing_model/swing_laws.h"

#include <cmath>

namespace swing {

void computeElapsed(SwingState& s, double now)
{
    s.ElapsedT = static_cast<float>(now - s.StartTime);
}

void computeLength(SwingState& s, double lengthCm)
{
    s.LengthMM = lengthCm * 10;
}

void computePeriod(SwingState& s)
{
    s.Period = std::sqrt((s.LengthMM * 0.001) / Gravity) * (2 * Pi);
}

void computeOmega(SwingState& s)
{
    s.Omega = (2 * Pi) / s.Period;
}

void computeAmplitude(SwingState& s)
{
    s.Amplitude = std::sin(s.Phi0 * (Pi / 180)) * (s.LengthMM * 0.001);
}

void computeOmegaX(SwingState& s)
{
    const double t = s.ElapsedT;
    s.OmegaX = (s.Amplitude * s.Omega * std::cos(s.Omega * t)) / (1 + s.Damping * t);
}

void computeVelocity(SwingState& s)
{
    const double t = s.ElapsedT;
    s.Velocity = -(s.Amplitude * s.Omega * std::sin(s.Omega * t)) / (1 + s.Damping * t);
}

void computeAlpha(SwingState& s)
{
    s.Alpha = 90 - (s.OmegaX / (s.LengthMM * 0.001))
                       * (std::sqrt((0.001 * s.LengthMM) / Gravity) * (180 / Pi));
}

void computeAlphaRad(SwingState& s)
{
    s.AlphaRad = s.Alpha * (Pi / 180);
}

void computeBob(SwingState& s)
{
    s.BobX = PivotX + s.LengthMM * std::cos(s.AlphaRad);
    s.BobY = PivotY + s.LengthMM * std::sin(s.AlphaRad);
}

namespace {
// e^(−b·t) with e obtained as exp(1) and the general power, as the energy laws are written.
double decay(const SwingState& s)
{
    return std::pow(std::exp(1.0), (-s.Damping) * static_cast<double>(s.ElapsedT));
}
} // namespace

void computePotential(SwingState& s)
{
    const double t = s.ElapsedT;
    s.EPot = decay(s) * ((s.Amplitude * s.Amplitude / 4) * (1 + std::cos((2 * s.Omega) * t)));
}

void computeKinetic(SwingState& s)
{
    const double t = s.ElapsedT;
    s.EKin = decay(s) * ((s.Amplitude * s.Amplitude / 4) * (1 - std::cos((2 * s.Omega) * t)));
}

void computeHeadRad(SwingState& s)
{
    s.HeadRad = s.HeadDeg * (Pi / 180);
}

void restFromDeflectionBox(SwingState& s, double deflectionDeg)
{
    s.Alpha0 = 90 - deflectionDeg;
    s.AlphaRad = s.Alpha0 * (Pi / 180);
    computeBob(s);
}

void restFromRecord(SwingState& s)
{
    s.Alpha = 90 - s.Phi0;
    computeAlphaRad(s);
    computeBob(s);
}

void restAtLoad(SwingState& s)
{
    s.AlphaRad = 80 * (Pi / 180);
    s.BobX = std::cos(s.AlphaRad) * 800 + PivotX;
    s.BobY = std::sin(s.AlphaRad) * 800 + PivotY;
}

} // namespace swing
