/*
 * Concatenates the salt and the signed fields in one fixed order and hashes the result. Changing
 * that order changes every checksum.
 */
#include "arcade/scoreboard/score_checksum.hpp"

#include "foundation/md5.hpp"

std::string ScoreChecksum(const std::string& salt, const THash& fields) {
    return MD5Hex(salt + fields.Get("score") + fields.Get("initials") + fields.Get("scoreboardID") +
                  fields.Get("arcadeID") + kScoreVersionNum + kScoreVersionVendor + fields.Get("versionAudience") +
                  fields.Get("date") + fields.Get("detail"));
}
