// Random choices for generated test and benchmark input. Draws use the
// generator's raw output only, never the standard library's distributions,
// so that a seed gives the same input on every machine and a failing case
// comes back the same. Header only: the benchmarks include it too.
#pragma once

#include <cstddef>
#include <cstdint>
#include <random>

namespace testsupport {

class Draw {
public:
    explicit Draw(uint32_t seed) : m_engine(seed) {}
    // A number from lo to hi.
    int Range(int lo, int hi) { return lo + static_cast<int>(m_engine() % static_cast<uint32_t>(hi - lo + 1)); }
    bool Percent(int p) { return Range(1, 100) <= p; }
    template <typename T, size_t N>
    const T& Pick(const T (&items)[N]) { return items[m_engine() % N]; }
    std::mt19937& Engine() { return m_engine; }

private:
    std::mt19937 m_engine;
};

} // namespace testsupport
