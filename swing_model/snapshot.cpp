/*
 * Works out a parameter set once and then evaluates the swing's laws from it for a given run time,
 * or for rest.
 */
#include "swing_model/snapshot.h"

namespace swing {

Parameters parameters(double phi0Deg, double lengthCm, double damping)
{
    Parameters p;
    p.Phi0 = phi0Deg;
    p.LengthMM = lengthMM(lengthCm);
    p.Damping = damping;
    // The order matters: the period needs the length in millimetres, and omega needs the period.
    p.Period = period(p.LengthMM);
    p.Omega = omega(p.Period);
    p.Amplitude = amplitude(p.Phi0, p.LengthMM);
    return p;
}

Snapshot at(const Parameters& p, float t)
{
    Snapshot s;
    s.ElapsedT = t;
    s.Period = p.Period;
    s.OmegaX = omegaX(p.Amplitude, p.Omega, p.Damping, t);
    s.Velocity = velocity(p.Amplitude, p.Omega, p.Damping, t);
    s.Alpha = alpha(s.OmegaX, p.LengthMM);
    s.Phi = 90 - s.Alpha;
    s.bob = bob(radians(s.Alpha), p.LengthMM);
    s.EPot = potential(p.Amplitude, p.Omega, p.Damping, t);
    s.EKin = kinetic(p.Amplitude, p.Omega, p.Damping, t);
    return s;
}

Snapshot atRest(const Parameters& p)
{
    // Supplies the period, velocity and energies of t = 0; the angles and the bob's place are then
    // replaced.
    Snapshot s = at(p, 0);
    // At rest the string stands at φ0 itself; law 8 at t = 0 gives (180/π)·sin φ0.
    s.Alpha = 90 - p.Phi0;
    s.Phi = 90 - s.Alpha;
    s.bob = restingBob(p.Phi0, p.LengthMM);
    return s;
}

} // namespace swing
