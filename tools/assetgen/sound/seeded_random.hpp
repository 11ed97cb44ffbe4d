#pragma once
// Deterministic randomness for the sound recipes: PCG32 seeded from the FNV-1a hash of the output
// path, mapped to ranges with our own arithmetic so the bytes never depend on a library version.
#include <cstdint>
#include <string>

namespace synth {

inline uint64_t Fnv1a64(const std::string& text) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
    return h;
}

class TPcg32 {
public:
    explicit TPcg32(uint64_t seed) {
        Next();
        state += seed;
        Next();
    }
    uint32_t Next() {
        uint64_t old = state;
        state = old * 6364136223846793005ull + 1442695040888963407ull;
        uint32_t xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
        uint32_t rot = static_cast<uint32_t>(old >> 59u);
        return (xorshifted >> rot) | (xorshifted << ((32 - rot) & 31));
    }
    // A number from 0 (included) to 1 (excluded).
    double Unit() { return (Next() >> 8) * (1.0 / 16777216.0); }
    double Between(double lo, double hi) { return lo + (hi - lo) * Unit(); }
    // White noise from -1 to 1.
    double Bipolar() { return Unit() * 2.0 - 1.0; }

private:
    uint64_t state = 0;
};

}  // namespace synth
