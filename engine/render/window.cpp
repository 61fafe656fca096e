#include "engine/render/window.h"

#include "engine/core/application.h"
#include "engine/core/input.h"
#include "engine/core/key_code.h"
#include "engine/core/runtime.h"
#include "engine/render/gl_renderer.h"
#include "engine/render/scene_renderer.h"

#include <GL/glcorearb.h>
#include <SDL.h>

#include <algorithm>
#include <cstdlib>

namespace engine {

namespace {

KeyCode TranslateKey(SDL_Keycode key)
{
    if (key >= SDLK_a && key <= SDLK_z) {
        return static_cast<KeyCode>(static_cast<int32_t>(KeyCode::A) + (key - SDLK_a));
    }
    if (key >= SDLK_0 && key <= SDLK_9) {
        return static_cast<KeyCode>(static_cast<int32_t>(KeyCode::Alpha0) + (key - SDLK_0));
    }
    if (key >= SDLK_F1 && key <= SDLK_F12) {
        return static_cast<KeyCode>(static_cast<int32_t>(KeyCode::F1) + (key - SDLK_F1));
    }
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) {
        return static_cast<KeyCode>(static_cast<int32_t>(KeyCode::Keypad1) + (key - SDLK_KP_1));
    }
    switch (key) {
    case SDLK_BACKSPACE:
        return KeyCode::Backspace;
    case SDLK_TAB:
        return KeyCode::Tab;
    case SDLK_RETURN:
        return KeyCode::Return;
    case SDLK_ESCAPE:
        return KeyCode::Escape;
    case SDLK_SPACE:
        return KeyCode::Space;
    case SDLK_DELETE:
        return KeyCode::Delete;
    case SDLK_UP:
        return KeyCode::UpArrow;
    case SDLK_DOWN:
        return KeyCode::DownArrow;
    case SDLK_LEFT:
        return KeyCode::LeftArrow;
    case SDLK_RIGHT:
        return KeyCode::RightArrow;
    case SDLK_INSERT:
        return KeyCode::Insert;
    case SDLK_HOME:
        return KeyCode::Home;
    case SDLK_END:
        return KeyCode::End;
    case SDLK_PAGEUP:
        return KeyCode::PageUp;
    case SDLK_PAGEDOWN:
        return KeyCode::PageDown;
    case SDLK_LSHIFT:
        return KeyCode::LeftShift;
    case SDLK_RSHIFT:
        return KeyCode::RightShift;
    case SDLK_LCTRL:
        return KeyCode::LeftControl;
    case SDLK_RCTRL:
        return KeyCode::RightControl;
    case SDLK_LALT:
        return KeyCode::LeftAlt;
    case SDLK_RALT:
        return KeyCode::RightAlt;
    case SDLK_KP_0:
        return KeyCode::Keypad0;
    case SDLK_KP_ENTER:
        return KeyCode::KeypadEnter;
    case SDLK_KP_PERIOD:
        return KeyCode::KeypadPeriod;
    case SDLK_KP_PLUS:
        return KeyCode::KeypadPlus;
    case SDLK_KP_MINUS:
        return KeyCode::KeypadMinus;
    case SDLK_MINUS:
        return KeyCode::Minus;
    case SDLK_EQUALS:
        return KeyCode::Equals;
    case SDLK_COMMA:
        return KeyCode::Comma;
    case SDLK_PERIOD:
        return KeyCode::Period;
    case SDLK_SLASH:
        return KeyCode::Slash;
    case SDLK_SEMICOLON:
        return KeyCode::Semicolon;
    case SDLK_QUOTE:
        return KeyCode::Quote;
    case SDLK_LEFTBRACKET:
        return KeyCode::LeftBracket;
    case SDLK_RIGHTBRACKET:
        return KeyCode::RightBracket;
    case SDLK_BACKSLASH:
        return KeyCode::Backslash;
    case SDLK_BACKQUOTE:
        return KeyCode::BackQuote;
    case SDLK_PAUSE:
        return KeyCode::Pause;
    default:
        return KeyCode::None;
    }
}

int TranslateMouseButton(uint8_t button)
{
    switch (button) {
    case SDL_BUTTON_LEFT:
        return 0;
    case SDL_BUTTON_RIGHT:
        return 1;
    case SDL_BUTTON_MIDDLE:
        return 2;
    case SDL_BUTTON_X1:
        return 3;
    case SDL_BUTTON_X2:
        return 4;
    default:
        return -1;
    }
}

} // namespace

struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool offscreen = false;
    bool fullscreen = false;
    // Set after each Present; the next Present waits on it (see Present).
    GLsync frameFence = nullptr;
    bool mouseTouching = false;
    SDL_GameController* controller = nullptr;
    float triggerBrake = 0.0f;
    float triggerThrottle = 0.0f;

    ~Impl()
    {
        if (controller != nullptr) {
            SDL_GameControllerClose(controller);
        }
        if (frameFence != nullptr && context != nullptr && SDL_GL_GetCurrentContext() == context) {
            glDeleteSync(frameFence);
        }
        if (context != nullptr) {
            SDL_GL_DeleteContext(context);
        }
        if (window != nullptr) {
            SDL_DestroyWindow(window);
        }
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
    }

    // Pointer positions count from the bottom-left corner; SDL's from the top-left.
    Vector2 ToScreen(int x, int y) const
    {
        int w = 0;
        int h = 0;
        SDL_GetWindowSize(window, &w, &h);
        return Vector2(static_cast<float>(x), static_cast<float>(h - y));
    }
};

Window::Window(std::unique_ptr<Impl> impl)
    : impl_(std::move(impl))
{
}

Window::~Window() = default;

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string& error)
{
    if (options.offscreen) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0) {
        error = std::string("cannot start the video system: ") + SDL_GetError();
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->offscreen = options.offscreen;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8); // masks clip by their shape
    uint32_t flags = SDL_WINDOW_OPENGL;
    if (options.resizable) {
        flags |= SDL_WINDOW_RESIZABLE;
    }
    if (options.fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    impl->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
        options.width, options.height, flags);
    if (impl->window == nullptr) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    impl->context = SDL_GL_CreateContext(impl->window);
    if (impl->context == nullptr) {
        error = std::string("cannot create an OpenGL 3.3 core context: ") + SDL_GetError();
        return nullptr;
    }
    impl->fullscreen = options.fullscreen;
    SDL_GL_SetSwapInterval(options.vsync && !options.offscreen ? 1 : 0);
    SDL_StartTextInput();
    if (Runtime::current() != nullptr) {
        Screen::SetSize(options.width, options.height);
    }
    return std::unique_ptr<Window>(new Window(std::move(impl)));
}

bool Window::PumpEvents()
{
    Runtime* runtime = Runtime::current();
    if (runtime == nullptr) {
        return true;
    }
    InputState& input = runtime->input();
    bool open = true;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        switch (event.type) {
        case SDL_QUIT:
            open = false;
            break;
        case SDL_KEYDOWN:
            if (event.key.repeat == 0) {
                const SDL_Keycode key = event.key.keysym.sym;
                if (key == SDLK_F11 || (key == SDLK_RETURN && (event.key.keysym.mod & KMOD_ALT) != 0)) {
                    SetFullscreen(!impl_->fullscreen);
                    break;
                }
                input.PressKey(TranslateKey(key));
            }
            break;
        case SDL_KEYUP:
            input.ReleaseKey(TranslateKey(event.key.keysym.sym));
            break;
        case SDL_TEXTINPUT:
            input.AddText(event.text.text);
            break;
        case SDL_MOUSEMOTION:
            input.SetMousePosition(impl_->ToScreen(event.motion.x, event.motion.y));
            if (impl_->mouseTouching) {
                input.MoveTouch(0, impl_->ToScreen(event.motion.x, event.motion.y));
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID) {
                break; // real touches arrive as finger events
            }
            const int button = TranslateMouseButton(event.button.button);
            const bool down = event.type == SDL_MOUSEBUTTONDOWN;
            const Vector2 at = impl_->ToScreen(event.button.x, event.button.y);
            input.SetMousePosition(at);
            if (button >= 0) {
                down ? input.PressMouseButton(button) : input.ReleaseMouseButton(button);
            }
            // The left button also acts as touch 0, so the game's touch controls work with a mouse.
            if (button == 0) {
                if (down) {
                    input.BeginTouch(0, at);
                } else {
                    input.EndTouch(0);
                }
                impl_->mouseTouching = down;
            }
            break;
        }
        case SDL_MOUSEWHEEL:
            input.AddMouseScroll(
                Vector2(static_cast<float>(event.wheel.x), static_cast<float>(event.wheel.y)));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const int id = 1 + static_cast<int>(event.tfinger.fingerId % 1000);
            const Vector2 at(event.tfinger.x * static_cast<float>(width()),
                (1.0f - event.tfinger.y) * static_cast<float>(height()));
            if (event.type == SDL_FINGERDOWN) {
                input.BeginTouch(id, at);
            } else if (event.type == SDL_FINGERMOTION) {
                input.MoveTouch(id, at);
            } else {
                input.EndTouch(id);
            }
            break;
        }
        case SDL_CONTROLLERDEVICEADDED:
            if (impl_->controller == nullptr) {
                impl_->controller = SDL_GameControllerOpen(event.cdevice.which);
            }
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (impl_->controller != nullptr) {
                SDL_GameControllerClose(impl_->controller);
                impl_->controller = nullptr;
                input.SetAxisValue("HorizontalStick_Android", 0.0f);
                input.SetAxisValue("HorizontalDpad_Android", 0.0f);
            }
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const bool down = event.type == SDL_CONTROLLERBUTTONDOWN;
            const auto button = static_cast<SDL_GameControllerButton>(event.cbutton.button);
            if (button == SDL_CONTROLLER_BUTTON_DPAD_LEFT || button == SDL_CONTROLLER_BUTTON_DPAD_RIGHT) {
                const float direction = button == SDL_CONTROLLER_BUTTON_DPAD_LEFT ? -1.0f : 1.0f;
                input.SetAxisValue("HorizontalDpad_Android", down ? direction : 0.0f);
            } else if (button <= SDL_CONTROLLER_BUTTON_Y) {
                const auto key
                    = static_cast<KeyCode>(static_cast<int32_t>(KeyCode::JoystickButton0) + button);
                down ? input.PressKey(key) : input.ReleaseKey(key);
            }
            break;
        }
        case SDL_CONTROLLERAXISMOTION: {
            const float value = std::clamp(static_cast<float>(event.caxis.value) / 32767.0f, -1.0f, 1.0f);
            if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
                input.SetAxisValue("HorizontalStick_Android", std::abs(value) < 0.1f ? 0.0f : value);
            } else if (event.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT
                || event.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT) {
                // Triggers act as the brake (left) and throttle (right) buttons.
                const bool left = event.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT;
                float& last = left ? impl_->triggerBrake : impl_->triggerThrottle;
                const KeyCode key = left ? KeyCode::JoystickButton1 : KeyCode::JoystickButton0;
                if (value > 0.5f && last <= 0.5f) {
                    input.PressKey(key);
                } else if (value <= 0.5f && last > 0.5f) {
                    input.ReleaseKey(key);
                }
                last = value;
            }
            break;
        }
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                Application::NotifyFocus(true);
                break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                input.ReleaseAll();
                impl_->mouseTouching = false;
                Application::NotifyFocus(false);
                break;
            case SDL_WINDOWEVENT_MINIMIZED:
                Application::NotifyPause(true);
                break;
            case SDL_WINDOWEVENT_RESTORED:
                Application::NotifyPause(false);
                break;
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                Screen::SetSize(event.window.data1, event.window.data2);
                break;
            default:
                break;
            }
            break;
        default:
            break;
        }
    }
    // Device tilt, emulated: the bracket keys lean the "device" left and right.
    const Uint8* keys = SDL_GetKeyboardState(nullptr);
    const float lean
        = (keys[SDL_SCANCODE_RIGHTBRACKET] ? 0.3f : 0.0f) - (keys[SDL_SCANCODE_LEFTBRACKET] ? 0.3f : 0.0f);
    input.SetAcceleration(Vector3(lean, -1.0f, 0.0f));
    return open;
}

void Window::Clear(const Color& color)
{
    const int32_t w = width();
    const int32_t h = height();
    // A camera that clears the whole window paints over this clear: it is left to the cameras.
    if (SceneRenderer* renderer = SceneRenderer::Find();
        renderer != nullptr && renderer->DeferWindowClear(color, w, h)) {
        glViewport(0, 0, w, h);
        return;
    }
    ClearWindow(color, w, h);
}

void Window::Present()
{
    SDL_GL_SwapWindow(impl_->window);
    // An offscreen swap flushes nothing, so the driver would queue frame after frame without limit
    // (and their memory with them). Each frame ends with a fence, and the next one waits until the
    // frame before it is done: at most one frame is in flight. A real window's swap throttles
    // already, and the wait then finds the fence signalled.
    GLsync fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    if (impl_->frameFence != nullptr) {
        constexpr GLuint64 kSecond = 1'000'000'000;
        glClientWaitSync(impl_->frameFence, GL_SYNC_FLUSH_COMMANDS_BIT, kSecond);
        glDeleteSync(impl_->frameFence);
    }
    impl_->frameFence = fence;
}

int32_t Window::width() const
{
    int w = 0;
    int h = 0;
    SDL_GL_GetDrawableSize(impl_->window, &w, &h);
    return w;
}

int32_t Window::height() const
{
    int w = 0;
    int h = 0;
    SDL_GL_GetDrawableSize(impl_->window, &w, &h);
    return h;
}

bool Window::fullscreen() const
{
    return impl_->fullscreen;
}

void Window::SetFullscreen(bool fullscreen)
{
    if (SDL_SetWindowFullscreen(impl_->window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) {
        impl_->fullscreen = fullscreen;
    }
}

void Window::SetVsync(bool vsync)
{
    SDL_GL_SetSwapInterval(vsync && !impl_->offscreen ? 1 : 0);
}

bool Window::offscreen() const
{
    return impl_->offscreen;
}

FramePixels Window::ReadPixels() const
{
    FramePixels pixels;
    pixels.width = width();
    pixels.height = height();
    pixels.rgba.resize(static_cast<size_t>(pixels.width) * static_cast<size_t>(pixels.height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    // OpenGL reads rows from the bottom, which is how our textures count them.
    glReadPixels(0, 0, pixels.width, pixels.height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.rgba.data());
    return pixels;
}

} // namespace engine
