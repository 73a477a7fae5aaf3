// The portable program runs on glibc 2.28. A build against a newer glibc binds
// log and pow to their faster 2.29 versions and std::condition_variable's timed
// waits to pthread_cond_clockwait (2.30); the link (-Wl,--wrap=...) sends those
// calls here instead, to the versions every glibc since 2.2.5 has.
#include <cerrno>
#include <ctime>
#include <pthread.h>

extern "C" {

double telvaro_old_log(double) noexcept;
double telvaro_old_pow(double, double) noexcept;
__asm__(".symver telvaro_old_log, log@GLIBC_2.2.5");
__asm__(".symver telvaro_old_pow, pow@GLIBC_2.2.5");

double __wrap_log(double x) noexcept { return telvaro_old_log(x); }
double __wrap_pow(double x, double y) noexcept { return telvaro_old_pow(x, y); }

// A wait until a time of CLOCK_MONOTONIC becomes a wait until the same moment
// of CLOCK_REALTIME, the one clock pthread_cond_timedwait reads by default.
int __wrap_pthread_cond_clockwait(pthread_cond_t* cond, pthread_mutex_t* mutex, clockid_t clock,
                                  const struct timespec* deadline) noexcept
{
    if (clock == CLOCK_REALTIME)
        return pthread_cond_timedwait(cond, mutex, deadline);
    if (clock != CLOCK_MONOTONIC)
        return EINVAL;
    timespec now_mono{}, now_real{};
    clock_gettime(CLOCK_MONOTONIC, &now_mono);
    clock_gettime(CLOCK_REALTIME, &now_real);
    long long left = (deadline->tv_sec - now_mono.tv_sec) * 1000000000LL + (deadline->tv_nsec - now_mono.tv_nsec);
    if (left < 0)
        left = 0;
    long long until = now_real.tv_sec * 1000000000LL + now_real.tv_nsec + left;
    timespec real_deadline{static_cast<time_t>(until / 1000000000LL), static_cast<long>(until % 1000000000LL)};
    return pthread_cond_timedwait(cond, mutex, &real_deadline);
}

} // extern "C"
