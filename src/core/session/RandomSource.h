#pragma once
// The random draws of a mock paper, behind one seam so that a test can fix the seed.

#include <cstdint>
#include <random>

namespace tiku {

class RandomSource {
public:
    // Seeds from the clock, as every new paper does; a fixed seed makes the draws repeatable.
    RandomSource();
    explicit RandomSource(uint64_t fixedSeed) : fixed_(true), engine_(fixedSeed) {}

    // A fresh seed for the next paper; with a fixed seed the sequence simply goes on.
    void reseed();
    // Uniform in 0 … n − 1; n must be above 0.
    int below(int n);

private:
    bool fixed_ = false;
    std::mt19937_64 engine_;
};

} // namespace tiku
