#pragma once
// A player who wants their score on the board: YES to the submission, fire for each initial, then NO
// to a retry question. It tells the steps apart by the game's latest trace names.
#include <string>

#include "foundation/trace.hpp"
#include "platform/display.hpp"
#include "platform/input.hpp"

enum class TSubmissionPhase { Question, Initials, Network };

inline TSubmissionPhase CurrentSubmissionPhase() {
    for (auto it = traceList.rbegin(); it != traceList.rend(); ++it) {
        if (*it == "NetAddScore" || it->starts_with("NetGetScores")) return TSubmissionPhase::Network;
        if (*it == "enter initials") return TSubmissionPhase::Initials;
    }
    return TSubmissionPhase::Question;
}

// Answers through the input pump, once per presented frame, until the hook is cleared.
inline void PlayAlongWithTheSubmission() {
    SetPumpHook([last = -1L]() mutable {
        const long frame = GfxPresentCount();
        if (frame == last) return;
        last = frame;
        switch (CurrentSubmissionPhase()) {
            case TSubmissionPhase::Question: InjectKeyPress('Y'); break;
            case TSubmissionPhase::Initials:
                if (frame % 10 == 0) InjectKeyPress(vk::SPACE);
                break;
            case TSubmissionPhase::Network: InjectKeyPress('N'); break;
        }
    });
}
