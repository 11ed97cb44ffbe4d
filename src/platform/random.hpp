#pragma once
// The one random generator of the game. Seeded once at start-up; tests seed it to replay a run.

void SeedRandom(unsigned seed);
// A whole number from a to b, both included; the bounds may come in either order.
int RandInt(int a, int b);
// A number from the smaller to the larger bound, the larger one excluded.
double RandDouble(double a, double b);
