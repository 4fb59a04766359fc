#pragma once

// Latencies measured between two threads: a moment one of them takes and
// the other reads, and what a run of latencies comes to.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <optional>
#include <thread>
#include <vector>

#include "benchworld.h"

namespace bingo::bench {

inline double toUs(BenchClock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

struct Figures {
    double median = 0;
    double p99 = 0;
};

// The median of `values` and their 99th percentile by nearest rank; zeros when empty.
inline Figures figuresOf(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    if (n == 0)
        return {};
    const double median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    const auto rank = static_cast<std::size_t>(std::ceil(0.99 * static_cast<double>(n)));
    return {median, values[std::max<std::size_t>(rank, 1) - 1]};
}

// A moment one thread takes and another reads once it is there.
class Moment {
public:
    void clear() { ns_.store(0); }
    void set(BenchClock::time_point t) { ns_.store(t.time_since_epoch().count()); }
    // The moment, once taken; nothing when `limit` passes first.
    std::optional<BenchClock::time_point> wait(BenchClock::duration limit) const
    {
        const auto deadline = BenchClock::now() + limit;
        for (;;) {
            if (const auto ns = ns_.load(); ns != 0)
                return BenchClock::time_point(BenchClock::duration(ns));
            if (BenchClock::now() > deadline)
                return std::nullopt;
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
    }

private:
    std::atomic<BenchClock::rep> ns_{0};
};

} // namespace bingo::bench
