#pragma once
// The music system: it owns the one streamed music channel, an Ogg Vorbis file decoded as it plays
// and mixed beside the sound channels. Start-up creates it with a channel count at the very end,
// and shutdown closes it.
#include <memory>
#include <string>

class TMusicStream;
using TMusicStreamPtr = std::shared_ptr<TMusicStream>;

class TMusicSystem {
public:
    // Readies the system for up to `channels` streams. Returns false when it is already initialised.
    bool Init(int channels);
    // Stops and frees every stream; the system can be initialised again.
    void Close();
    bool IsOpen() const { return open; }
    int Channels() const { return channels; }

    // A stream of the Ogg Vorbis file; null when it is missing or cannot be decoded.
    TMusicStreamPtr CreateStream(const std::string& path);
    // Plays the stream once from its start on the music channel, in place of what played there.
    void Play(const TMusicStreamPtr& stream);
    // True from Play until the track ends or is stopped, also while paused.
    bool IsPlaying() const;
    bool IsPaused() const;
    void SetPaused(bool paused);
    void Stop();
    // Linear, clamped to 0..1; kept for later tracks.
    void SetVolume(float volume);
    float Volume() const;
    // True when the last track played ran to its end (a stop does not count).
    bool Ended() const;

private:
    bool open = false;
    int channels = 0;
    TMusicStreamPtr current;
    float volume = 1;
};
