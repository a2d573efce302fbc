#include "session/RandomSource.h"

#include <chrono>

namespace tiku {

namespace {
uint64_t clockSeed()
{
    return static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count())
           ^ static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}
} // namespace

RandomSource::RandomSource() : engine_(clockSeed()) {}

void RandomSource::reseed()
{
    if (!fixed_)
        engine_.seed(clockSeed());
}

int RandomSource::below(int n)
{
    return std::uniform_int_distribution<int>(0, n - 1)(engine_);
}

} // namespace tiku
