/*
 * Keeps the game's input state in file-level tables fed by SDL events and by the Inject functions.
 * PumpEvents turns a pending hang-up into a close request, runs the hook, then drains SDL's queue
 * through HandleEvent. HandleEvent maps keys through VirtualKeyFromSdl into press counts and held
 * flags, queues typed text, and passes other events to the joystick code. Every query pumps first,
 * so it sees events up to the call. The counting queries (key hits, mouse hits, close request)
 * reset what they return.
 */
#include "platform/input.hpp"

#include <SDL.h>
#include <signal.h>

#include <array>
#include <csignal>
#include <deque>

#include "platform/joystick.hpp"
#include "platform/lost_display.hpp"

namespace {

// Indexed by virtual-key code; slot 0 is the unknown-key code, which ValidKey rejects.
std::array<int, vk::COUNT> keyHits{};
std::array<bool, vk::COUNT> keyHeld{};
// Indexed by SDL button number 1..3; slot 0 stays unused.
std::array<int, 4> mouseHits{};
std::deque<int> typedChars;
bool closeRequested = false;
// Written only by the signal handler, so it is a volatile sig_atomic_t; PumpEvents moves it into
// closeRequested outside the handler.
volatile std::sig_atomic_t hangUpArrived = 0;
bool hasFocus = true;
std::function<void()> pumpHook;

void OnHangUp(int) { hangUpArrived = 1; }

bool ValidKey(int code) { return code > 0 && code < vk::COUNT; }

void KeyDown(int code, bool repeat) {
    if (!ValidKey(code)) return;
    // Auto-repeat keeps the key held but adds no hit, so holding a key counts as one press.
    if (!repeat) ++keyHits[code];
    keyHeld[code] = true;
}

void KeyUp(int code) {
    if (ValidKey(code)) keyHeld[code] = false;
}

// Typed text arrives as UTF-8; the game works in single bytes, so take Latin-1 code points only.
void QueueTypedText(const char* utf8) {
    const auto* s = reinterpret_cast<const unsigned char*>(utf8);
    while (*s) {
        unsigned c = *s++;
        if (c < 0x80) {
            typedChars.push_back(int(c));
        } else if ((c & 0xE0) == 0xC0 && (*s & 0xC0) == 0x80) {
            unsigned cp = ((c & 0x1F) << 6) | (*s++ & 0x3F);
            if (cp < 0x100) typedChars.push_back(int(cp));
        } else {
            while ((*s & 0xC0) == 0x80) ++s;  // a longer sequence: outside Latin-1
        }
    }
}

void HandleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            closeRequested = true;
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) closeRequested = true;
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) hasFocus = true;
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) hasFocus = false;
            break;
        case SDL_KEYDOWN: {
            int code = VirtualKeyFromSdl(e.key.keysym.sym, e.key.keysym.scancode);
            KeyDown(code, e.key.repeat != 0);
            // Backspace is queued as character 8 on every key-down, including each auto-repeat.
            if (code == vk::BACK) typedChars.push_back(8);
            break;
        }
        case SDL_KEYUP:
            KeyUp(VirtualKeyFromSdl(e.key.keysym.sym, e.key.keysym.scancode));
            break;
        case SDL_TEXTINPUT:
            QueueTypedText(e.text.text);
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button >= 1 && e.button.button <= 3) ++mouseHits[e.button.button];
            break;
        default:
            HandleJoystickEvent(e);
            break;
    }
}

// Returns 0 for scancodes off the pad, which VirtualKeyFromSdl takes as not a pad key. For
// example, KP_5 gives 96 + 1 + 4 = 101.
int KeypadKey(int scancode) {
    switch (scancode) {
        case SDL_SCANCODE_KP_0: return vk::NUMPAD0;
        case SDL_SCANCODE_KP_ENTER: return vk::RETURN;
        case SDL_SCANCODE_KP_MULTIPLY: return 106;
        case SDL_SCANCODE_KP_PLUS: return 107;
        case SDL_SCANCODE_KP_MINUS: return 109;
        case SDL_SCANCODE_KP_PERIOD: return 110;
        case SDL_SCANCODE_KP_DIVIDE: return 111;
        default:
            if (scancode >= SDL_SCANCODE_KP_1 && scancode <= SDL_SCANCODE_KP_9)
                return vk::NUMPAD0 + 1 + (scancode - SDL_SCANCODE_KP_1);
            return 0;
    }
}

}  // namespace

int VirtualKeyFromSdl(int key, int scancode) {
    // The numeric pad and the modifiers go by position, so NumLock and the layout do not move them.
    if (int pad = KeypadKey(scancode)) return pad;
    switch (scancode) {
        case SDL_SCANCODE_LSHIFT: return vk::LSHIFT;
        case SDL_SCANCODE_RSHIFT: return vk::RSHIFT;
        case SDL_SCANCODE_LCTRL: return vk::LCONTROL;
        case SDL_SCANCODE_RCTRL: return vk::RCONTROL;
        case SDL_SCANCODE_LALT: return vk::LMENU;
        case SDL_SCANCODE_RALT: return vk::RMENU;
        default: break;
    }
    // F1..F12 scancodes are consecutive, so F5 maps to 112 + 4 = 116.
    if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12) return vk::F1 + (scancode - SDL_SCANCODE_F1);
    // Letters and punctuation go by the layout's key, so a Dvorak comma is the comma key.
    if (key >= 'a' && key <= 'z') return key - 'a' + 'A';
    if (key >= '0' && key <= '9') return key;
    switch (key) {
        case SDLK_BACKSPACE: return vk::BACK;
        case SDLK_TAB: return vk::TAB;
        case SDLK_RETURN: return vk::RETURN;
        case SDLK_ESCAPE: return vk::ESCAPE;
        case SDLK_SPACE: return vk::SPACE;
        case SDLK_LEFT: return vk::LEFT;
        case SDLK_UP: return vk::UP;
        case SDLK_RIGHT: return vk::RIGHT;
        case SDLK_DOWN: return vk::DOWN;
        case SDLK_PAGEUP: return 33;
        case SDLK_PAGEDOWN: return 34;
        case SDLK_END: return 35;
        case SDLK_HOME: return 36;
        case SDLK_INSERT: return 45;
        case SDLK_DELETE: return 46;
        case SDLK_PAUSE: return 19;
        case SDLK_EQUALS: case SDLK_PLUS: return vk::OEM_PLUS;
        case SDLK_COMMA: return vk::OEM_COMMA;
        case SDLK_MINUS: return vk::OEM_MINUS;
        case SDLK_PERIOD: return vk::OEM_PERIOD;
        case SDLK_SEMICOLON: return 186;
        case SDLK_SLASH: return 191;
        case SDLK_BACKQUOTE: return 192;
        case SDLK_LEFTBRACKET: return 219;
        case SDLK_BACKSLASH: return 220;
        case SDLK_RIGHTBRACKET: return 221;
        case SDLK_QUOTE: return 222;
        default: return 0;
    }
}

void TreatHangUpAsCloseRequest() {
    struct sigaction current{};
    // A failed query also leaves the signal as it is.
    if (sigaction(SIGHUP, nullptr, &current) != 0 || current.sa_handler == SIG_IGN) return;  // nohup stays
    struct sigaction hangUp{};
    hangUp.sa_handler = OnHangUp;
    hangUp.sa_flags = SA_RESTART;  // a save or a sleep it interrupts goes on
    sigemptyset(&hangUp.sa_mask);
    sigaction(SIGHUP, &hangUp, nullptr);
}

void PumpEvents() {
    // Consumed before the hook and the SDL poll, so the close request shows up in this same pump.
    if (hangUpArrived) {
        hangUpArrived = 0;
        closeRequested = true;
    }
    if (pumpHook) pumpHook();
    // Without SDL's event subsystem, or once the display is gone, only the hang-up check and the
    // hook run.
    if (!SDL_WasInit(SDL_INIT_EVENTS) || GfxDisplayGone()) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandleEvent(e);
}

int InputKeyHits(int code) {
    if (!ValidKey(code)) return 0;
    PumpEvents();
    int n = keyHits[code];
    keyHits[code] = 0;
    return n;
}

bool InputKeyHeld(int code) {
    if (!ValidKey(code)) return false;
    PumpEvents();
    return keyHeld[code];
}

void InputClearKeys() {
    PumpEvents();
    keyHits.fill(0);
    keyHeld.fill(false);
    typedChars.clear();
}

int InputMouseHits(int button) {
    if (button < 1 || button > 3) return 0;
    PumpEvents();
    int n = mouseHits[button];
    mouseHits[button] = 0;
    return n;
}

void InputClearMouse() {
    PumpEvents();
    mouseHits.fill(0);
}

void ShowPointer() {
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_ShowCursor(SDL_ENABLE);
}

void HidePointer() {
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_ShowCursor(SDL_DISABLE);
}

int InputNextChar() {
    PumpEvents();
    if (typedChars.empty()) return 0;
    int c = typedChars.front();
    typedChars.pop_front();
    return c;
}

bool AppCloseRequested() {
    PumpEvents();
    bool asked = closeRequested;
    closeRequested = false;
    return asked;
}

bool AppHasFocus() {
    PumpEvents();
    return hasFocus;
}

void InjectKeyDown(int code) {
    // The held flag is passed as the repeat flag, so a second injected down without an up adds no
    // hit, like auto-repeat. An invalid code reads slot 0, and KeyDown then ignores it.
    KeyDown(code, keyHeld[ValidKey(code) ? code : 0]);
    if (code == vk::BACK) typedChars.push_back(8);
}

void InjectKeyUp(int code) { KeyUp(code); }

void InjectKeyPress(int code) {
    InjectKeyDown(code);
    InjectKeyUp(code);
}

void InjectMouseDown(int button) {
    if (button >= 1 && button <= 3) ++mouseHits[button];
}

// Only the low byte is kept, matching the single-byte characters the event path queues.
void InjectChar(int ch) { typedChars.push_back(ch & 0xFF); }

void InjectCloseRequest() { closeRequested = true; }

void InjectFocus(bool focus) { hasFocus = focus; }

// Replaces any earlier hook; an empty function turns the hook off.
void SetPumpHook(std::function<void()> hook) { pumpHook = std::move(hook); }
