// The lanesplit executable: a window by default, or a headless (offscreen) session, optionally
// driven by a script.
#include "app/first_scene.h"
#include "app/input_axes.h"
#include "app/race_scene/race_scene.h"
#include "app/script_runner.h"
#include "app/sdk_scene/sdk_scene.h"
#include "app/showcase/showcase.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/io/data_folder.h"
#include "engine/io/preferences.h"
#include "engine/net/network.h"
#include "engine/render/canvas_renderer.h"
#include "engine/render/capture.h"
#include "engine/render/scene_renderer.h"
#include "engine/render/screen_capture.h"
#include "engine/render/window.h"
#include "platform/common/callback_thread.h"
#ifdef LANESPLIT_DEV
#include "game/ride/Cheats/CheatGameConsole.h"
#include "platform/console/console.h"
#endif

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

namespace {

struct Options {
    bool headless = false;
    bool offline = false;
    bool console = false;
    bool showcase = false;
    std::string script;
    std::string dataDir;
    std::optional<int32_t> seed;
    int64_t frames = -1;
};

void PrintHelp()
{
    std::printf("lanesplit %s - a motorbike traffic-racing game\n"
                "\n"
                "Usage: lanesplit [options]\n"
                "\n"
                "  --headless        run offscreen at a fixed frame time, as fast as possible\n"
                "  --script FILE     drive the session with a script (see the README)\n"
                "  --frames N        stop after N frames\n"
                "  --seed N          seed the random sources\n"
                "  --data-dir DIR    keep progress and settings in DIR\n"
                "  --offline         never connect beyond this machine\n"
                "  --showcase        open the engine showcase instead of the game\n"
#ifdef LANESPLIT_DEV
                "  --console         read developer console commands from standard input\n"
#endif
                "  --version         print the version and exit\n"
                "  --help            show this text and exit\n",
        LANESPLIT_VERSION);
}

bool HasDisplay()
{
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x != nullptr && *x != '\0') || (wayland != nullptr && *wayland != '\0');
}

// Parses the command line; returns an exit code when the program should stop at once.
std::optional<int> ParseOptions(int argc, char** argv, Options& options)
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        auto value = [&](const char* what) -> const char* {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "lanesplit: %s needs %s (see --help)\n", argv[i], what);
                return nullptr;
            }
            return argv[++i];
        };
        auto number = [](const char* text, int64_t& out) {
            char* end = nullptr;
            errno = 0;
            const long long parsed = std::strtoll(text, &end, 10);
            if (errno != 0 || end == text || *end != '\0') {
                return false;
            }
            out = parsed;
            return true;
        };
        if (arg == "--help" || arg == "-h") {
            PrintHelp();
            return 0;
        }
        if (arg == "--version") {
            std::printf("lanesplit %s\n", LANESPLIT_VERSION);
            return 0;
        }
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--offline") {
            options.offline = true;
        } else if (arg == "--showcase") {
            options.showcase = true;
#ifdef LANESPLIT_DEV
        } else if (arg == "--console") {
            options.console = true;
#endif
        } else if (arg == "--script") {
            const char* file = value("a script file");
            if (file == nullptr) {
                return 2;
            }
            options.script = file;
        } else if (arg == "--data-dir") {
            const char* dir = value("a folder");
            if (dir == nullptr) {
                return 2;
            }
            if (*dir == '\0') {
                // An empty text would mean "no choice" and use the player's own folder.
                std::fprintf(stderr, "lanesplit: --data-dir needs a folder, not an empty text\n");
                return 2;
            }
            options.dataDir = dir;
        } else if (arg == "--frames" || arg == "--seed") {
            const char* text = value("a number");
            int64_t parsed = 0;
            if (text == nullptr) {
                return 2;
            }
            if (!number(text, parsed) || parsed < 0 || (arg == "--seed" && parsed > INT32_MAX)) {
                std::fprintf(
                    stderr, "lanesplit: %s needs a whole number of 0 or more, not '%s'\n", argv[i - 1], text);
                return 2;
            }
            if (arg == "--frames") {
                options.frames = parsed;
            } else {
                options.seed = static_cast<int32_t>(parsed);
            }
        } else {
            std::fprintf(stderr, "lanesplit: unknown option '%s' (see --help)\n", argv[i]);
            return 2;
        }
    }
    return std::nullopt;
}

// A standard stream the caller closed is opened on /dev/null, so that no file the game opens takes
// its number: the console would read commands from it, the log would write into it.
void OpenClosedStandardStreams()
{
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) == -1 && errno == EBADF) {
            // The lowest free number: this one, the ones below are open.
            ::open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
        }
    }
}

} // namespace

// Run by hand from the test tree (ASan), a session ends with 0: the GL driver's allocations that
// outlive it are not leaks of ours. The test binaries set the same for their GL tests.
extern "C" const char* __asan_default_options()
{
    return "detect_stack_use_after_return=1:detect_leaks=0";
}

extern "C" const char* __ubsan_default_options()
{
    return "print_stacktrace=1";
}

int main(int argc, char** argv)
{
    OpenClosedStandardStreams();
    Options options;
    if (std::optional<int> exitCode = ParseOptions(argc, argv, options)) {
        return *exitCode;
    }
    if (!options.headless && !HasDisplay()) {
        std::printf("lanesplit: no display found, running a short headless session instead\n");
        std::fflush(stdout);
        options.headless = true;
        if (options.frames < 0 && options.script.empty()) {
            options.frames = 120;
        }
    }

    lanesplit::ScriptRunner script;
    // Scripted sessions drive the simulated ad network with "ads ..." lines.
    lanesplit::AddStandInCommands(script);
    // ... and load the SDK's scene and ask its ads facade for adverts with "scene" and "advert".
    lanesplit::AddSdkSceneCommands(script);
    // ... and start races the way the menu does, with "race ..." lines and "dump race".
    lanesplit::AddRaceCommands(script);
    if (!options.script.empty()) {
        std::string error;
        if (!script.Load(options.script, error)) {
            std::fprintf(stderr, "lanesplit: %s\n", error.c_str());
            return 2;
        }
    }

    engine::RuntimeOptions runtimeOptions;
    runtimeOptions.seed = options.seed;
    runtimeOptions.dataDir = options.dataDir;
    runtimeOptions.offline = options.offline;
    engine::Runtime runtime(runtimeOptions);
    if (std::string error; !engine::io::PrepareDataFolder(error)) {
        std::fprintf(stderr, "lanesplit: cannot use the data folder: %s\n", error.c_str());
        return 1;
    }
    engine::LogCapture logCapture;
    lanesplit::RegisterInputAxes();
    // Real reachability and the browser opener; headless runs record the pages they would open.
    engine::GetOrAddSubsystem<engine::net::Network>()->SetHeadless(options.headless);

    engine::WindowOptions windowOptions;
    windowOptions.offscreen = options.headless;
    std::string windowError;
    std::unique_ptr<engine::Window> window = engine::Window::Open(windowOptions, windowError);
    if (!window) {
        if (!options.headless) {
            std::fprintf(stderr, "lanesplit: %s\n", windowError.c_str());
            return 1;
        }
        engine::Debug::LogWarning("no offscreen window (" + windowError + "); running without one");
    }

#ifdef LANESPLIT_DEV
    // The developer console: an overlay (back-quote key), and standard input when it is a
    // terminal or --console asks for it.
    platform::console::Start(options.console);
    lanesplit::AddStandInCommands(*engine::GetOrAddSubsystem<platform::console::Console>());
    CheatGameConsole::AddCommands(*engine::GetOrAddSubsystem<platform::console::Console>());
#endif

    // The renderer draws every camera, even in a scene with nothing else to draw.
    if (window) {
        engine::GetOrAddSubsystem<engine::SceneRenderer>();
        engine::GetOrAddSubsystem<engine::CanvasRenderer>();
    }

    // Captures asked for by the game (screenshots) read the frame the window is drawing.
    if (window) {
        engine::ScreenCapture::SetFrameSource([&window](engine::FramePixels& pixels, std::string&) {
            pixels = window->ReadPixels();
            return true;
        });
    }

    // The game's first scene, or the engine showcase when asked for.
    const int firstScene = lanesplit::RegisterFirstScene();
    lanesplit::RegisterShowcase();
    lanesplit::RegisterSdkScene();
    lanesplit::RegisterRaceScenes();
    if (options.showcase) {
        engine::SceneManager::LoadScene("Showcase");
    } else {
        engine::SceneManager::LoadScene(firstScene);
    }

    lanesplit::ScriptRunner::Hooks hooks;
    hooks.output = [](const std::string& line) {
        std::fputs(line.c_str(), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
    };
    hooks.screenshot = [&window](const std::string& path, std::string& error) {
        if (!window) {
            error = "no window to capture";
            return false;
        }
        return engine::WritePng(window->ReadPixels(), path, error);
    };
    hooks.takeLog = [&logCapture] {
        std::vector<std::pair<std::string, std::string>> lines;
        for (const auto& entry : logCapture.entries()) {
            lines.emplace_back(std::string(engine::ToString(entry.type)), entry.message);
        }
        logCapture.Clear();
        return lines;
    };

    const double headlessFrame = 1.0 / 60.0;
    auto last = std::chrono::steady_clock::now();
    int exitCode = 0;
    for (int64_t frame = 0; options.frames < 0 || frame < options.frames; ++frame) {
        if (window && !window->PumpEvents()) {
            break;
        }
        if (!options.script.empty()) {
            const bool more = script.Step(hooks);
            if (script.failed()) {
                std::fprintf(stderr, "lanesplit: %s\n", script.error().c_str());
                exitCode = 2;
                break;
            }
            if (!more || script.quitRequested()) {
                break;
            }
        }
        double dt = headlessFrame;
        if (!options.headless) {
            const auto now = std::chrono::steady_clock::now();
            dt = std::chrono::duration<double>(now - last).count();
            last = now;
        }
        if (window) {
            window->Clear(engine::Color(0.08f, 0.10f, 0.14f, 1.0f));
        }
        runtime.RunFrame(dt);
        if (options.headless) {
            // A headless frame takes no wall time to speak of: wait for what the stand-ins
            // answer in it, so a session plays the same however loaded the machine is.
            if (auto* callbacks = engine::FindSubsystem<platform::CallbackThread>()) {
                callbacks->Drain();
            }
        }
        if (window) {
            window->Present();
        }
        if (engine::Application::quitRequested()) {
            exitCode = engine::GetOrAddSubsystem<engine::ApplicationState>()->exitCode;
            break;
        }
        const int32_t target = engine::Time::targetFrameRate();
        if (!options.headless && target > 0) {
            const auto frameEnd = last + std::chrono::duration<double>(1.0 / target);
            std::this_thread::sleep_until(frameEnd);
        }
    }
    engine::Application::NotifyQuitting();
    engine::Preferences::Save();
    return exitCode;
}
