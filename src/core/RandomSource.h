#pragma once
#include <cstdint>
#include <random>

// The program's one random source, seeded once at start. Values are uniform in [0, 1).
class RandomSource
{
  public:
    virtual ~RandomSource() = default;
    virtual void seed(float seed);
    virtual double next();
    // A whole number uniform in 1..count (count > 0).
    int32_t pickIndex(int32_t count);

  private:
    std::mt19937_64 engine_;
};

// Seconds since local midnight, with the fraction, as the start-up seed.
float secondsSinceMidnight();
