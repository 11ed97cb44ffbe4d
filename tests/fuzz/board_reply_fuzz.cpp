// A downloaded score list read into the board's entries.
#include "arcade/scoreboard/board_reply.hpp"
#include "fuzz_support.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TList<THiScore> scores;
    ReadBoardReply(LinesOf(data, size), scores);
    return 0;
}
