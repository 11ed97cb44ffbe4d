/*
 * Wraps one shared Mersenne Twister with inclusive integer and half-open real ranges.
 */
#include "platform/random.hpp"

#include <algorithm>
#include <random>

namespace {
std::mt19937& Generator() {
    // Fixed initial seed: runs without SeedRandom repeat the same sequence.
    static std::mt19937 gen(12345u);
    return gen;
}
}  // namespace

void SeedRandom(unsigned seed) { Generator().seed(seed); }

int RandInt(int a, int b) {
    if (a > b) std::swap(a, b);
    return std::uniform_int_distribution<int>(a, b)(Generator());
}

double RandDouble(double a, double b) {
    if (a > b) std::swap(a, b);
    if (a == b) return a;
    double v = std::uniform_real_distribution<double>(a, b)(Generator());
    return v < b ? v : a;  // the distribution may round up to b
}
