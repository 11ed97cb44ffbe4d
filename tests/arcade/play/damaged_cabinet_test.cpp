// A cabinet whose minigame folder is missing its game.vid or holds a damaged one, or whose game.vid
// names a picture or a sound that is not there: entering it ends on the error screen with what is
// wrong, never in a crash, a hang or a game that runs on without its data.
#include <filesystem>
#include <fstream>

#include "floor_fixture.hpp"
#include "foundation/error_report.hpp"

namespace fs = std::filesystem;

namespace {

struct TDamage {
    const char* what;
    void (*harm)(const fs::path& folder);
    const char* message;  // the error screen's
};

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void WriteText(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

void Replace(const fs::path& vid, const std::string& from, const std::string& to) {
    std::string text = ReadText(vid);
    text.replace(text.find(from), from.size(), to);
    WriteText(vid, text);
}

constexpr const char* kNoDisplayType =
    "No value found for  level=1 context=LEVEL-0, field=DISPLAY_TYPE (slot 0), in game/arcades/minigames/broken/"
    "game.vid: expected this required key in the section, at this level or one below";

const TDamage kDamages[] = {
    {"no game.vid", [](const fs::path& f) { fs::remove(f / "game.vid"); }, "Could not open file game/arcades/minigames/broken/game.vid: No such file or directory"},
    {"empty game.vid", [](const fs::path& f) { WriteText(f / "game.vid", ""); }, kNoDisplayType},
    {"game.vid cut off before its backgrounds", [](const fs::path& f) {
         const std::string text = ReadText(f / "game.vid");
         WriteText(f / "game.vid", text.substr(0, text.find("[BACKGROUND")));
     }, "No [BACKGROUND-0] section at level 1 or below, in game/arcades/minigames/broken/game.vid: expected a "
        "[BACKGROUND-0] section at level 1 (a file cut short lacks its last sections)"},
    {"junk bytes", [](const fs::path& f) {
         std::string junk;
         for (int i = 0; i < 4096; ++i) junk += char((i * 7919 + 13) % 256);
         WriteText(f / "game.vid", junk);
     }, "game/arcades/minigames/broken/game.vid is not UTF-8 text: line 2 holds a 0 byte"},
    {"missing picture", [](const fs::path& f) { Replace(f / "game.vid", "IMAGE hog", "IMAGE nohog"); }, "Can't find image game/arcades/minigames/broken/nohog.png level=1 context=PLAYER-0, field=IMAGE (slot 0), line "},
    {"missing sound", [](const fs::path& f) { Replace(f / "game.vid", "SOUND(bark)", "SOUND(nobark)"); }, "Can't find minigame sound 'nobark' level=1 context=ACTOR-1, field=PLAYER_COLLISION_EFFECT (slot 3), line "},
};

}  // namespace

TEST_F(FloorTest, DamagedCabinetEndsOnTheErrorScreen) {
    for (const TDamage& damage : kDamages) {
        SCOPED_TRACE(damage.what);
        const fs::path folder = "game/arcades/minigames/broken";
        fs::remove_all(folder);
        fs::create_directories(folder.parent_path());
        fs::copy(BuildPath("game/arcades/minigames/hogger"), folder);
        damage.harm(folder);
        game = std::make_shared<TGame1>();
        game->selected = LoadedCabinet("broken", 300);
        game->numTokens = 3;
        const std::string message = FatalMessageOf([&] {
            game->StartMinigame();
            game->EnterMinigame(0, 0);
            for (int i = 0; i < 30; ++i) {
                NextFrame();
                game->LoopMinigame();
            }
        });
        // A message ending in "line " stands for one that goes on with the line of the data set's file.
        const std::string expected = damage.message;
        if (expected.ends_with("line ")) {
            EXPECT_TRUE(message.starts_with(expected)) << message;
            EXPECT_TRUE(message.ends_with(" of game/arcades/minigames/broken/game.vid")) << message;
        } else {
            EXPECT_EQ(message, expected);
        }
        // Where the message does not name the folder, the report behind the screen does.
        EXPECT_NE(ReadText(kSupportSnapshotPath).find("Load minigame broken"), std::string::npos);
    }
}
