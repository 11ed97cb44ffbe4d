#pragma once
// One glowing fragment of the exploding virus, and the five colours its fragments and the garbage
// letters of its death share.
#include "foundation/object.hpp"

// Sets the drawing colour of index 0 blue, 1 purple, 2 red, 3 green, 4 yellow (others: white).
void SetVirusColor(int index);

struct TVirusFrag : TObject {
    float x = 0, y = 0;
    float speed = 0;  // pixels per frame
    float angle = 0;  // heading in degrees: 0 up, 90 right
    float scale = 0;  // drawn 8 x scale pixels square
    int color = 0;
    float rot = 0;       // current rotation in degrees
    float rotSpeed = 0;  // degrees added per drawn frame

    int Update();
    int Render(int ignored);
};
