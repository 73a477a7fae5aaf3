#pragma once

// The clock of one run: start, pause, continue and stop, with the run time
// the ticks read. Pauses are cut out of the run time. The time of day comes
// from the caller (seconds on a steady clock), so any clock can drive it.

namespace swing {

class RunClock {
public:
    void start(double now);
    void pause(double now);
    void resume(double now); // continues after a pause
    void stop();             // back to idle, t = 0

    // The run time now (law 1), kept as the run time of the last tick.
    float tick(double now);

    bool running() const { return running_; }
    bool paused() const { return paused_; }
    bool ticking() const { return running_ && !paused_; }
    float elapsed() const { return elapsed_; } // t of the last tick, s; 0 when idle
    bool overLimit() const;                    // the last tick reached the run's 17 s

private:
    double startTime_ = 0;  // the start, moved on by each pause's length
    double pauseStart_ = 0;
    float elapsed_ = 0;
    bool running_ = false;
    bool paused_ = false;
};

} // namespace swing
