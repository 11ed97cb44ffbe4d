#pragma once
// The signature of a submitted score, shared by the game and the scoreboard server: both compute it
// from the same fields with the same salt.
#include <string>

#include "foundation/record.hpp"

// The game's version words sent with every score and signed with it.
constexpr const char* kScoreVersionNum = "1.20";
constexpr const char* kScoreVersionVendor = "RZ";

// MD5 (lower-case hex) of salt, score, initials, board, arcade, version, vendor, build word
// (versionAudience), date and detail, with nothing between them; date and detail as raw text.
std::string ScoreChecksum(const std::string& salt, const THash& fields);
