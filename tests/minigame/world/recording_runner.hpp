#pragma once
// A runner that only records the effect lists its world hands up.
#include <vector>

#include "minigame/runner/minigame.hpp"

struct RecordingRunner : TMiniGame {
    std::vector<TEffectListPtr> handed;
    int HandleEffects(const TEffectListPtr& list) override {
        handed.push_back(list);
        return 0;
    }
};
