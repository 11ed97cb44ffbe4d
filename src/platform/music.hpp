#pragma once
// The music system: it owns the one streamed music channel. Start-up creates it with a channel count
// at the very end, and shutdown closes it.

class TMusicSystem {
public:
    // Readies the system for up to `channels` streams. Returns false when it is already initialised.
    bool Init(int channels);
    // Stops and frees every stream; the system can be initialised again.
    void Close();
    bool IsOpen() const { return open; }
    int Channels() const { return channels; }

private:
    bool open = false;
    int channels = 0;
};
