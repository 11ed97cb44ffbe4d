#include "platform/renderer_choice.hpp"

#include <gtest/gtest.h>

namespace {

constexpr auto kSdl = TRendererKind::SdlDefault;
constexpr auto kGl = TRendererKind::OpenGL;
constexpr auto kSoft = TRendererKind::Software;

TEST(RendererChoiceTest, SoftwareOnlyWhereGlWouldRasteriseOnTheCpu) {
    struct TCase {
        bool headless;
        const char* hint;
        int selected;
        TRendererProbe probe;
        TRendererKind expected;
        bool probeAsked;
    };
    const TRendererProbe llvmpipe{true, "opengl", "llvmpipe (LLVM 15.0.6, 256 bits)"};
    const TCase cases[] = {
        {true, "", 0, llvmpipe, kSoft, false},
        // SDL's own hint is the maintainer's override, over the probe and the options alike.
        {false, "software", 0, llvmpipe, kSdl, false},
        {false, "opengl", 1, llvmpipe, kSdl, false},
        // The player's explicit OpenGL is kept, and start-up does not wait for the probe for it.
        {false, "", 1, llvmpipe, kGl, false},
        {false, "", 0, llvmpipe, kSoft, true},
        {false, "", 0, {true, "opengles2", "softpipe"}, kSoft, true},
        {false, "", 0, {true, "opengl", "Software Rasterizer"}, kSoft, true},
        {false, "", 0, {true, "opengl", "D3D12 (Microsoft Basic Render Driver)"}, kSoft, true},
        // Hardware drivers built on LLVM name it too.
        {false, "", 0, {true, "opengl", "AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49)"}, kSdl, true},
        {false, "", 0, {true, "opengl", "Mesa Intel(R) UHD Graphics 620 (KBL GT2)"}, kSdl, true},
        {false, "", 0, {true, "opengl", "NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2"}, kSdl, true},
        // No accelerated renderer, or a trial that crashed or hung: software always works.
        {false, "", 0, {}, kSoft, true},
    };
    for (const TCase& c : cases) {
        bool asked = false;
        const TRendererChoice choice = ChooseRenderer(c.headless, c.hint, c.selected, [&]() -> const TRendererProbe& {
            asked = true;
            return c.probe;
        });
        SCOPED_TRACE(std::string(c.hint) + " / " + std::to_string(c.selected) + " / " + c.probe.glRenderer);
        EXPECT_EQ(choice.kind, c.expected);
        EXPECT_EQ(asked, c.probeAsked);
        EXPECT_FALSE(choice.reason.empty());
    }
    // The log says what the default would have drawn on.
    const TRendererChoice choice = ChooseRenderer(false, "", 0, [&]() -> const TRendererProbe& { return llvmpipe; });
    EXPECT_NE(choice.reason.find(llvmpipe.glRenderer), std::string::npos) << choice.reason;
}

}  // namespace
