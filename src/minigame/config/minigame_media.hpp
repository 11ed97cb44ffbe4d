#pragma once
// The pictures and sounds of one minigame folder: loading pictures with their frame-cutting rules,
// finding sounds in the folder or the shared common folder, and the caches that load each name once
// per visit to the cabinet.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/object.hpp"
#include "minigame/config/spawn_deck.hpp"
#include "platform/image.hpp"
#include "platform/sound.hpp"

// Sounds every minigame may name, looked for after the minigame's own folder.
constexpr const char* kCommonMinigameDir = "game/arcades/common/";
// Background pictures ("bkg" in the path) are cut into frames of the play screen at one third.
constexpr int kBackgroundFrameW = 180;
constexpr int kBackgroundFrameH = 140;

using TImageList = std::vector<TImagePtr>;
using TImageListPtr = std::shared_ptr<TImageList>;

// The media side of a minigame's configuration: its folder and its four caches.
struct TMinigameMedia : TObject {
    std::string dir;  // "game/arcades/minigames/<id>"
    std::map<std::string, TImagePtr> mImage;       // name to image, for single images
    std::map<std::string, TImageListPtr> mImages;  // name to the images of its series
    std::map<std::string, TSoundPtr> sound;        // name to sound
    std::map<TSoundPtr, std::string> soundVolume;  // sound to its volume factor as float text
    // A spawn map's places, under the map's name and ranges, for every level that names the same.
    std::map<std::string, TSpawnDeckPtr> spawnMapDecks;

    // dir + "/" + name + ".png", loaded once, handle centred; fatal "Can't find image " + path when missing.
    TImagePtr Image(const std::string& name);
    // The series that starts with the name: name-1 continues with name-2 ... name-16 while they exist.
    // The same list object for every request of the name.
    TImageListPtr ImageSeries(const std::string& name);
    // The first existing file of: dir/name, common/name, dir/name.wav, dir/name.ogg, common/name.wav,
    // common/name.ogg; fatal "Can't find minigame sound '" + name + "'" when there is none.
    std::string FindSoundFile(const std::string& name);
    // The sound of the name, loaded once whatever the flags of later requests (SND_LOOP loops it);
    // fatal "Can't load minigame sound 'name' from <file> (why)" for a file that is no sound.
    TSoundPtr StoreSound(const std::string& name, int flags);
    // The volume factor of a sound loaded here: 0.15 for names starting with "l", else 1.0.
    float SoundVolume(const TSoundPtr& loaded) const;
    // Empties the image caches and the spawn maps' decks; the sounds stay for the rest of the run of
    // the minigame.
    void ClearImageCaches();
};

// A minigame picture cut into its frames: a strip of square frames when the width is a multiple of
// the height, else one frame; 180x140 frames for background strips. Every frame is drawn once so its
// texture exists before play. Fatal for a picture that cannot be loaded ("Can't load image <path>
// (why)") or has an odd side.
TImagePtr LoadMinigameImage(const std::string& path);
// True for a path that is a link leading round to itself, directly or through other links: a
// reader's "does not exist" or "Too many levels of symbolic links" says it better as "the link loops".
bool LinkLoops(const std::string& path);
// Fatal "Can't load image <path> (why), the cabinet's <role> picture" for a picture of the folder
// that is there but does not load; an absent one is left to whoever needs it.
void CheckPictureIfPresent(const std::string& path, const std::string& role);
// A one-frame image of the size, every pixel the 0xAARRGGBB colour; null for a side below 1.
TImagePtr CreateRectImage(int width, int height, uint32_t argb);
