// The UI pass at 1280x720 in an offscreen window: one frame of a screen of 200 UI elements (180
// sliced images and 20 texts of 100 characters, 2,000 characters in all) on an overlay canvas,
// unchanged from frame to frame; the same screen with one text rewritten every frame (its layout
// and mesh rebuilt); and with a rich-text line of a HUD (score and combo in colour, size and bold
// tags) rewritten every frame. A HUD's texts change every frame: those frames allocate nothing
// once every glyph is in the atlas (the new texts are written into kept buffers).
// Without a window, the same screen under an event system: frames with no pointer event (nothing
// to raycast), frames with a finger moving over it, and one raycast of the screen. Each frame ends with
// glFinish so the rasteriser's work is counted; "cpu_ms" is a frame's CPU time over every thread of the
// process.
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/screen.h"
#include "engine/graphics/sprite.h"
#include "engine/render/canvas_renderer.h"
#include "engine/render/window.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"
#include "engine/ui/input_module.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rich_text.h"

#include <GL/glcorearb.h>
#include <benchmark/benchmark.h>

#include "bench/support/alloc_counter.h"
#include "bench/support/process_cpu.h"

#include <charconv>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr double kFrame = 1.0 / 60.0;
constexpr int kImages = 180;
constexpr int kTexts = 20;
constexpr int kCharacters = 100;

struct UiSession {
    std::unique_ptr<engine::Runtime> runtime;
    std::unique_ptr<engine::Window> window;
    std::vector<engine::Text*> texts;
    engine::UIRichText* hud = nullptr;
    std::string line; // the next text, built here so that building it allocates nothing
    std::string error;

    engine::EventSystem* events = nullptr;

    // In an offscreen window, or with an event system and no window.
    explicit UiSession(bool withEvents = false)
    {
        setenv("MESA_GL_VERSION_OVERRIDE", "3.3", 0);
        runtime = std::make_unique<engine::Runtime>(engine::RuntimeOptions{.seed = 7});
        runtime->log().SetConsoleEnabled(false);
        if (withEvents) {
            engine::GetOrAddSubsystem<engine::ScreenState>()->SetSize(kWidth, kHeight);
        } else {
            engine::WindowOptions options;
            options.width = kWidth;
            options.height = kHeight;
            options.offscreen = true;
            window = engine::Window::Open(options, error);
            engine::GetOrAddSubsystem<engine::CanvasRenderer>();
        }
        auto* canvas = engine::GameObject::Create("Canvas")->AddComponent<engine::Canvas>();
        if (withEvents) {
            canvas->gameObject()->AddComponent<engine::GraphicRaycaster>();
            engine::GameObject* system = engine::GameObject::Create("EventSystem");
            events = system->AddComponent<engine::EventSystem>();
            system->AddComponent<engine::StandaloneInputModule>();
        }
        const auto sprite
            = engine::Sprite::CreateRoundedRect(32, 32, 8.0f, engine::Color32{255, 255, 255, 255});
        for (int i = 0; i < kImages; ++i) {
            auto* image = engine::GameObject::Create("Image")->AddComponent<engine::Image>();
            Place(image, canvas, static_cast<float>(i % 18) * 70.0f, static_cast<float>(i / 18) * 44.0f,
                64.0f, 40.0f);
            image->SetSprite(sprite);
            image->SetType(engine::Image::Type::Sliced);
            image->SetColor(engine::Color(0.2f + 0.004f * static_cast<float>(i), 0.4f, 0.8f, 0.8f));
        }
        for (int i = 0; i < kTexts; ++i) {
            auto* text = engine::GameObject::Create("Text")->AddComponent<engine::Text>();
            Place(text, canvas, static_cast<float>(i % 2) * 640.0f, static_cast<float>(i / 2) * 70.0f + 10.0f,
                620.0f, 60.0f);
            text->SetFontSize(16);
            WriteLine(line, i, 0);
            text->SetText(line);
            texts.push_back(text);
        }
        hud = engine::GameObject::Create("Hud")->AddComponent<engine::UIRichText>();
        Place(hud, canvas, 20.0f, 660.0f, 600.0f, 50.0f);
        hud->SetFontSize(24.0f);
        WriteHud(line, 0);
        hud->SetText(line);
        line.reserve(256);
    }
    ~UiSession()
    {
        window.reset();
        runtime.reset();
    }
    static void Place(engine::Graphic* graphic, engine::Canvas* canvas, float x, float y, float w, float h)
    {
        graphic->transform()->SetParent(canvas->transform(), false);
        auto* rect = graphic->rectTransform();
        rect->SetAnchorMin(engine::Vector2::zero);
        rect->SetAnchorMax(engine::Vector2::zero);
        rect->SetPivot(engine::Vector2::zero);
        rect->SetAnchoredPosition(engine::Vector2(x, y));
        rect->SetSizeDelta(engine::Vector2(w, h));
    }
    static void Append(std::string& out, int value)
    {
        char digits[16];
        const auto end = std::to_chars(digits, digits + sizeof(digits), value).ptr;
        out.append(digits, end);
    }
    // kCharacters characters of text, varied by `frame`.
    static void WriteLine(std::string& line, int index, int frame)
    {
        line = "Rider ";
        Append(line, index);
        line += " lap ";
        Append(line, frame % 1000);
        line += ' ';
        while (line.size() < static_cast<size_t>(kCharacters)) {
            line += static_cast<char>('a' + (line.size() * 7 + static_cast<size_t>(index)) % 26);
            if (line.size() % 9 == 0) {
                line += ' ';
            }
        }
        line.resize(kCharacters);
    }
    // A HUD line: the score and the combo, varied by `frame`.
    static void WriteHud(std::string& line, int frame)
    {
        line = "<b>SCORE</b> <color=#FFD700>";
        Append(line, 100000 + frame * 37 % 900000);
        line += "</color>  <size=30>x";
        Append(line, 1 + frame % 9);
        line += "</size> <color=#9CD0FF>";
        Append(line, 120 + frame % 80);
        line += " km/h</color>";
    }
    void Frame()
    {
        if (!window) {
            runtime->RunFrame(kFrame);
            return;
        }
        window->Clear(engine::Color(0.08f, 0.10f, 0.14f, 1.0f));
        runtime->RunFrame(kFrame);
        glFinish();
        window->Present();
    }
};

enum class Changing {
    Nothing,
    OneText,
    RichHudLine,
};

void Run(benchmark::State& state, Changing changing)
{
    UiSession session;
    if (!session.window) {
        state.SkipWithError(("no offscreen window: " + session.error).c_str());
        return;
    }
    const auto change = [&session, changing](int frame) {
        if (changing == Changing::OneText) {
            UiSession::WriteLine(session.line, frame % kTexts, frame);
            session.texts[static_cast<size_t>(frame % kTexts)]->SetText(session.line);
        } else if (changing == Changing::RichHudLine) {
            UiSession::WriteHud(session.line, frame);
            session.hud->SetText(session.line);
        }
    };
    // Every glyph into the atlas, every buffer grown.
    constexpr int kWarmUp = 60;
    for (int i = 0; i < kWarmUp; ++i) {
        change(i);
        session.Frame();
    }
    int64_t frames = 0;
    const double cpuBefore = bench::ProcessCpuSeconds();
    const uint64_t allocationsBefore = bench::Allocations();
    for (auto _ : state) {
        change(kWarmUp + static_cast<int>(frames));
        session.Frame();
        ++frames;
    }
    // Read before the counters below are filled in: they allocate too.
    const uint64_t allocated = bench::Allocations() - allocationsBefore;
    const double cpu = bench::ProcessCpuSeconds() - cpuBefore;
    const engine::CanvasRenderStats& stats = engine::FindSubsystem<engine::CanvasRenderer>()->stats();
    state.counters["frames"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    state.counters["cpu_ms"] = frames > 0 ? cpu * 1000.0 / static_cast<double>(frames) : 0.0;
    state.counters["graphics"] = stats.graphics;
    state.counters["draws"] = stats.drawCalls;
    state.counters["vertices"] = stats.vertices;
    state.counters["allocs_per_frame"]
        = frames > 0 ? static_cast<double>(allocated) / static_cast<double>(frames) : 0.0;
}

void BM_UiScreenFrame(benchmark::State& state)
{
    Run(state, Changing::Nothing);
}
BENCHMARK(BM_UiScreenFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

void BM_UiScreenFrameWithOneTextChanging(benchmark::State& state)
{
    Run(state, Changing::OneText);
}
BENCHMARK(BM_UiScreenFrameWithOneTextChanging)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

void BM_UiScreenFrameWithARichHudLineChanging(benchmark::State& state)
{
    Run(state, Changing::RichHudLine);
}
BENCHMARK(BM_UiScreenFrameWithARichHudLineChanging)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);

// Frames of the screen under an event system: with no pointer event, or with a finger moving.
void RunEvents(benchmark::State& state, bool fingerMoving)
{
    UiSession session(true);
    engine::InputState& input = session.runtime->input();
    if (fingerMoving) {
        input.BeginTouch(0, {300.0f, 200.0f});
    }
    for (int i = 0; i < 10; ++i) {
        session.Frame();
    }
    int64_t frames = 0;
    for (auto _ : state) {
        if (fingerMoving) {
            input.MoveTouch(0, {300.0f + static_cast<float>(frames % 200), 200.0f});
        }
        session.Frame();
        ++frames;
    }
}

void BM_UiEventsFrameWithNoPointerEvent(benchmark::State& state)
{
    RunEvents(state, false);
}
BENCHMARK(BM_UiEventsFrameWithNoPointerEvent)->Unit(benchmark::kMicrosecond);

void BM_UiEventsFrameWithAFingerMoving(benchmark::State& state)
{
    RunEvents(state, true);
}
BENCHMARK(BM_UiEventsFrameWithAFingerMoving)->Unit(benchmark::kMicrosecond);

void BM_UiRaycastOfTheScreen(benchmark::State& state)
{
    UiSession session(true);
    session.Frame();
    engine::PointerEventData data;
    data.position = engine::Vector2(300.0f, 200.0f);
    std::vector<engine::RaycastResult> results;
    size_t hits = 0;
    for (auto _ : state) {
        session.events->RaycastAll(data, results);
        hits = results.size();
    }
    state.counters["hits"] = static_cast<double>(hits);
}
BENCHMARK(BM_UiRaycastOfTheScreen)->Unit(benchmark::kMicrosecond);

} // namespace
