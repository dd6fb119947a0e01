/*
 * Draws uniform doubles from a 64-bit Mersenne Twister. pickIndex scales them to a 1-based index,
 * and the seed float's bits become the engine's seed.
 */
#include "core/RandomSource.h"

#include <bit>
#include <chrono>
#include <ctime>

void RandomSource::seed(float seed)
{
    // The float's bit pattern seeds the engine, so seeds that differ only in the fraction still
    // give different seeds.
    engine_.seed(std::bit_cast<uint32_t>(seed));
}

double RandomSource::next()
{
    return std::uniform_real_distribution<double>(0.0, 1.0)(engine_);
}

int32_t RandomSource::pickIndex(int32_t count)
{
    // e.g. next() 0.42 with count 10 gives 4 + 1 = 5.
    auto pick = static_cast<int32_t>(next() * count) + 1;
    return pick > count ? count : pick; // guards a Next() that rounds up to 1.0
}

float secondsSinceMidnight()
{
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t t = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    // The fraction of a second that time_t drops.
    const double fraction = duration<double>(now - system_clock::from_time_t(t)).count();
    return static_cast<float>(local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec + fraction);
}
