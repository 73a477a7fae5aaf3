// The numbers the physical explanation quotes, computed afresh: the true motion
// of the damped pendulum integrated numerically, set against what the program's
// own laws show. Prints one "key=value" line per number, in the unit the help
// quotes it in; the help's test compares each quoted number with its line.
//
// True motion, for a bob of mass m = 1 kg on a string of length L:
//     m·L·φ'' = −m·g·sin φ − b·L·φ'
// φ the deflection (rad), g = 9.81 m/s² (the program's value), L (m),
// b the resistance coefficient (kg/s), t (s). Released at rest from φ0.
// Integrated by a Runge–Kutta–Dormand–Prince 5(4) stepper with error control
// and dense output; periods, turning points and amplitudes are read off the
// integrated motion (zero crossings and turning points found by bisection on
// the dense output), never taken from a closed form.
//
// The program's side (its period, deflection and energies) is evaluated by its
// own laws in swing_model, so a change there changes these lines too.

#include "swing_model/snapshot.h"

#include <boost/numeric/odeint.hpp>

#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

namespace {

using State = std::array<double, 2>; // φ (rad), φ' (rad/s)

constexpr double Mass = 1.0;         // kg
constexpr double RunLength = 17.0;   // s, one run of the program
constexpr double Degree = std::numbers::pi / 180;

struct Pendulum {
    double length; // m
    double damping; // b, kg/s
    void operator()(const State& x, State& dxdt, double) const
    {
        dxdt[0] = x[1];
        dxdt[1] = -(swing::Gravity / length) * std::sin(x[0]) - (damping / Mass) * x[1];
    }
};

struct Motion {
    std::vector<double> upCrossings;   // times φ passes 0 going up, s
    std::vector<double> turnTimes;     // times φ' = 0 (the start included), s
    std::vector<double> turnAmplitudes; // |φ| there, rad
    std::function<State(double)> at;   // the state at any t up to the end
};

// Integrates from rest at φ0 up to tEnd and records the crossings and turning points.
Motion integrate(double lengthM, double damping, double phi0Rad, double tEnd)
{
    using namespace boost::numeric::odeint;
    const Pendulum system{lengthM, damping};
    auto stepper = make_dense_output(1e-12, 1e-12, runge_kutta_dopri5<State>());
    stepper.initialize(State{phi0Rad, 0.0}, 0.0, 1e-4);

    Motion motion;
    motion.turnTimes.push_back(0.0);
    motion.turnAmplitudes.push_back(std::abs(phi0Rad));

    auto bisect = [&](double t0, double t1, int component, double sign0) {
        State x{};
        for (int i = 0; i < 200 && t1 - t0 > 1e-14; ++i) {
            const double mid = 0.5 * (t0 + t1);
            stepper.calc_state(mid, x);
            if ((x[component] > 0) == (sign0 > 0))
                t0 = mid;
            else
                t1 = mid;
        }
        return 0.5 * (t0 + t1);
    };

    while (stepper.current_time() < tEnd) {
        stepper.do_step(system);
        const double t0 = stepper.previous_time();
        const double t1 = stepper.current_time();
        const State x0 = stepper.previous_state();
        const State x1 = stepper.current_state();
        if (x0[0] < 0 && x1[0] >= 0)
            motion.upCrossings.push_back(bisect(t0, t1, 0, x0[0]));
        if (x0[1] != 0 && (x0[1] > 0) != (x1[1] > 0)) {
            const double t = bisect(t0, t1, 1, x0[1]);
            State x{};
            stepper.calc_state(t, x);
            motion.turnTimes.push_back(t);
            motion.turnAmplitudes.push_back(std::abs(x[0]));
        }
    }
    // Dense output holds only the last step, so the whole run is integrated again
    // up to the time asked for; cheap at these lengths.
    motion.at = [system, phi0Rad](double t) {
        State x{phi0Rad, 0.0};
        if (t > 0)
            integrate_adaptive(make_controlled(1e-12, 1e-12, runge_kutta_dopri5<State>()), system, x, 0.0, t,
                               1e-4);
        return x;
    };
    return motion;
}

// The envelope of a decaying quantity at t: its values at the turning points on
// either side, interpolated on a logarithmic scale.
double envelope(const std::vector<double>& times, const std::vector<double>& amplitudes, double t)
{
    for (std::size_t i = 1; i < times.size(); ++i) {
        if (times[i] >= t) {
            const double f = (t - times[i - 1]) / (times[i] - times[i - 1]);
            return std::exp(std::log(amplitudes[i - 1]) * (1 - f) + std::log(amplitudes[i]) * f);
        }
    }
    return std::nan("");
}

// The same envelope interpolated on a straight line between the turning points,
// which a decaying swing does not follow; the help quotes it for contrast.
double linearEnvelope(const std::vector<double>& times, const std::vector<double>& amplitudes, double t)
{
    for (std::size_t i = 1; i < times.size(); ++i) {
        if (times[i] >= t) {
            const double f = (t - times[i - 1]) / (times[i] - times[i - 1]);
            return amplitudes[i - 1] * (1 - f) + amplitudes[i] * f;
        }
    }
    return std::nan("");
}

// The true period: the time between the first and the second crossing in the same direction.
double firstPeriod(const Motion& motion)
{
    return motion.upCrossings.at(1) - motion.upCrossings.at(0);
}

// The program's record after its own laws, as a run would set it at time t.
swing::Snapshot programAt(double lengthCm, double phi0Deg, double damping, double t)
{
    return swing::at(swing::parameters(phi0Deg, lengthCm, damping), static_cast<float>(t));
}

double programDeflection(double lengthCm, double phi0Deg, double damping, double t)
{
    return 90 - programAt(lengthCm, phi0Deg, damping, t).Alpha;
}

// The program's turning points, found on its deflection sampled finely.
void programTurns(double lengthCm, double phi0Deg, double damping, std::vector<double>& times,
                  std::vector<double>& amplitudes)
{
    constexpr double dt = 1e-4;
    times.assign(1, 0.0);
    amplitudes.assign(1, std::abs(programDeflection(lengthCm, phi0Deg, damping, 0)) * Degree);
    double before = programDeflection(lengthCm, phi0Deg, damping, 0);
    double now = programDeflection(lengthCm, phi0Deg, damping, dt);
    for (double t = dt; t < RunLength + 1; t += dt) {
        const double after = programDeflection(lengthCm, phi0Deg, damping, t + dt);
        if (std::abs(now) > std::abs(before) && std::abs(now) >= std::abs(after)) {
            times.push_back(t);
            amplitudes.push_back(std::abs(now) * Degree);
        }
        before = now;
        now = after;
    }
}

// The program's upper peaks of φ(t) (maxima to the right) after the start, up to tEnd,
// found on its deflection sampled finely: times and heights in degrees.
void programMaxima(double lengthCm, double phi0Deg, double damping, double tEnd, std::vector<double>& times,
                   std::vector<double>& heights)
{
    constexpr double dt = 1e-4;
    times.clear();
    heights.clear();
    double before = programDeflection(lengthCm, phi0Deg, damping, 0);
    double now = programDeflection(lengthCm, phi0Deg, damping, dt);
    for (double t = dt; t <= tEnd; t += dt) {
        const double after = programDeflection(lengthCm, phi0Deg, damping, t + dt);
        if (now > 0 && now > before && now >= after) {
            times.push_back(t);
            heights.push_back(now);
        }
        before = now;
        now = after;
    }
}

// The first time after the start at which the program's deflection turns back
// (its first extreme, to the left), and the first at which its velocity readout
// changes sign, both found on the sampled laws.
double programFirstExtreme(double lengthCm, double phi0Deg, double damping)
{
    constexpr double dt = 1e-5;
    double before = programDeflection(lengthCm, phi0Deg, damping, 0);
    for (double t = dt;; t += dt) {
        const double now = programDeflection(lengthCm, phi0Deg, damping, t);
        if (now > before)
            return t - dt;
        before = now;
    }
}

double programFirstVelocityZero(double lengthCm, double phi0Deg, double damping)
{
    constexpr double dt = 1e-5;
    for (double t = dt;; t += dt)
        if (programAt(lengthCm, phi0Deg, damping, t).Velocity > 0)
            return t - dt / 2;
}

// The program's total energy, Ep + Ek, in J.
double programEnergy(double lengthCm, double phi0Deg, double damping, double t)
{
    const swing::Snapshot s = programAt(lengthCm, phi0Deg, damping, t);
    return s.EPot + s.EKin;
}

// Finds x in [lo, hi] where f(x) crosses target, f monotonic there.
double solve(const std::function<double(double)>& f, double target, double lo, double hi)
{
    const bool rising = f(hi) > f(lo);
    for (int i = 0; i < 200; ++i) {
        const double mid = 0.5 * (lo + hi);
        if ((f(mid) < target) == rising)
            lo = mid;
        else
            hi = mid;
    }
    return 0.5 * (lo + hi);
}

// Keys in lower case, as the help writes them.
void print(std::string key, double value)
{
    for (char& c : key)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::printf("%s=%.6f\n", key.c_str(), value);
}

std::string name(double x)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", x);
    std::string s = text;
    for (char& c : s)
        if (c == '.')
            c = '_';
    return s;
}

} // namespace

int main()
{
    const double lengthsCm[] = {80, 160};

    // The program's period readout and its largest deflection.
    for (double cm : {25.0, 80.0, 90.0, 99.0, 100.0, 120.0, 139.0, 140.0, 160.0})
        print("program_period_" + name(cm), programAt(cm, 10, 0, 0).Period);
    print("program_ten_periods_100", 10 * programAt(100, 10, 0, 0).Period);
    const double period80 = programAt(80, 10, 0, 0).Period;
    const double period160 = programAt(160, 10, 0, 0).Period;
    print("program_period_ratio_L160_L80", period160 / period80);
    // The same ratio of the two readouts, as a pupil divides them.
    print("readout_period_ratio_L160_L80", std::round(period160 * 100) / std::round(period80 * 100));
    const double period120 = programAt(120, 10, 0, 0).Period;
    print("program_period_ratio_L120_L80", period120 / period80);
    print("readout_period_ratio_L120_L80", std::round(period120 * 100) / std::round(period80 * 100));
    // The inverse task: the length whose period the program shows as 2 s.
    const double inverseCm = solve([](double cm) { return programAt(cm, 10, 0, 0).Period; }, 2.0, 50, 150);
    print("inverse_length_cm_t2", inverseCm);
    print("inverse_length_m_t2", inverseCm / 100);

    // The lesson's graph: the upper peaks of φ(t) at 10° without resistance, up to a
    // pause at 15.5 s, and the time of the last of them.
    for (double cm : lengthsCm) {
        std::vector<double> times, heights;
        programMaxima(cm, 10, 0, 15.5, times, heights);
        print("program_maxima_until_15_5_L" + name(cm), double(times.size()));
        print("program_last_maximum_t_L" + name(cm), times.back());
    }
    // The pupils' sheets: the run paused at the 5th or 6th return to the right, at
    // the lengths of their tables, read off the law's own peaks; the frequency and
    // the period's square of the readout, and g from the slope of T² against L.
    const double sheetLengthsCm[] = {80, 90, 100, 120, 140, 160};
    for (double cm : sheetLengthsCm) {
        std::vector<double> times, heights;
        programMaxima(cm, 10, 0, RunLength, times, heights);
        for (std::size_t n : {5, 6})
            print("program_peak_t_n" + std::to_string(n) + "_L" + name(cm), times.at(n - 1));
        const double period = programAt(cm, 10, 0, 0).Period;
        print("program_frequency_hz_" + name(cm), 1 / period);
        print("program_period_squared_" + name(cm), period * period);
        print("readout_period_squared_" + name(cm), std::pow(std::round(period * 100) / 100, 2));
    }
    {
        const auto squared = [](double cm) { return std::pow(programAt(cm, 10, 0, 0).Period, 2); };
        const double slope = (squared(160) - squared(80)) / 0.8;
        print("program_slope_s2_per_m", slope);
        print("program_g_from_slope", 4 * std::numbers::pi * std::numbers::pi / slope);
        // The 6th return to the right at both ends of the table, as the pupil pauses it.
        std::vector<double> t80, t160, heights;
        programMaxima(80, 10, 0, RunLength, t80, heights);
        programMaxima(160, 10, 0, RunLength, t160, heights);
        // A pupil who pauses 0.1 s off at each end, six swings each, the wrong way
        // at both: the widest g the slope can give.
        for (double off : {-0.1, 0.1}) {
            const double late = std::pow((t160.at(5) + off) / 6, 2);
            const double early = std::pow((t80.at(5) - off) / 6, 2);
            print(std::string("g_from_slope_paused_") + (off > 0 ? "wide" : "narrow") + "_0_1",
                                    4 * std::numbers::pi * std::numbers::pi / ((late - early) / 0.8));
        }
        // A pupil who pauses 0.15 s late at every length: the slope still steepens.
        const double lateSlope = (std::pow((t160.at(5) + 0.15) / 6, 2) - std::pow((t80.at(5) + 0.15) / 6, 2)) / 0.8;
        print("slope_paused_late_0_15", lateSlope);
        print("g_from_slope_paused_late_0_15", 4 * std::numbers::pi * std::numbers::pi / lateSlope);
    }
    // The exit questions: a 2 s pendulum on the Moon (g six times smaller), and the g
    // a slope of 4.2 s²/m gives.
    print("exit_moon_period_s", 2 * std::sqrt(6.0));
    print("exit_g_from_slope_4_2", 4 * std::numbers::pi * std::numbers::pi / 4.2);
    // The class's laboratory pendulum, 1 m and a quarter of it, at a small swing of 5°.
    {
        const double long100 = firstPeriod(integrate(1.00, 0, 5 * Degree, 6));
        const double short25 = firstPeriod(integrate(0.25, 0, 5 * Degree, 3));
        print("true_period_5_L100", long100);
        print("true_period_5_L25", short25);
        print("true_period_ratio_5_L100_L25", long100 / short25);
        print("true_twenty_periods_5_L100", 20 * long100);
        print("true_twenty_periods_5_L25", 20 * short25);
    }
    // The lesson on damping, at 20° and 160 cm: the first upper peaks, and how long
    // the energy takes to halve.
    for (double b : {0.5, 1.0}) {
        std::vector<double> times, heights;
        programMaxima(160, 20, b, RunLength, times, heights);
        for (std::size_t k = 1; k <= 3; ++k)
            print("program_maximum_deg_20_L160_b" + name(b) + "_k" + std::to_string(k), heights.at(k - 1));
        for (std::size_t k = 1; k <= 3; ++k)
            print("program_maximum_t_20_L160_b" + name(b) + "_k" + std::to_string(k), times.at(k - 1));
        const double start = programEnergy(160, 20, b, 0);
        const double half = solve([b](double t) { return programEnergy(160, 20, b, t); }, start / 2, 0, 10);
        print("program_energy_half_time_L160_b" + name(b), half);
        print("program_energy_mJ_20_L160_b" + name(b) + "_half", programEnergy(160, 20, b, half) * 1000);
        print("program_energy_mJ_20_L160_b" + name(b) + "_quarter", programEnergy(160, 20, b, 2 * half) * 1000);
        print("program_energy_quarter_time_L160_b" + name(b), 2 * half);
    }
    // With resistance the velocity readout is not the rate of change of the drawn
    // angle: the first extreme comes before the readout's zero, and at the start the
    // drawn bob already moves along its path (L·dφ/dt, φ in radians).
    for (double cm : lengthsCm) {
        print("program_extreme_lead_s_L" + name(cm) + "_b2",
              programFirstVelocityZero(cm, 10, 2) - programFirstExtreme(cm, 10, 2));
    }
    {
        constexpr double dt = 1e-6;
        const double slope = (programDeflection(80, 10, 2, dt) - programDeflection(80, 10, 2, 0)) / dt * Degree;
        print("program_start_drawn_speed_L80_b2", std::abs(slope) * 0.8);
    }
    for (double deg : {10.0, 15.0, 20.0})
        print("program_start_deflection_" + name(deg), programDeflection(80, deg, 0, 0));

    // Finite angle, no resistance: the true period against 2π√(L/g), and how far the
    // true pendulum is behind the program after a run of 17 s. It reaches the
    // program's phase at 17 s only later, after as many half swings (turning points)
    // as the program has made by then.
    for (double deg : {10.0, 15.0, 20.0, 45.0}) {
        for (double cm : lengthsCm) {
            const double lengthM = cm / 100;
            const Motion motion = integrate(lengthM, 0, deg * Degree, RunLength * 1.1);
            const double period = firstPeriod(motion);
            const double formula = programAt(cm, deg, 0, 0).Period;
            const std::string at = name(deg) + "_L" + name(cm);
            print("true_period_" + at, period);
            print("period_excess_percent_" + at, (period / formula - 1) * 100);
            // Ten swings of a 1 m pendulum: how much longer they take at this angle.
            if (cm == lengthsCm[0])
                print("true_ten_periods_excess_" + name(deg) + "_s_L100",
                      10 * programAt(100, deg, 0, 0).Period * (period / formula - 1));

            const double halfSwings = RunLength / (formula / 2);
            const auto whole = static_cast<std::size_t>(halfSwings);
            const double t0 = motion.turnTimes.at(whole);
            const double t1 = motion.turnTimes.at(whole + 1);
            const double reached = t0 + (halfSwings - whole) * (t1 - t0);
            print("lag_after_17s_" + at, reached - RunLength);
        }
    }

    // Resistance, a bob of 1 kg, a swing small enough that the angle adds nothing
    // (0.1°): how much longer the first period is than 2π√(L/g), and β/ω.
    for (double cm : lengthsCm) {
        for (double b : {0.5, 1.0, 2.0}) {
            const Motion motion = integrate(cm / 100, b, 0.1 * Degree, 2 * programAt(cm, 10, 0, 0).Period * 1.5);
            const double period = firstPeriod(motion);
            const double formula = programAt(cm, 10, 0, 0).Period;
            const std::string at = "L" + name(cm) + "_b" + name(b);
            print("damped_period_excess_percent_" + at, (period / formula - 1) * 100);
            const double beta = b / (2 * Mass);
            print("beta_over_omega_" + at, beta / (2 * std::numbers::pi / period));
        }
    }

    // Decay of the swing from 10°: the true amplitude and energy against the program's.
    for (double cm : lengthsCm) {
        for (double b : {0.5, 1.0, 2.0}) {
            const Motion motion = integrate(cm / 100, b, 10 * Degree, RunLength + 3);
            std::vector<double> programTimes, programAmplitudes;
            programTurns(cm, 10, b, programTimes, programAmplitudes);
            const double programStart = programAmplitudes.front();
            const double energyStart = swing::Gravity * (cm / 100) * (1 - std::cos(10 * Degree));
            const swing::Snapshot programRest = programAt(cm, 10, b, 0);
            for (double t : {1.0, 5.0, 10.0}) {
                const std::string at = "L" + name(cm) + "_b" + name(b) + "_t" + name(t);
                const double trueAmplitude = envelope(motion.turnTimes, motion.turnAmplitudes, t) / Degree;
                const double programAmplitude = envelope(programTimes, programAmplitudes, t) / Degree;
                print("true_amplitude_deg_" + at, trueAmplitude);
                print("true_amplitude_linear_deg_" + at,
                      linearEnvelope(motion.turnTimes, motion.turnAmplitudes, t) / Degree);
                print("true_amplitude_percent_" + at, trueAmplitude / 10 * 100);
                print("program_amplitude_deg_" + at, programAmplitude);
                print("program_amplitude_percent_" + at, programAmplitude / (programStart / Degree) * 100);

                // Energy per kilogram: kinetic plus potential above the lowest point.
                const State x = motion.at(t);
                const double lengthM = cm / 100;
                const double energy = 0.5 * std::pow(lengthM * x[1], 2)
                                      + swing::Gravity * lengthM * (1 - std::cos(x[0]));
                print("true_energy_percent_" + at, energy / energyStart * 100);
                // The energy at the turning points, where it is all potential.
                std::vector<double> turnEnergies;
                for (double amplitude : motion.turnAmplitudes)
                    turnEnergies.push_back(swing::Gravity * lengthM * (1 - std::cos(amplitude)) / energyStart);
                print("true_turn_energy_percent_" + at, envelope(motion.turnTimes, turnEnergies, t) * 100);
                const swing::Snapshot program = programAt(cm, 10, b, t);
                print("program_energy_percent_" + at,
                      (program.EPot + program.EKin) / (programRest.EPot + programRest.EKin) * 100);
            }
        }
    }

    // The energies: the program's scale is that of a bob of mass L/g (kg, for the
    // 1 N/m the program's E = A²/2 leaves out), against a real bob of 100 g.
    for (double cm : lengthsCm)
        print("scale_mass_g_L" + name(cm), (cm / 100) / swing::Gravity * 1000);
    for (double deg : {10.0, 20.0}) {
        for (double cm : lengthsCm) {
            const std::string at = name(deg) + "_L" + name(cm);
            const swing::Snapshot rest = programAt(cm, deg, 0, 0);
            print("program_energy_mJ_" + at, (rest.EPot + rest.EKin) * 1000);
            print("true_energy_100g_mJ_" + at,
                  0.1 * swing::Gravity * (cm / 100) * (1 - std::cos(deg * Degree)) * 1000);
        }
    }
    return 0;
}
