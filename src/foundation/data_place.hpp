#pragma once
// Where a data file is being read. A reader that hands work to helpers which know nothing of files
// (a picture loader, a sound finder, a maze builder) names its place for the time of the call; a
// fatal error raised meanwhile ends with that place, so the player learns which file and line.
#include <string>

class TDataPlace {
public:
    // The text is appended as it stands, so it starts with its own separator (", in x/game.vid").
    explicit TDataPlace(std::string place);
    ~TDataPlace();
    TDataPlace(const TDataPlace&) = delete;
    TDataPlace& operator=(const TDataPlace&) = delete;
};

// The message followed by the innermost place being read, or the message alone outside any.
std::string WithDataPlace(const std::string& message);
