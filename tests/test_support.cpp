#include "test_support.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>

#include "platform/clock.hpp"
#include "platform/display.hpp"

#include <SDL.h>
#include <vorbis/vorbisenc.h>

#include <cmath>
#include <fstream>

TScopedWorkDir::TScopedWorkDir() {
    char cwd[PATH_MAX];
    if (getcwd(cwd, sizeof cwd)) previous = cwd;
    char tmpl[] = "/tmp/quarxel-test-XXXXXX";
    const char* made = mkdtemp(tmpl);
    path = made ? made : "/tmp";
    if (chdir(path.c_str()) != 0) ADD_FAILURE() << "cannot enter " << path;
}

TScopedWorkDir::~TScopedWorkDir() {
    if (!previous.empty() && chdir(previous.c_str()) != 0) ADD_FAILURE() << "cannot return to " << previous;
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
}

void OpenTestDisplay() {
    UseVirtualClock(true);
    if (!GfxDisplayOpen() || GfxWidth() != 800 || GfxDepth() != 0) {
        ASSERT_TRUE(GfxOpenDisplay(800, 600, 0, 60, 0));
    }
}

std::string SourcePath(const std::string& relative) { return std::string(QUARXEL_SOURCE_DIR) + "/" + relative; }
std::string BuildPath(const std::string& relative) { return std::string(QUARXEL_BUILD_DIR) + "/" + relative; }

unsigned ReadBackPixel(int x, int y) {
    unsigned pixel = 0;
    SDL_Rect rect{x, y, 1, 1};
    if (!GfxSdlRenderer() || SDL_RenderReadPixels(GfxSdlRenderer(), &rect, SDL_PIXELFORMAT_ARGB8888, &pixel, 4) != 0)
        return 0;
    return pixel;
}

std::vector<unsigned char> MakeWav(int rate, int channels, const std::vector<int16_t>& samples) {
    std::vector<unsigned char> out;
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back((unsigned char)(v >> (8 * i)));
    };
    auto u16 = [&](uint16_t v) {
        out.push_back((unsigned char)v);
        out.push_back((unsigned char)(v >> 8));
    };
    uint32_t dataSize = uint32_t(samples.size() * 2);
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    u32(36 + dataSize);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    u32(16);
    u16(1);
    u16(uint16_t(channels));
    u32(uint32_t(rate));
    u32(uint32_t(rate * channels * 2));
    u16(uint16_t(channels * 2));
    u16(16);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    u32(dataSize);
    for (int16_t s : samples) u16(uint16_t(s));
    return out;
}

std::vector<unsigned char> MakeOgg(int rate, int channels, int frames, float hz, float amplitude) {
    std::vector<unsigned char> out;
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, channels, rate, 0.4f) != 0) {
        vorbis_info_clear(&vi);
        return out;
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, 1);
    ogg_packet header, comments, codebooks;
    vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comments);
    ogg_stream_packetin(&os, &codebooks);
    ogg_page page;
    auto emit = [&](const ogg_page& p) {
        out.insert(out.end(), p.header, p.header + p.header_len);
        out.insert(out.end(), p.body, p.body + p.body_len);
    };
    while (ogg_stream_flush(&os, &page)) emit(page);
    const int chunk = 1024;
    for (int done = 0; done <= frames;) {
        int n = std::min(chunk, frames - done);
        if (n > 0) {
            float** buffer = vorbis_analysis_buffer(&vd, n);
            for (int i = 0; i < n; ++i)
                for (int c = 0; c < channels; ++c)
                    buffer[c][i] = amplitude * std::sin(2.0f * float(M_PI) * hz * float(done + i) / float(rate));
        }
        vorbis_analysis_wrote(&vd, n);
        done += n > 0 ? n : 1;
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&vd, &packet)) {
                ogg_stream_packetin(&os, &packet);
                while (ogg_stream_pageout(&os, &page)) emit(page);
            }
        }
    }
    while (ogg_stream_flush(&os, &page)) emit(page);
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return out;
}

void WriteFileBytes(const std::string& path, const std::vector<unsigned char>& bytes) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

namespace {
// Every test runs on the virtual clock and the headless drivers.
class TQuarxelEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        UseVirtualClock(true);
    }
};
const auto* registered = ::testing::AddGlobalTestEnvironment(new TQuarxelEnvironment);
}  // namespace
