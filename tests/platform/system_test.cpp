#include "platform/system.hpp"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/embedded.hpp"
#include "platform/file_system.hpp"
#include "platform/image_codec.hpp"
#include "platform/input.hpp"
#include "test_support.hpp"

#include <SDL.h>

namespace {

// A start after saves were killed mid-write: only the temporary files those saves left go.
TEST(DataFoldersTest, StartRemovesWhatKilledSavesLeftAndNothingElse) {
    TScopedWorkDir work;
    namespace fs = std::filesystem;
    const std::string profiles = "data/profiles/default/";
    fs::create_directories(profiles);
    fs::create_directories("elsewhere");
    auto write = [](const std::string& path) { std::ofstream(path) << "keep"; };
    // One left by a real replacement, named as a save names it.
    std::string killed = profiles + "options.dat.tmp-XXXXXX";
    close(mkstemp(killed.data()));
    const std::vector<std::string> stale = {killed, profiles + "score.dat.tmp-Ab3dE9", "data/logs/startup.txt.tmp-000000"};
    fs::create_directories("data/logs");
    for (const auto& path : stale) write(path);
    const std::vector<std::string> kept = {profiles + "options.dat",          profiles + "notes.tmp-abc",
                                           profiles + "vrs.dat.tmp-ab3d_9",   profiles + ".tmp-abcdef",
                                           profiles + "x.tmp-abcdefg",        profiles + "x.tmp-abcdef.bak",
                                           "elsewhere/state.dat.tmp-Linked"};
    for (const auto& path : kept) write(path);
    fs::create_symlink(fs::absolute("elsewhere/state.dat.tmp-Linked"), profiles + "state.dat.tmp-LINK01");
    fs::create_directory(profiles + "vrs.dat.tmp-DIR001");
    // A screenshots folder that is a link to another folder is not entered.
    fs::create_symlink(fs::absolute("elsewhere"), "data/screenshots");
    write("elsewhere/shot.png.tmp-123456");

    CreateDataFolders();
    for (const auto& path : stale) EXPECT_FALSE(fs::exists(fs::symlink_status(path))) << path;
    for (const auto& path : kept) EXPECT_TRUE(fs::exists(path)) << path;
    EXPECT_TRUE(fs::is_symlink(profiles + "state.dat.tmp-LINK01"));
    EXPECT_TRUE(fs::is_directory(profiles + "vrs.dat.tmp-DIR001"));
    EXPECT_TRUE(fs::exists("elsewhere/shot.png.tmp-123456"));
}

// A quit request during a long read or write of the start-up cancels it through the hook: the work
// fails with ECANCELED, a replaced file stays whole, and the program ends from the loader, not here.
TEST(DataFoldersTest, ALongReadOrWriteTheHookCancelsFailsAndLeavesTheFileWhole) {
    TScopedWorkDir work;
    const std::string big(3 << 20, 'x');
    std::ofstream("kept.dat") << "old";
    std::ofstream("big.dat") << big;
    int asked = 0;
    SetLongFileWorkHook([&asked] { return ++asked > 0; });
    EXPECT_FALSE(ReplaceFile("kept.dat", big));
    EXPECT_EQ(errno, ECANCELED);
    std::string bytes, why;
    EXPECT_FALSE(ReadWholeFile("big.dat", bytes, why));
    SetLongFileWorkHook(nullptr);
    EXPECT_EQ(why, "Operation canceled");
    EXPECT_EQ(asked, 2) << "each stops at the first question";
    ASSERT_TRUE(ReadWholeFile("kept.dat", bytes));
    EXPECT_EQ(bytes, "old");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), std::filesystem::directory_iterator()), 2)
        << "no temporary file is left";
}

// A profile folder that a link takes out of data/ holds someone else's files: the start's sweep of
// what killed saves left does not enter it.
TEST(DataFoldersTest, TheSweepEntersNoFolderALinkTakesOutOfTheDataFolder) {
    TScopedWorkDir work;
    namespace fs = std::filesystem;
    fs::create_directories("elsewhere/profiles/default");
    fs::create_directories("data");
    fs::create_symlink(fs::absolute("elsewhere/profiles"), "data/profiles");
    const std::string theirs = "elsewhere/profiles/default/notes.txt.tmp-Ab3dE9";
    std::ofstream(theirs) << "someone's";
    CreateDataFolders();
    EXPECT_TRUE(fs::exists(theirs));
}

// A save goes where a link leads only while that is inside the data folder: a player's own linked
// profile file keeps its link, but a copied profile's link to any other file (here a stand-in for a
// system file) is replaced by the saved file, by every kind of save, and the other file stays as it is.
TEST(DataFoldersTest, ASaveFollowsALinkOnlyInsideTheDataFolder) {
    TScopedWorkDir work;
    namespace fs = std::filesystem;
    const std::string profiles = "data/profiles/default/";
    const std::string outside = fs::absolute("etc/passwd");
    auto read = [](const std::string& path) {
        std::string bytes;
        EXPECT_TRUE(ReadWholeFile(path, bytes)) << path;
        return bytes;
    };
    auto save = [&](const std::string& how, const std::string& name, const std::string& bytes) {
        if (how == "one file") return ReplaceFile(profiles + name, bytes);
        std::string failed;
        if (how == "together") return ReplaceFilesTogether(profiles, {{name, bytes}}, failed);
        // A clean slate killed past its journal, completed at the next start.
        const std::string journal = name + " " + std::to_string(bytes.size()) + "\n" + bytes;
        return ReplaceFile(profiles + "together.journal", journal) && CreateDataFolders() == TJournalOutcome::Completed;
    };
    for (const std::string how : {"one file", "together", "from a journal"}) {
        SCOPED_TRACE(how);
        fs::remove_all("data");
        fs::remove_all("etc");
        fs::create_directories(profiles);
        fs::create_directories("data/elsewhere");
        fs::create_directories("etc");
        std::ofstream("etc/passwd") << "root:x:0:0";
        std::ofstream("data/elsewhere/options.dat") << "old";
        fs::create_symlink(outside, profiles + "state.dat");               // leads out of data/
        fs::create_symlink("../../elsewhere/options.dat", profiles + "options.dat");  // stays inside
        fs::create_symlink("../../elsewhere/out", profiles + "score.dat");  // inside, then out
        fs::create_symlink(outside, "data/elsewhere/out");
        fs::create_symlink(fs::absolute("etc/gone"), profiles + "vrs.dat");  // leads nowhere

        ASSERT_TRUE(save(how, "state.dat", "IS_FIRST_BONUS 0"));
        ASSERT_TRUE(save(how, "score.dat", "FORCE_UNLOCK 1"));
        ASSERT_TRUE(save(how, "options.dat", "new"));
        ASSERT_TRUE(save(how, "vrs.dat", ""));
        EXPECT_EQ(read("etc/passwd"), "root:x:0:0");
        for (const char* replaced : {"state.dat", "score.dat", "vrs.dat"})
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(profiles + replaced))) << replaced;
        EXPECT_EQ(read(profiles + "state.dat"), "IS_FIRST_BONUS 0");
        EXPECT_EQ(read(profiles + "score.dat"), "FORCE_UNLOCK 1");
        EXPECT_TRUE(fs::is_symlink(profiles + "options.dat"));
        EXPECT_EQ(read("data/elsewhere/options.dat"), "new");
        EXPECT_EQ(std::distance(fs::directory_iterator("etc"), fs::directory_iterator()), 1) << "nothing was made there";
        EXPECT_FALSE(fs::exists(profiles + "together.journal"));
    }
}

// A save keeps the permissions of the file it replaces, never its set-id or sticky bits, and one that
// replaces a link leading out of the data folder takes nothing from the link's target.
TEST(DataFoldersTest, ASavedFileTakesNoSetIdBitsAndNoModeFromALinksTarget) {
    TScopedWorkDir work;
    namespace fs = std::filesystem;
    const std::string profiles = "data/profiles/default/";
    fs::create_directories(profiles);
    fs::create_directories("elsewhere");
    const mode_t oldMask = umask(022);
    const struct {
        const char* what;
        bool linkedOut;
        mode_t before, after;
    } cases[] = {{"a set-uid file", false, 04755, 0755},
                 {"a sticky private file", false, 01600, 0600},
                 {"a link to a set-uid file", true, 04755, 0644},
                 {"a link to a world-writable file", true, 0666, 0644}};
    for (const auto& k : cases) {
        const std::string file = profiles + "options.dat", target = fs::absolute("elsewhere/target");
        fs::remove(file);
        std::ofstream(k.linkedOut ? target : file) << "old";
        chmod((k.linkedOut ? target : file).c_str(), k.before);
        if (k.linkedOut) fs::create_symlink(target, file);
        ASSERT_TRUE(ReplaceFile(file, "new")) << k.what;
        struct stat st{};
        ASSERT_EQ(lstat(file.c_str(), &st), 0) << k.what;
        EXPECT_TRUE(S_ISREG(st.st_mode)) << k.what;
        EXPECT_EQ(st.st_mode & 07777, k.after) << k.what;
    }
    umask(oldMask);
}

// A journal that does not read whole, or names a file outside its folder or one no clean slate writes,
// changes nothing and goes.
TEST(DataFoldersTest, ADamagedJournalChangesNoFileAndIsRemoved) {
    TScopedWorkDir work;
    namespace fs = std::filesystem;
    const std::string profiles = "data/profiles/default/";
    const char* damaged[] = {
        "options.dat 9\nshort",               // cut short
        "options.dat\nnew",                   // no size
        "options.dat 3x\nnew",                // a size that is not a number
        "options.dat 3\nnewstate.dat 3",      // the second file's bytes missing
        "options.dat 3\nnew../escaped.dat 3\nnew",  // a path out of the folder, after a good file
        "options.dat 3\nnewevil.sh 3\nnew",         // a file no clean slate writes
        "together.journal 3\nnew",                 // the journal itself
    };
    for (const char* journal : damaged) {
        fs::remove_all("data");
        fs::create_directories(profiles);
        std::ofstream(profiles + "options.dat") << "old";
        std::ofstream(profiles + "together.journal", std::ios::binary) << journal;
        CreateDataFolders();
        std::string options;
        ReadWholeFile(profiles + "options.dat", options);
        EXPECT_EQ(options, "old") << journal;
        EXPECT_FALSE(fs::exists(profiles + "together.journal")) << journal;
        EXPECT_FALSE(fs::exists("data/profiles/escaped.dat")) << journal;
        EXPECT_FALSE(fs::exists(profiles + "evil.sh")) << journal;
    }
}

// The clean slate's journal as a kill leaves it: the new options and state, the old files beside it.
class InterruptedJournalTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(kProfiles);
        Write("options.dat", "old options");
        Write("state.dat", "old state");
        Write("together.journal", "options.dat 11\nnew optionsstate.dat 9\nnew state");
    }
    static void Write(const std::string& name, const std::string& bytes) {
        std::ofstream(kProfiles + name, std::ios::binary) << bytes;
    }
    static std::string Read(const std::string& name) {
        std::string bytes;
        ReadWholeFile(kProfiles + name, bytes);
        return bytes;
    }
    static bool JournalLeft() { return std::filesystem::exists(kProfiles + "together.journal"); }
    // Runs the start's first step in a child, after `before`, and answers what it said on the standard
    // error stream (through a pipe, which no file-size limit or file permission touches).
    static std::string StartInAChild(const std::function<void()>& before) {
        int said[2];
        EXPECT_EQ(pipe(said), 0);
        std::fflush(stderr);
        const pid_t child = fork();
        if (child == 0) {
            close(said[0]);
            if (dup2(said[1], 2) < 0) _exit(3);
            before();
            _exit(CreateDataFolders() == TJournalOutcome::Pending ? 0 : 1);
        }
        close(said[1]);
        const std::string text = ReadToEndAndClose(said[0]);
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "not the start expected: " << status;
        return text;
    }
    static inline const std::string kProfiles = "data/profiles/default/";
    TScopedWorkDir work;
};

// A disk that fills while the journal is completed: the journal stays, every file is old or new, and
// the next start completes the change.
TEST_F(InterruptedJournalTest, AJournalStaysUntilEveryFileItNamesIsWritten) {
    const std::string said = StartInAChild([] {
        signal(SIGXFSZ, SIG_IGN);
        rlimit full{4, 4};
        setrlimit(RLIMIT_FSIZE, &full);
    });
    EXPECT_NE(said.find("could not be written to complete"), std::string::npos) << said;
    EXPECT_NE(said.find("together.journal could not be trimmed (File too large): it stays whole."), std::string::npos)
        << said;
    EXPECT_TRUE(JournalLeft());
    EXPECT_EQ(Read("options.dat"), "old options");
    EXPECT_EQ(Read("state.dat"), "old state");
    EXPECT_EQ(CreateDataFolders(), TJournalOutcome::Completed);
    EXPECT_EQ(Read("options.dat"), "new options");
    EXPECT_EQ(Read("state.dat"), "new state");
    EXPECT_FALSE(JournalLeft());
}

// A file that cannot be replaced (a folder in its place) keeps only itself in the journal: the files
// already written are not written again by a later start, which would undo the saves made between.
TEST_F(InterruptedJournalTest, OnlyTheFilesNotWrittenStayInTheJournal) {
    std::filesystem::remove(kProfiles + "options.dat");
    std::filesystem::create_directories(kProfiles + "options.dat/kept");
    testing::internal::CaptureStderr();
    EXPECT_EQ(CreateDataFolders(), TJournalOutcome::Pending);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find(kProfiles + "options.dat could not be written"), std::string::npos) << said;
    EXPECT_EQ(Read("state.dat"), "new state");
    EXPECT_EQ(Read("together.journal"), "options.dat 11\nnew options");
    Write("state.dat", "saved later");
    std::filesystem::remove_all(kProfiles + "options.dat");
    EXPECT_EQ(CreateDataFolders(), TJournalOutcome::Completed);
    EXPECT_EQ(Read("options.dat"), "new options");
    EXPECT_EQ(Read("state.dat"), "saved later");
    EXPECT_FALSE(JournalLeft());
}

// A journal the game may not read is not damaged: it stays, and so do the files, until it can be read.
// Tests run as root, who reads any file, so the start runs as an unprivileged user.
TEST_F(InterruptedJournalTest, AJournalThatCannotBeReadIsKeptAndSaidSo) {
    chmod((kProfiles + "together.journal").c_str(), 0);
    const bool root = geteuid() == 0;
    if (root) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(work.Path()))
            ASSERT_EQ(lchown(entry.path().c_str(), 65534, 65534), 0);
        ASSERT_EQ(chown(work.Path().c_str(), 65534, 65534), 0);
    }
    const std::string said = StartInAChild([root] {
        if (root && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(4);
    });
    EXPECT_NE(said.find("together.journal could not be read (Permission denied): it is kept"), std::string::npos) << said;
    ASSERT_TRUE(JournalLeft());
    chmod((kProfiles + "together.journal").c_str(), 0600);
    EXPECT_EQ(Read("options.dat"), "old options");
    EXPECT_EQ(CreateDataFolders(), TJournalOutcome::Completed);
    EXPECT_EQ(Read("options.dat"), "new options");
}

TEST(BrowserTargetTest, WebAddressesPassAndLocalFilesBecomeFileUris) {
    TScopedWorkDir work;
    std::ofstream("manual page.htm") << "<p>";
    EXPECT_EQ(BrowserTarget("http://example.invalid/a?b=1"), "http://example.invalid/a?b=1");
    EXPECT_EQ(BrowserTarget("https://example.invalid/"), "https://example.invalid/");
    EXPECT_EQ(BrowserTarget("manual page.htm"), "file://" + work.Path() + "/manual%20page.htm");
    for (const char* refused : {"", "missing.htm", "-display :1", "javascript:alert(1)", "."})
        EXPECT_EQ(BrowserTarget(refused), "") << refused;
}

TEST(BrowserTargetTest, OpenerGetsAnArgumentListNeverAShellLine) {
    std::vector<std::string> seen;
    SetUrlOpenerForTests([&](const std::vector<std::string>& args) {
        seen = args;
        return true;
    });
    EXPECT_TRUE(SysOpenUrl("http://example.invalid/board/a;rm -rf"));
    EXPECT_EQ(seen, (std::vector<std::string>{"xdg-open", "http://example.invalid/board/a;rm -rf"}));
    EXPECT_FALSE(SysOpenUrl("no-such-file.htm"));
    SetUrlOpenerForTests(nullptr);
}

TEST(EmbeddedFileTest, NamesOpenWithThePrefixAndAreRegisteredOnce) {
    static const unsigned char first[] = {1, 2, 3}, second[] = {9};
    EXPECT_TRUE(RegisterEmbeddedFile("test/one.ogg", first, sizeof first));
    EXPECT_FALSE(RegisterEmbeddedFile("test/one.ogg", second, sizeof second));
    TEmbeddedFile f = FindEmbeddedFile("incbin::test/one.ogg");
    ASSERT_NE(f.data, nullptr);
    EXPECT_EQ(f.size, 3u);
    EXPECT_EQ(f.data[0], 1);
    EXPECT_EQ(FindEmbeddedFile("incbin::test/none.ogg").data, nullptr);
}

TEST(ImageCodecTest, PngRoundTripAndIconWrappingAPng) {
    TDecodedImage img{3, 2, {0xFF102030u, 0x80FFFFFFu, 0x00000000u, 0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu}};
    std::vector<unsigned char> png;
    ASSERT_TRUE(EncodePng(img, 0, png));
    TDecodedImage back;
    ASSERT_TRUE(DecodePng(png, back));
    EXPECT_EQ(back.width, 3);
    EXPECT_EQ(back.argb, img.argb);

    std::vector<unsigned char> ico = {0, 0, 1, 0, 1, 0, 3, 2, 0, 0, 1, 0, 32, 0};
    for (unsigned v : {unsigned(png.size()), 22u})
        for (int i = 0; i < 4; ++i) ico.push_back((v >> (8 * i)) & 0xFF);
    ico.insert(ico.end(), png.begin(), png.end());
    TDecodedImage icon;
    ASSERT_TRUE(DecodeIcoFirstImage(ico, icon));
    EXPECT_EQ(icon.argb, img.argb);
}

TEST(ImageCodecTest, DamagedFilesFailCleanly) {
    TDecodedImage img{2, 2, {1, 2, 3, 4}};
    std::vector<unsigned char> png;
    ASSERT_TRUE(EncodePng(img, 6, png));
    TDecodedImage out;
    for (size_t cut : {size_t(0), size_t(8), size_t(33), png.size() / 2})
        EXPECT_FALSE(DecodePng(std::vector<unsigned char>(png.begin(), png.begin() + long(cut)), out)) << cut;
    EXPECT_FALSE(DecodeIcoFirstImage({0, 0, 1, 0, 1, 0}, out));
    std::vector<unsigned char> badOffset = {0, 0, 1, 0, 1, 0, 1, 1, 0, 0, 1, 0, 32, 0, 10, 0, 0, 0, 0xFF, 0xFF, 0, 0};
    EXPECT_FALSE(DecodeIcoFirstImage(badOffset, out));
}

TEST(KeyMappingTest, SdlKeysBecomeVirtualKeyCodes) {
    struct Case {
        int key, scancode, vkCode;
    };
    for (Case c : {Case{SDLK_a, SDL_SCANCODE_A, 'A'}, Case{SDLK_COMMA, SDL_SCANCODE_W, vk::OEM_COMMA},
                   Case{SDLK_EQUALS, SDL_SCANCODE_EQUALS, vk::OEM_PLUS}, Case{SDLK_F4, SDL_SCANCODE_F4, vk::F4},
                   Case{SDLK_F12, SDL_SCANCODE_F12, vk::F12}, Case{SDLK_END, SDL_SCANCODE_KP_1, vk::NUMPAD0 + 1},
                   Case{SDLK_KP_0, SDL_SCANCODE_KP_0, vk::NUMPAD0}, Case{SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, vk::RETURN},
                   Case{SDLK_LALT, SDL_SCANCODE_LALT, vk::LMENU}, Case{SDLK_RCTRL, SDL_SCANCODE_RCTRL, vk::RCONTROL},
                   Case{SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, vk::LSHIFT}, Case{SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, vk::ESCAPE},
                   Case{SDLK_UP, SDL_SCANCODE_UP, vk::UP}, Case{SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, vk::BACK}})
        EXPECT_EQ(VirtualKeyFromSdl(c.key, c.scancode), c.vkCode) << c.key;
}

TEST(KeyInputTest, PressesCountUntilQueriedAndRepeatsDoNot) {
    InputClearKeys();
    InjectKeyDown('W');
    InjectKeyDown('W');  // auto-repeat: still held
    EXPECT_TRUE(InputKeyHeld('W'));
    EXPECT_EQ(InputKeyHits('W'), 1);
    EXPECT_EQ(InputKeyHits('W'), 0);
    InjectKeyUp('W');
    InjectKeyPress(vk::BACK);
    EXPECT_EQ(InputNextChar(), 8);
    EXPECT_EQ(InputNextChar(), 0);
}

}  // namespace
