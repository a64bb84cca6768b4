#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/RendererChoice.h"
#include "engine/input/PointerEvent.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace eng {

class Engine;

// The game window: portrait, resizable, high-DPI aware, drawn by the renderer the choice asks for (see
// RendererChoice; a GPU renderer falls back to software when it cannot be made). Its event pump turns mouse and touch into one pointer stream in drawable pixels, pauses
// the engine while the window has no focus and asks it to quit on close.
class Window {
public:
    using PointerSink = std::function<void(const input::PointerEvent&)>;
    using KeySink = std::function<void(int sdlKeycode)>;

    // nullptr with the reason in error. SDL video must be initialised.
    static std::unique_ptr<Window> Create(const std::string& title, std::string& error,
                                          RendererChoice choice = RendererChoice::Auto);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* Handle() const { return _window; }
    SDL_Renderer* Renderer() const { return _renderer; }
    // Whether presenting waits for the display (otherwise the frame loop paces itself).
    bool Vsync() const { return _vsync; }
    // The renderer in use and why it was picked, e.g. "software (OpenGL here is llvmpipe ...)".
    const std::string& RendererDescription() const { return _rendererDescription; }
    void SetPointerSink(PointerSink sink) { _sink = std::move(sink); }
    // Key presses (repeats left out) as SDL key codes, for debug keys.
    void SetKeySink(KeySink sink) { _keySink = std::move(sink); }

    // Handles every pending event.
    void PumpEvents(Engine& engine);
    // Blocks up to the timeout for an event (to idle while paused); handles what arrives.
    void WaitEvents(Engine& engine, int timeoutMs);
    bool HasFocus() const { return _focused; }
    // Drawable size in pixels; updates the screen record.
    void RefreshSize();

private:
    Window() = default;
    bool CreateRenderer(RendererChoice choice, std::string& error);
    void HandleEvent(const SDL_Event& e, Engine& engine);
    void Emit(input::PointerEvent::Phase phase, int id, float x, float y);
    void CancelHeld();
    float ScaleX() const;
    float ScaleY() const;

    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
    bool _vsync = false;
    std::string _rendererDescription;
    PointerSink _sink;
    KeySink _keySink;
    bool _focused = true;
    bool _pausedByFocus = false;
    bool _mouseDown = false;
    struct Finger {
        std::int64_t sdlId;
        int pointerId;
        float x, y;
    };
    std::vector<Finger> _fingers;
    int _windowW = 1, _windowH = 1, _drawW = 1, _drawH = 1;
    float _lastMouseX = 0, _lastMouseY = 0;
};

}  // namespace eng
