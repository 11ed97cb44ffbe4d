#pragma once
// The fingerprint of a minigame folder that travels with its scores: the MD5 of the program's
// checksum salt, the folder's game.vid lines and the bytes of its pictures, cut to eight digits.
#include <string>

// Eight lower-case hexadecimal digits for game/arcades/minigames/<id>. The treasure, marquee and
// screen pictures do not count, nor does any entry that is not a regular file. A picture that cannot
// be read is the error "Error reading from stream: " with its path and why.
std::string ComputeMinigameChecksum(const std::string& id);
// The check of the folder (game/arcades/minigames/<id>) made when the minigame loads: a picture that
// counts but could not be read is that same error now, not after a level is won.
void CheckChecksumPictures(const std::string& dir);
