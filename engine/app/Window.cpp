/*
 * Opens an SDL window with a renderer and turns its events into engine actions and pointer events.
 * Create sizes the window, picks the renderer and measures both before handing the object out.
 * From then on PumpEvents or WaitEvents feeds HandleEvent, which brings mouse and finger positions
 * to drawable pixels and passes them through Emit to the sink. That scaling uses the sizes stored
 * by RefreshSize, so they must follow a resize. The held mouse button and the finger list are
 * remembered so that losing focus can cancel presses still open.
 */
#include "engine/app/Window.h"

#include <SDL.h>

#include <algorithm>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/render/Screen.h"

namespace eng {
namespace {
constexpr float PortraitAspect = 9.f / 19.5f;

// SDL's software renderer drawing into the window's own surface. Without the hint SDL would put that
// surface on a GPU texture again, paying for the OpenGL start-up this renderer is there to avoid.
SDL_Renderer* CreateSoftwareRenderer(SDL_Window* window) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

// GL_RENDERER of an OpenGL renderer (its context is current after creation); empty for other kinds.
std::string GlRendererName(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    // A prefix test, because SDL names its GL renderers "opengl", "opengles" and "opengles2"; the
    // others have no GL context to ask.
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::string_view(info.name).rfind("opengl", 0) != 0) return {};
    using GetString = const unsigned char* (*)(unsigned int);
    constexpr unsigned int GlRenderer = 0x1F01;
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(GlRenderer) : nullptr;
    return name ? std::string(reinterpret_cast<const char*>(name)) : std::string();
}
}  // namespace

// Falls back to software when a GPU renderer cannot be made, and returns false only when that
// fails too. Each branch writes the description beside its own creation call, so the two must be
// changed together.
bool Window::CreateRenderer(RendererChoice choice, std::string& error) {
    if (choice == RendererChoice::Auto && NoGpuDevice()) {
        _renderer = CreateSoftwareRenderer(_window);
        _rendererDescription = "software (no GPU device)";
    } else if (choice == RendererChoice::Software) {
        _renderer = CreateSoftwareRenderer(_window);
        _rendererDescription = "software (asked for)";
    } else {
        _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        SDL_RendererInfo info;
        if (_renderer && SDL_GetRendererInfo(_renderer, &info) == 0) _rendererDescription = info.name;
        const std::string gl = _renderer ? GlRendererName(_renderer) : std::string();
        if (!gl.empty()) _rendererDescription += " (" + gl + ")";
        // Only Auto trades a software OpenGL for SDL's own renderer; an explicit GPU choice keeps
        // it. The first renderer is destroyed before the second is made because SDL allows a
        // window one at a time.
        if (choice == RendererChoice::Auto && IsSoftwareRasteriser(gl)) {
            SDL_DestroyRenderer(_renderer);
            _renderer = CreateSoftwareRenderer(_window);
            _rendererDescription = "software (OpenGL here is " + gl + ")";
        }
        if (!_renderer) {
            _renderer = CreateSoftwareRenderer(_window);
            _rendererDescription = "software (no GPU renderer: " + std::string(SDL_GetError()) + ")";
        }
    }
    if (!_renderer) {
        error = std::string("cannot create a renderer: ") + SDL_GetError();
        return false;
    }
    SDL_RendererInfo info;
    // The software renderer claims vsync but presents at once.
    _vsync = SDL_GetRendererInfo(_renderer, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 &&
             (info.flags & SDL_RENDERER_SOFTWARE) == 0;
    return true;
}

std::unique_ptr<Window> Window::Create(const std::string& title, std::string& error, RendererChoice choice) {
    // The mouse is the finger: no touch events made from the mouse; touch-made mouse events are dropped below.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    int height = 900;
    SDL_Rect usable;
    // Nine tenths of the usable height, at most 1170: a usable 1000 gives 900 high and, at 9 /
    // 19.5, 415.4 rounded to 415 wide. When the bounds cannot be read, 900 stands.
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0) height = std::min(1170, usable.h * 9 / 10);
    int width = static_cast<int>(static_cast<float>(height) * PortraitAspect + 0.5f);
    std::unique_ptr<Window> w(new Window());
    w->_window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!w->_window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    SDL_SetWindowMinimumSize(w->_window, 180, 390);
    // On failure the unique_ptr runs the destructor, which closes the window already opened.
    if (!w->CreateRenderer(choice, error)) return nullptr;
    w->RefreshSize();
    return w;
}

// Either pointer may be null after a failed Create. The renderer draws into the window, so it goes
// first.
Window::~Window() {
    if (_renderer) SDL_DestroyRenderer(_renderer);
    if (_window) SDL_DestroyWindow(_window);
}

// Rereads both sizes from SDL, so running twice for one resize does no harm. Mouse events use
// window units and drawing uses pixels; on a high-DPI display a 400-wide window with 800 pixels
// gives ScaleX 2.
void Window::RefreshSize() {
    SDL_GetWindowSize(_window, &_windowW, &_windowH);
    if (SDL_GetRendererOutputSize(_renderer, &_drawW, &_drawH) != 0) {
        // Without a pixel size the two are taken as equal, which makes the scale 1.
        _drawW = _windowW;
        _drawH = _windowH;
    }
    // ScaleX, ScaleY and the pixel scale divide by these, so they must not be 0.
    _windowW = std::max(_windowW, 1);
    _windowH = std::max(_windowH, 1);
    gfx::Screen::SetSize(_drawW, _drawH);
    gfx::Screen::SetPixelScale(static_cast<float>(_drawH) / static_cast<float>(_windowH));
}

float Window::ScaleX() const { return static_cast<float>(_drawW) / static_cast<float>(_windowW); }
float Window::ScaleY() const { return static_cast<float>(_drawH) / static_cast<float>(_windowH); }

// Without a sink the event is dropped, but the callers still update their record of what is held.
void Window::Emit(input::PointerEvent::Phase phase, int id, float x, float y) {
    if (!_sink) return;
    input::PointerEvent e;
    e.phase = phase;
    e.pointerId = id;
    e.screenPosition = {x, y};
    _sink(e);
}

// Ends each open press with a Cancel at its last known position, then forgets it. A move or
// release that SDL delivers later finds nothing held and is ignored, so a cancelled press gets no
// Up as well.
void Window::CancelHeld() {
    if (_mouseDown) Emit(input::PointerEvent::Phase::Cancel, 0, _lastMouseX, _lastMouseY);
    _mouseDown = false;
    for (const auto& f : _fingers) Emit(input::PointerEvent::Phase::Cancel, f.pointerId, f.x, f.y);
    _fingers.clear();
}

void Window::PumpEvents(Engine& engine) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandleEvent(e, engine);
}

void Window::WaitEvents(Engine& engine, int timeoutMs) {
    SDL_Event e;
    // The wait takes the first event off the queue, so it is handled here before the rest are
    // drained.
    if (SDL_WaitEventTimeout(&e, timeoutMs)) {
        HandleEvent(e, engine);
        PumpEvents(engine);
    }
}

void Window::HandleEvent(const SDL_Event& e, Engine& engine) {
    using Phase = input::PointerEvent::Phase;
    switch (e.type) {
        case SDL_QUIT: engine.RequestQuit(); break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE: engine.RequestQuit(); break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED: RefreshSize(); break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED:
                    _focused = false;
                    CancelHeld();
                    // Focus loss and minimising can both arrive for one switch; the second finds
                    // the engine paused and leaves _pausedByFocus alone. A pause already in force
                    // is not marked, so regaining focus does not lift it.
                    if (!engine.Paused()) {
                        engine.SetPaused(true);
                        _pausedByFocus = true;
                    }
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_RESTORED:
                    _focused = true;
                    if (_pausedByFocus) engine.SetPaused(false);
                    _pausedByFocus = false;
                    break;
                default: break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            _mouseDown = true;
            _lastMouseX = static_cast<float>(e.button.x) * ScaleX();
            _lastMouseY = static_cast<float>(e.button.y) * ScaleY();
            Emit(Phase::Down, 0, _lastMouseX, _lastMouseY);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || !_mouseDown) break;
            _lastMouseX = static_cast<float>(e.motion.x) * ScaleX();
            _lastMouseY = static_cast<float>(e.motion.y) * ScaleY();
            Emit(Phase::Move, 0, _lastMouseX, _lastMouseY);
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !_mouseDown) break;
            _mouseDown = false;
            _lastMouseX = static_cast<float>(e.button.x) * ScaleX();
            _lastMouseY = static_cast<float>(e.button.y) * ScaleY();
            Emit(Phase::Up, 0, _lastMouseX, _lastMouseY);
            break;
        case SDL_KEYDOWN:
            if (!e.key.repeat && _keySink) _keySink(static_cast<int>(e.key.keysym.sym));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
            // SDL gives finger positions as fractions of the window, so 0.5 on an 800-pixel width
            // is 400 and ScaleX plays no part.
            float x = e.tfinger.x * static_cast<float>(_drawW), y = e.tfinger.y * static_cast<float>(_drawH);
            auto it = std::find_if(_fingers.begin(), _fingers.end(),
                                   [&](const Finger& f) { return f.sdlId == e.tfinger.fingerId; });
            if (e.type == SDL_FINGERDOWN) {
                if (it != _fingers.end()) break;
                // 0 is the mouse, so fingers count from 1. With 1 and 2 down and 1 lifted, the
                // next finger gets 1 again.
                int id = 1;  // the lowest free finger number
                while (std::any_of(_fingers.begin(), _fingers.end(), [id](const Finger& f) { return f.pointerId == id; })) ++id;
                _fingers.push_back({e.tfinger.fingerId, id, x, y});
                Emit(Phase::Down, id, x, y);
            } else if (it != _fingers.end()) {
                // Kept current so that CancelHeld can report where the finger was.
                it->x = x;
                it->y = y;
                // Copied out because erase invalidates the iterator before Emit needs the number.
                int id = it->pointerId;
                if (e.type == SDL_FINGERUP) _fingers.erase(it);
                Emit(e.type == SDL_FINGERUP ? Phase::Up : Phase::Move, id, x, y);
            }
            break;
        }
        default: break;
    }
}

}  // namespace eng
