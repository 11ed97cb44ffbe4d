#pragma once
// Reading a downloaded board and naming a board in a page address.
#include <string>
#include <vector>

#include "arcade/scoreboard/hiscore.hpp"
#include "foundation/list.hpp"

// The entries of the "<score>INITIALS,SCORE,SECONDS</score>" lines, in order, in place of the
// list's old ones. Other lines are ignored, and so are score lines of fewer than three pieces; extra
// pieces are ignored, numbers beyond the 32-bit range give its nearest end, and initials are cut to
// what the board could ever show.
void ReadBoardReply(const std::vector<std::string>& lines, TList<THiScore>& scores);
// The text as one path segment of an address: letters, digits and "-._~" stay, every other byte
// becomes %XX, "/" included.
std::string PercentEncodeSegment(const std::string& text);
// The text without leading and trailing blanks.
std::string TrimBlanks(const std::string& text);
