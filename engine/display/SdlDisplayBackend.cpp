// SdlDisplayBackend: the SDL2 window and GL context, and translating its events.
#include "engine/display/SdlDisplayBackend.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/platform/RuntimeLibrary.h"
#include "engine/platform/SdlLibrary.h"
#include "engine/scene/Time.h"

namespace engine {
namespace {

// Runs the desktop window on SDL2: it opens a window with an OpenGL context, turns SDL events into
// DisplayEvents and shows frames. A non-null m_window means open, and the per-frame methods return
// at once without it. PollEvents drains SDL's queue through Translate, which hands controller
// events to TranslateController; that one also opens and closes the pads kept in m_controllers.
// Close undoes whatever Open managed to build, so Open's later failures and the destructor both
// use it.
constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER;

// Only once a window has opened, so the library has loaded.
const SdlLibrary& DisplaySdl() { return *SdlLibrary::Process().value; }

// A variable set to nothing counts as not set.
bool EnvSet(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

// Maps runs of keys by their offset from the first, which needs KeyCode to number each run without
// gaps, and the rest one by one. Keys without a counterpart give None, and Translate drops those
// events.
KeyCode ToKey(SDL_Keycode key) {
    // Printable keys share their character's code.
    if (key >= SDLK_a && key <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
    // For example, SDLK_7 lies 7 after SDLK_0 and becomes Alpha0 + 7.
    if (key >= SDLK_0 && key <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
    if (key >= SDLK_F1 && key <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    // Separate from F1 to F12 because SDL's codes for F13 onwards do not follow on from F12.
    if (key >= SDLK_F13 && key <= SDLK_F15)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F13) + (key - SDLK_F13));
    // SDL places keypad 0 after keypad 9, so it cannot join this run and is handled in the switch.
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Keypad1) + (key - SDLK_KP_1));
    switch (key) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return KeyCode::Escape;
    case SDLK_RETURN: return KeyCode::Return;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_CLEAR: return KeyCode::Clear;
    case SDLK_PAUSE: return KeyCode::Pause;
    case SDLK_QUOTE: return KeyCode::Quote;
    case SDLK_COMMA: return KeyCode::Comma;
    case SDLK_MINUS: return KeyCode::Minus;
    case SDLK_PERIOD: return KeyCode::Period;
    case SDLK_SLASH: return KeyCode::Slash;
    case SDLK_SEMICOLON: return KeyCode::Semicolon;
    case SDLK_EQUALS: return KeyCode::Equals;
    case SDLK_LEFTBRACKET: return KeyCode::LeftBracket;
    case SDLK_BACKSLASH: return KeyCode::Backslash;
    case SDLK_RIGHTBRACKET: return KeyCode::RightBracket;
    case SDLK_BACKQUOTE: return KeyCode::BackQuote;
    case SDLK_DELETE: return KeyCode::Delete;
    case SDLK_KP_0: return KeyCode::Keypad0;
    case SDLK_KP_PERIOD: return KeyCode::KeypadPeriod;
    case SDLK_KP_DIVIDE: return KeyCode::KeypadDivide;
    case SDLK_KP_MULTIPLY: return KeyCode::KeypadMultiply;
    case SDLK_KP_MINUS: return KeyCode::KeypadMinus;
    case SDLK_KP_PLUS: return KeyCode::KeypadPlus;
    case SDLK_KP_ENTER: return KeyCode::KeypadEnter;
    case SDLK_KP_EQUALS: return KeyCode::KeypadEquals;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_INSERT: return KeyCode::Insert;
    case SDLK_HOME: return KeyCode::Home;
    case SDLK_END: return KeyCode::End;
    case SDLK_PAGEUP: return KeyCode::PageUp;
    case SDLK_PAGEDOWN: return KeyCode::PageDown;
    case SDLK_NUMLOCKCLEAR: return KeyCode::Numlock;
    case SDLK_CAPSLOCK: return KeyCode::CapsLock;
    case SDLK_SCROLLLOCK: return KeyCode::ScrollLock;
    case SDLK_LSHIFT: return KeyCode::LeftShift;
    case SDLK_RSHIFT: return KeyCode::RightShift;
    case SDLK_LCTRL: return KeyCode::LeftControl;
    case SDLK_RCTRL: return KeyCode::RightControl;
    case SDLK_LALT: return KeyCode::LeftAlt;
    case SDLK_RALT: return KeyCode::RightAlt;
    case SDLK_LGUI: return KeyCode::LeftCommand;
    case SDLK_RGUI: return KeyCode::RightCommand;
    case SDLK_PRINTSCREEN: return KeyCode::Print;
    case SDLK_MENU: return KeyCode::Menu;
    default: return KeyCode::None;
    }
}

TouchType ToTouchType(SDL_TouchDeviceType type) {
    return type == SDL_TOUCH_DEVICE_INDIRECT_ABSOLUTE || type == SDL_TOUCH_DEVICE_INDIRECT_RELATIVE
               ? TouchType::Indirect
               : TouchType::Direct;
}

// Reads SDL's last error at once, so call it before any other SDL call that could replace the
// message. The library must have loaded.
Status SdlFailure(const std::string& what) {
    return Status::Failure(ErrorCode::Unsupported, what + ": " + DisplaySdl().GetError());
}

} // namespace

SdlDisplayBackend::~SdlDisplayBackend() { Close(); }

bool SdlDisplayBackend::DisplayAvailable() {
    // With no display server named in the environment, the answer is no and the SDL library is not
    // even asked for.
    if (!EnvSet("DISPLAY") && !EnvSet("WAYLAND_DISPLAY")) return false;
    auto sdl = SdlLibrary::Process();
    if (!sdl) {
        // The library cannot come later in this process: said once.
        [[maybe_unused]] static const bool said = (Log::Warning("Display: " + sdl.status.message), true);
    }
    return sdl.Ok();
}

Status SdlDisplayBackend::Open(const WindowSettings& settings) {
    if (m_window) return Status::Failure(ErrorCode::AlreadyExists, "the window is already open");
    if (settings.width <= 0 || settings.height <= 0)
        return Status::Failure(ErrorCode::InvalidArgument, "a window needs a positive size");
    auto sdl = SdlLibrary::Process();
    if (!sdl) return sdl.status;
    const SdlLibrary& api = *sdl.value;
    // SDL counts subsystem starts, so this one needs exactly one QuitSubSystem: on the window
    // failure below, or in Close.
    if (api.InitSubSystem(kSubsystems) != 0) return SdlFailure("SDL video did not start");
    // SDL uses these attributes when it creates the window, so they come before CreateWindow.
    api.GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    api.GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    // Covers the desktop at its current mode instead of switching the monitor to another.
    if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    m_window = api.CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                settings.width, settings.height, flags);
    if (!m_window) {
        // The message is taken before the subsystems stop, while SDL's error still describes the
        // window.
        Status s = SdlFailure("the window did not open");
        api.QuitSubSystem(kSubsystems);
        return s;
    }
    // 4.3 first, for storage buffers; 3.3 is what the renderer needs.
    for (int version : {43, 33}) {
        // 43 splits into major 4 and minor 3. If that context is refused, the loop tries 3 and 3.
        api.GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, version / 10);
        api.GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, version % 10);
        m_context = api.GL_CreateContext(m_window);
        if (m_context) break;
    }
    // epoxy_gl_version gives ten times the major version plus the minor and needs a current
    // context, which GL_CreateContext has just provided; the null test therefore comes first.
    if (!m_context || epoxy_gl_version() < 33) {
        // Built before Close, whose SDL calls could change the error text.
        Status s = m_context ? Status::Failure(ErrorCode::Unsupported, "OpenGL 3.3 is not available")
                             : SdlFailure("no OpenGL 3.3 core context");
        Close();
        return s;
    }
    KeepGlDriverLoaded();
    // Adaptive sync first, then plain vsync; a driver may refuse both.
    m_vsync = settings.vsync && (api.GL_SetSwapInterval(-1) == 0 || api.GL_SetSwapInterval(1) == 0);
    // Without this the driver's own default interval would stay in force.
    if (!settings.vsync) api.GL_SetSwapInterval(0);
    // The pad's events come as controller events only.
    api.GameControllerEventState(SDL_ENABLE);
    // Present clears with whatever colour is set at the time, which is this one unless drawing
    // code changes it.
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    Log::Info(std::string("Display: OpenGL ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " on " +
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    return {};
}

void SdlDisplayBackend::Close() {
    // Can run twice, or on a backend that never opened: each step acts only on what exists, so SDL
    // is not touched when there is nothing to release. Pads are closed first, while their
    // subsystem still runs.
    for (auto& [id, controller] : m_controllers) DisplaySdl().GameControllerClose(static_cast<SDL_GameController*>(controller));
    m_controllers.clear();
    // The context goes before the window it was made for.
    if (m_context) DisplaySdl().GL_DeleteContext(m_context);
    m_context = nullptr;
    if (m_window) {
        DisplaySdl().DestroyWindow(m_window);
        m_window = nullptr;
        // Tied to the window, so it balances the single InitSubSystem of a successful Open.
        DisplaySdl().QuitSubSystem(kSubsystems);
    }
}

double SdlDisplayBackend::EventTime(unsigned int timestampMs) const {
    // SDL stamps events in milliseconds of its own clock; move them onto the engine's.
    const double now = Time::realtimeSinceStartupAsDouble();
    // Both values are unsigned 32-bit, so the difference stays right when SDL's clock wraps round
    // to 0. With ticks at 5000 and a stamp of 4984 the age is 0.016 s; at engine time 12.5 the
    // event gets 12.484.
    const double age = static_cast<double>(DisplaySdl().GetTicks() - timestampMs) / 1000.0;
    return std::max(0.0, now - std::max(0.0, age));
}

// Returns false for events the engine has no use for; `out` may be partly filled by then and must
// be ignored.
bool SdlDisplayBackend::Translate(const SDL_Event& in, DisplayEvent& out) {
    const SdlLibrary& api = DisplaySdl();
    int windowW = 0, windowH = 0, drawW = 0, drawH = 0;
    api.GetWindowSize(m_window, &windowW, &windowH);
    api.GL_GetDrawableSize(m_window, &drawW, &drawH);
    // Mouse positions come in window units from the top left, while the engine wants pixels from
    // the bottom left. With a 1280x720 window drawn at 2560x1440 the scale is 2, and the point
    // (100, 20) becomes (200, 1400). A zero width falls back to 1 to avoid the division.
    const float scale = windowW > 0 ? static_cast<float>(drawW) / static_cast<float>(windowW) : 1.0f;
    auto windowPoint = [&](int x, int y) {
        return Vector2(static_cast<float>(x) * scale, static_cast<float>(windowH - y) * scale);
    };
    // PollEvents reuses one object for the whole queue, so values of the previous event must be
    // wiped.
    out = DisplayEvent{};
    out.time = EventTime(in.common.timestamp);
    switch (in.type) {
    case SDL_QUIT: out.kind = DisplayEventKind::QuitRequested; return true;
    case SDL_WINDOWEVENT:
        // SDL sends this one for a size change from any source, including a call by the program
        // itself.
        if (in.window.event != SDL_WINDOWEVENT_SIZE_CHANGED) return false;
        out.kind = DisplayEventKind::Resized;
        // Taken from the drawable, since the event's own numbers are in window units.
        out.width = drawW;
        out.height = drawH;
        return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        // Touches SDL makes up from the mouse; the input state makes its own.
        if (in.tfinger.touchId == SDL_MOUSE_TOUCHID) return false;
        out.kind = in.type == SDL_FINGERDOWN   ? DisplayEventKind::TouchDown
                   : in.type == SDL_FINGERUP ? DisplayEventKind::TouchUp
                                             : DisplayEventKind::TouchMove;
        // Finger ids are told apart only within one touch device, so the device id is moved into
        // the upper 32 bits: touch id 2 with finger id 5 gives 0x200000005.
        out.device = (static_cast<std::int64_t>(in.tfinger.touchId) << 32) ^ static_cast<std::int64_t>(in.tfinger.fingerId);
        out.touchType = ToTouchType(api.GetTouchDeviceType(in.tfinger.touchId));
        // SDL gives fingers as fractions from the top left. A y of 0.25 on a 1440-pixel-high
        // drawable becomes 0.75 * 1440 = 1080 from the bottom.
        out.position = Vector2(in.tfinger.x * static_cast<float>(drawW), (1.0f - in.tfinger.y) * static_cast<float>(drawH));
        return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // Mouse events that SDL makes up from touches are dropped, because the touches themselves
        // are reported; otherwise one tap would arrive twice. The wheel and motion cases do the
        // same.
        if (in.button.which == SDL_TOUCH_MOUSEID) return false;
        out.kind = in.type == SDL_MOUSEBUTTONDOWN ? DisplayEventKind::MouseDown : DisplayEventKind::MouseUp;
        out.mouseButton = in.button.button == SDL_BUTTON_LEFT ? 1 : in.button.button == SDL_BUTTON_MIDDLE ? 2 : 3;
        out.position = windowPoint(in.button.x, in.button.y);
        return true;
    case SDL_MOUSEWHEEL: {
        if (in.wheel.which == SDL_TOUCH_MOUSEID) return false;
        // SDL marks a wheel whose direction the system has reversed; multiplying by -1 brings the
        // values back to the normal direction.
        const float flip = in.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        out.kind = DisplayEventKind::MouseWheel;
        out.scroll = Vector2(in.wheel.preciseX, in.wheel.preciseY) * flip;
        return true;
    }
    case SDL_TEXTINPUT:
    case SDL_TEXTEDITING:
        out.kind = in.type == SDL_TEXTINPUT ? DisplayEventKind::TextInput : DisplayEventKind::TextEditing;
        // The copy below takes the whole fixed buffer, so this stops the build if SDL's arrays
        // ever outgrow the event's.
        static_assert(sizeof(in.text.text) <= sizeof(out.text) && sizeof(in.edit.text) <= sizeof(out.text));
        std::memcpy(out.text.data(), in.type == SDL_TEXTINPUT ? in.text.text : in.edit.text, sizeof(in.text.text));
        out.text.back() = '\0';
        out.textCursor = in.type == SDL_TEXTEDITING ? in.edit.start : 0;
        return true;
    case SDL_MOUSEMOTION:
        if (in.motion.which == SDL_TOUCH_MOUSEID) return false;
        out.kind = DisplayEventKind::MouseMove;
        out.position = windowPoint(in.motion.x, in.motion.y);
        return true;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        out.kind = in.type == SDL_KEYDOWN ? DisplayEventKind::KeyDown : DisplayEventKind::KeyUp;
        out.key = ToKey(in.key.keysym.sym);
        out.repeat = in.key.repeat != 0;
        return out.key != KeyCode::None;
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
    case SDL_CONTROLLERAXISMOTION: return TranslateController(in, out);
    default: return false;
    }
}

// Expects `out` already reset and stamped with its time by Translate, and fills in only the
// controller's part.
bool SdlDisplayBackend::TranslateController(const SDL_Event& in, DisplayEvent& out) {
    const SdlLibrary& api = DisplaySdl();
    switch (in.type) {
    case SDL_CONTROLLERDEVICEADDED: {
        // For an added pad `which` is a position in SDL's device list; in the other controller
        // events it is the instance id. The pad has to be opened to learn that id.
        SDL_GameController* pad = api.GameControllerOpen(in.cdevice.which);
        if (!pad) {
            Log::Warning(std::string("Display: a controller did not open: ") + api.GetError());
            return false;
        }
        const int id = api.JoystickInstanceID(api.GameControllerGetJoystick(pad));
        // SDL can announce a pad that is already open. Opening it again only raised its reference
        // count, so this close gives that reference back and the stored pointer stays usable.
        if (m_controllers.count(id)) {
            api.GameControllerClose(pad);
            return false;
        }
        m_controllers[id] = pad;
        out.kind = DisplayEventKind::ControllerAdded;
        // A pad without a name leaves the text empty; a long name is cut to 31 bytes and the
        // terminator.
        if (const char* name = api.GameControllerName(pad)) {
            std::strncpy(out.text.data(), name, out.text.size() - 1);
            out.text.back() = '\0';
        }
        out.device = id;
        return true;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
        auto it = m_controllers.find(in.cdevice.which);
        // A pad that failed to open was never announced, so its removal is not reported either.
        if (it == m_controllers.end()) return false;
        api.GameControllerClose(static_cast<SDL_GameController*>(it->second));
        m_controllers.erase(it);
        out.kind = DisplayEventKind::ControllerRemoved;
        out.device = in.cdevice.which;
        return true;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        // The cast below takes SDL's number as it is, so ControllerButton must keep SDL's order;
        // higher numbers are dropped. Axes work the same way.
        if (in.cbutton.button >= static_cast<int>(ControllerButton::Count)) return false;
        out.kind = in.type == SDL_CONTROLLERBUTTONDOWN ? DisplayEventKind::ControllerButtonDown
                                                      : DisplayEventKind::ControllerButtonUp;
        out.device = in.cbutton.which;
        out.button = static_cast<ControllerButton>(in.cbutton.button);
        return true;
    case SDL_CONTROLLERAXISMOTION:
        if (in.caxis.axis >= static_cast<int>(ControllerAxis::Count)) return false;
        out.kind = DisplayEventKind::ControllerAxisMotion;
        out.device = in.caxis.which;
        out.axis = static_cast<ControllerAxis>(in.caxis.axis);
        // The lowest raw value, -32768, would give slightly less than -1, so it is clamped.
        out.axisValue = std::clamp(static_cast<float>(in.caxis.value) / 32767.0f, -1.0f, 1.0f);
        return true;
    default: return false;
    }
}

void SdlDisplayBackend::PollEvents(std::vector<DisplayEvent>& out) {
    if (!m_window) return;
    SDL_Event event;
    DisplayEvent translated;
    // Empties SDL's queue in one go, keeping the order of arrival.
    while (DisplaySdl().PollEvent(&event))
        if (Translate(event, translated)) out.push_back(translated);
}

void SdlDisplayBackend::Present() {
    if (!m_window) return;
    const SdlLibrary& api = DisplaySdl();
    api.GL_SwapWindow(m_window);
    // The next frame starts from a cleared screen of the current size.
    int w = 0, h = 0;
    api.GL_GetDrawableSize(m_window, &w, &h);
    // Set on every frame, so a resized window is drawn at its new size without waiting for the
    // resize event.
    glViewport(0, 0, w, h);
    glClear(GL_COLOR_BUFFER_BIT);
}

Status SdlDisplayBackend::SetFullscreen(bool fullscreen) {
    if (!m_window) return Status::Failure(ErrorCode::Failed, "no window is open");
    // A flag of 0 returns to a normal window.
    if (DisplaySdl().SetWindowFullscreen(m_window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        return SdlFailure("full screen could not change");
    return {};
}

DisplayFacts SdlDisplayBackend::facts() const {
    DisplayFacts f;
    // Without a window the defaults go back: zero size and no modes.
    if (!m_window) return f;
    const SdlLibrary& api = DisplaySdl();
    api.GL_GetDrawableSize(m_window, &f.width, &f.height);
    f.safeArea = Rect(0.0f, 0.0f, static_cast<float>(f.width), static_cast<float>(f.height));
    // Asked of the window itself, so it also reflects changes made outside SetFullscreen.
    f.fullscreen = (api.GetWindowFlags(m_window) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
    f.vsync = m_vsync;
    const int display = api.GetWindowDisplayIndex(m_window);
    // When SDL cannot tell which display holds the window, dpi stays 0 and the mode list empty.
    if (display >= 0) {
        float dpi = 0.0f;
        if (api.GetDisplayDPI(display, &dpi, nullptr, nullptr) == 0 && dpi > 0.0f) f.dpi = dpi;
        const int count = api.GetNumDisplayModes(display);
        for (int i = 0; i < count; ++i) {
            SDL_DisplayMode mode{};
            if (api.GetDisplayMode(display, i, &mode) != 0) continue;
            Resolution r{mode.w, mode.h, mode.refresh_rate};
            // SDL lists modes that differ only in pixel format separately; with just size and
            // refresh rate kept they would show up as duplicates.
            if (std::find(f.modes.begin(), f.modes.end(), r) == f.modes.end()) f.modes.push_back(r);
        }
    }
    return f;
}

} // namespace engine
