/*
 * Chooses the SDL renderer, optionally after probing SDL's default renderer in a forked child.
 * StartRendererProbe forks the child, which creates a hidden window and renderer and writes
 * "driver\nGL_RENDERER\n" to a pipe. AwaitRendererProbe reads that answer once with a deadline,
 * parses it into probeAnswer and reaps the child. ChooseRenderer applies fixed rules first and
 * calls its probe callback only when those rules leave the choice open. The file-level pid, pipe
 * descriptor and cached answer tie these calls together, so the start must come before the await.
 */
#include "platform/renderer_choice.hpp"

#include <SDL.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace {

constexpr unsigned kGlRendererEnum = 0x1F01;  // GL_RENDERER

// Probe state shared by the start, await and atexit reaper. A pid of -1 means no child is pending.
pid_t probePid = -1;
int probeFd = -1;
bool probeCollected = false;
TRendererProbe probeAnswer;

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

// Counts the entries in /proc/self/task. If the folder cannot be read, the result is false, so no
// fork happens.
bool SingleThreaded() {
    std::error_code ec;
    auto tasks = std::filesystem::directory_iterator("/proc/self/task", ec);
    return !ec && std::distance(tasks, std::filesystem::directory_iterator()) == 1;
}

// In the child: makes the renderer SDL would pick for a window and reports "driver\nGL_RENDERER\n".
std::string ProbeHere() {
    // Every failure returns an empty string. Without the two newlines, the parent treats the probe
    // as unanswered.
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return "";
    SDL_Window* window = SDL_CreateWindow("probe", 0, 0, 16, 16, SDL_WINDOW_HIDDEN);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    SDL_RendererInfo info;
    if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0) return "";
    std::string answer = std::string(info.name) + "\n";
    using TGetString = const unsigned char* (*)(unsigned);
    // glGetString is only looked up when the renderer made a GL context current. A non-GL driver
    // therefore sends an empty second line.
    auto getString = SDL_GL_GetCurrentContext() ? TGetString(SDL_GL_GetProcAddress("glGetString")) : nullptr;
    const unsigned char* gl = getString ? getString(kGlRendererEnum) : nullptr;
    if (gl) answer += reinterpret_cast<const char*>(gl);
    return answer + "\n";
}

void ReapProbe(bool kill) {
    if (probePid <= 0) return;
    if (kill) ::kill(probePid, SIGKILL);
    // Retries the wait when a signal interrupts it, so the child is always reaped before probePid
    // is cleared.
    while (waitpid(probePid, nullptr, 0) < 0 && errno == EINTR) {
    }
    probePid = -1;
}

// Reads the child's whole answer, or gives up at the deadline.
std::string ReadAnswer(int timeoutMs) {
    using namespace std::chrono;
    std::string text;
    const auto deadline = steady_clock::now() + milliseconds(timeoutMs);
    for (;;) {
        const auto left = duration_cast<milliseconds>(deadline - steady_clock::now()).count();
        // A timeout returns an empty string even if part of the answer has arrived, so the parser
        // sees it as unanswered.
        if (left <= 0) return "";
        pollfd p{probeFd, POLLIN, 0};
        const int ready = poll(&p, 1, int(left));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return "";
        char buffer[256];
        const ssize_t got = read(probeFd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        // End of file, which comes once the child exits and its write end closes, or a read error,
        // returns everything read so far.
        if (got <= 0) return text;
        text.append(buffer, size_t(got));
    }
}

}  // namespace

bool IsSoftwareRasteriser(const std::string& glRenderer) {
    // The match is case-insensitive and looks for each known name anywhere in the string.
    const std::string name = Lower(glRenderer);
    for (const char* rasteriser : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "basic render driver"})
        if (name.find(rasteriser) != std::string::npos) return true;
    return false;
}

TRendererChoice ChooseRenderer(bool headless, const std::string& driverHint, int selected,
                               const std::function<const TRendererProbe&()>& probeAnswer) {
    // The rules are tested in this order, and only the last step calls probeAnswer. A headless
    // driver, a hint or the OpenGL option therefore never waits on the probe.
    if (headless) return {TRendererKind::Software, "the video driver has no display"};
    if (!driverHint.empty()) return {TRendererKind::SdlDefault, "SDL_RENDER_DRIVER=" + driverHint + " asks for it"};
    if (selected == 1) return {TRendererKind::OpenGL, "OPEN-GL is chosen in the options"};
    const TRendererProbe& probe = probeAnswer();
    if (!probe.answered) return {TRendererKind::Software, "no trial of SDL's default renderer answered"};
    if (IsSoftwareRasteriser(probe.glRenderer))
        return {TRendererKind::Software, "SDL's default, " + probe.driver + ", would draw on " + probe.glRenderer +
                                             ", a software rasteriser"};
    return {TRendererKind::SdlDefault,
            "SDL's default" + (probe.glRenderer.empty() ? std::string() : ", on " + probe.glRenderer)};
}

void StartRendererProbe() {
    // Runs at most once, and never after this process has started SDL video, or under the
    // offscreen or dummy drivers, or with a render-driver hint.
    if (probePid > 0 || probeCollected || SDL_WasInit(SDL_INIT_VIDEO)) return;
    const char* driver = SDL_getenv("SDL_VIDEODRIVER");
    const char* hint = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if ((driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) || (hint && *hint))
        return;
    // A fork copies only the calling thread, so with other threads about the child could find a lock
    // held for ever.
    if (!SingleThreaded()) return;
    int fds[2];
    // O_CLOEXEC keeps the pipe out of any program the parent later runs.
    if (pipe2(fds, O_CLOEXEC) != 0) return;
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        const std::string answer = ProbeHere();
        // _exit skips the atexit handlers and stream flushing copied from the parent. The child's
        // only output is the write to the pipe.
        [[maybe_unused]] const ssize_t written = write(fds[1], answer.data(), answer.size());
        _exit(0);
    }
    // The parent closes its write end so that a read returns end of file once the child is done.
    close(fds[1]);
    if (pid < 0) {
        close(fds[0]);
        return;
    }
    probePid = pid;
    probeFd = fds[0];
    // Kills and reaps a child that was never awaited. After AwaitRendererProbe, probePid is -1 and
    // this does nothing.
    std::atexit([] { ReapProbe(true); });
}

const TRendererProbe& AwaitRendererProbe(int timeoutMs) {
    if (probeCollected || probePid <= 0) return probeAnswer;
    probeCollected = true;
    const std::string text = ReadAnswer(timeoutMs);
    close(probeFd);
    probeFd = -1;
    // For example, "opengl\nllvmpipe\n" gives the driver "opengl" and the GL renderer "llvmpipe".
    // A text missing either newline leaves answered false.
    const size_t end = text.find('\n');
    const size_t glEnd = end == std::string::npos ? end : text.find('\n', end + 1);
    // A complete answer ends both lines; a child that crashed or hung leaves less.
    if (glEnd != std::string::npos) {
        probeAnswer.answered = true;
        probeAnswer.driver = text.substr(0, end);
        probeAnswer.glRenderer = text.substr(end + 1, glEnd - end - 1);
    }
    // A complete answer lets the child exit by itself. Otherwise it is killed, since it may be
    // hung.
    ReapProbe(!probeAnswer.answered);
    return probeAnswer;
}
