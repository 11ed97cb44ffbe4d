#pragma once
// One entry of a downloaded online scoreboard; the list order is the rank.
#include <string>

#include "foundation/object.hpp"

struct THiScore : TObject {
    int score = 0;
    std::string initials;
    int position = 0;  // not set by the download
    int timeLeftSecs = 0;
};
