#pragma once
// The generator's only source of randomness: PCG32 with a fixed seed, mapped to ranges with integer
// arithmetic, so every run and machine draws the same numbers.
#include <cstdint>

class TArtRandom {
public:
    explicit TArtRandom(uint64_t seed) : state(seed * 6364136223846793005ULL + 1442695040888963407ULL) { Next(); }
    uint32_t Next() {
        uint64_t old = state;
        state = old * 6364136223846793005ULL + 1442695040888963407ULL;
        uint32_t xorshifted = uint32_t(((old >> 18u) ^ old) >> 27u);
        uint32_t rot = uint32_t(old >> 59u);
        return (xorshifted >> rot) | (xorshifted << ((32 - rot) & 31));
    }
    // An integer in lo..hi inclusive.
    int Range(int lo, int hi) { return lo + int(Next() % uint32_t(hi - lo + 1)); }

private:
    uint64_t state;
};
