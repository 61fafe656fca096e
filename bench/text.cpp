// Laying out and meshing 2,000 characters of rich text (colour, size, bold and link tags, word
// wrapping in a 900-unit-wide box) on the UI variant and the 3D variant, glyphs already in the
// atlas. Neither must allocate: the 3D path copies its arrays into the Mesh's kept storage.
// Parsing markup from outside (up to 1 MiB) that is mostly brackets which never make a tag: the
// time per byte must stay that of plain text ("Complexity" reports the fitted order).
#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/core/runtime.h"
#include "engine/core/screen.h"
#include "engine/text/text_markup.h"
#include "engine/text/world_rich_text.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_rich_text.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/support/alloc_counter.h"

namespace {

constexpr int kCharacters = 2000;

// Words in plain, coloured, sized, bold and linked runs, until 2,000 characters are shown.
std::string RichParagraph()
{
    const char* words[] = {"Lane", "split", "through", "traffic", "at", "speed", "near", "miss", "bonus",
        "combo", "police", "chase", "wheelie", "overtake", "nitro", "highway"};
    std::string text;
    int shown = 0;
    for (int i = 0; shown < kCharacters; ++i) {
        std::string word = words[i % 16];
        if (shown + static_cast<int>(word.size()) + 1 > kCharacters) {
            word.resize(static_cast<size_t>(kCharacters - shown - 1));
        }
        switch (i % 5) {
        case 1:
            text += "<color=#FFD700>" + word + "</color>";
            break;
        case 2:
            text += "<size=40>" + word + "</size>";
            break;
        case 3:
            text += "<b>" + word + "</b>";
            break;
        case 4:
            text += "<link=\"wave\"><color=yellow>" + word + "</color></link>";
            break;
        default:
            text += word;
            break;
        }
        text += ' ';
        shown += static_cast<int>(word.size()) + 1;
    }
    return text;
}

template <typename Build>
void RunLayouts(benchmark::State& state, engine::RichText& text)
{
    text.SetText(RichParagraph());
    text.ForceMeshUpdate(); // glyphs rasterised, buffers grown
    text.ForceMeshUpdate();
    if (text.textInfo().characterCount() != kCharacters) {
        state.SkipWithError("the paragraph is not 2,000 characters");
        return;
    }
    const uint64_t before = bench::Allocations();
    uint64_t layouts = 0;
    for (auto _ : state) {
        text.ForceMeshUpdate();
        benchmark::DoNotOptimize(text.textInfo().meshInfo.data());
        ++layouts;
    }
    const uint64_t allocated = bench::Allocations() - before;
    state.counters["allocs_per_layout"]
        = layouts > 0 ? static_cast<double>(allocated) / static_cast<double>(layouts) : 0;
    state.counters["lines"] = text.textInfo().lineCount();
    state.SetItemsProcessed(static_cast<int64_t>(layouts) * kCharacters);
    if (Build::mustNotAllocate && allocated != 0) {
        state.SkipWithError("a steady-state layout allocated");
    }
}

struct UIBuild {
    static constexpr bool mustNotAllocate = true;
};
struct WorldBuild {
    static constexpr bool mustNotAllocate = true;
};

void BM_UIRichText2000Characters(benchmark::State& state)
{
    engine::Runtime runtime(engine::RuntimeOptions{.seed = 1});
    runtime.log().SetConsoleEnabled(false);
    engine::GetOrAddSubsystem<engine::ScreenState>()->SetSize(1280, 720);
    auto* canvas = engine::GameObject::Create("Canvas")->AddComponent<engine::Canvas>();
    auto* text = engine::GameObject::Create("Text")->AddComponent<engine::UIRichText>();
    text->transform()->SetParent(canvas->transform(), false);
    text->rectTransform()->SetSizeDelta({900.0f, 700.0f});
    text->SetFontSize(24.0f);
    RunLayouts<UIBuild>(state, *text);
}
BENCHMARK(BM_UIRichText2000Characters)->Unit(benchmark::kMicrosecond);

void BM_WorldRichText2000Characters(benchmark::State& state)
{
    engine::Runtime runtime(engine::RuntimeOptions{.seed = 1});
    runtime.log().SetConsoleEnabled(false);
    auto* text = engine::GameObject::Create("Text")->AddComponent<engine::WorldRichText>();
    dynamic_cast<engine::RectTransform*>(text->transform())->SetSizeDelta({90.0f, 70.0f});
    text->SetFontSize(24.0f);
    RunLayouts<WorldBuild>(state, *text);
}
BENCHMARK(BM_WorldRichText2000Characters)->Unit(benchmark::kMicrosecond);

// Texts of `bytes` bytes that a naive parser reads again from every '<'.
enum class Markup {
    Plain, // no brackets at all
    Unclosed, // "<<<<...": no '>' anywhere
    OneCloseAtTheEnd, // "<<<<...>": every '<' reaches the same '>'
    UnparsedColours, // "<color=<color=...>": colour values that never parse
    SpacedClosings, // "</</...</" and spaces to the '>': the same blank run before every close
};

std::string MarkupText(Markup kind, size_t bytes)
{
    std::string text;
    text.reserve(bytes);
    switch (kind) {
    case Markup::Plain:
        while (text.size() < bytes) {
            text += "lane split ";
        }
        break;
    case Markup::Unclosed:
        text.assign(bytes, '<');
        break;
    case Markup::OneCloseAtTheEnd:
        text.assign(bytes - 1, '<');
        break;
    case Markup::UnparsedColours:
        while (text.size() + 7 < bytes) {
            text += "<color=";
        }
        break;
    case Markup::SpacedClosings:
        while (text.size() < bytes / 2) {
            text += "</";
        }
        text.append(bytes - 1 - text.size(), ' ');
        break;
    }
    if (kind != Markup::Plain && kind != Markup::Unclosed) {
        text.push_back('>');
    }
    text.resize(bytes, ' ');
    return text;
}

void BM_MarkupParse(benchmark::State& state, Markup kind)
{
    const auto bytes = static_cast<size_t>(state.range(0));
    const std::string text = MarkupText(kind, bytes);
    engine::MarkupParser parser;
    std::vector<engine::MarkupCharacter> characters;
    std::vector<engine::TextLinkInfo> links;
    for (auto _ : state) {
        parser.Parse(text, true, engine::MarkupStyle{}, characters, links);
        benchmark::DoNotOptimize(characters.data());
    }
    state.SetComplexityN(state.range(0));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
#define LANESPLIT_MARKUP_BENCH(name, kind)                                                                   \
    BENCHMARK_CAPTURE(BM_MarkupParse, name, kind)                                                            \
        ->RangeMultiplier(4)                                                                                 \
        ->Range(16 << 10, 1 << 20)                                                                           \
        ->Unit(benchmark::kMillisecond)                                                                      \
        ->Complexity()
LANESPLIT_MARKUP_BENCH(plain, Markup::Plain);
LANESPLIT_MARKUP_BENCH(unclosed, Markup::Unclosed);
LANESPLIT_MARKUP_BENCH(one_close_at_the_end, Markup::OneCloseAtTheEnd);
LANESPLIT_MARKUP_BENCH(unparsed_colours, Markup::UnparsedColours);
LANESPLIT_MARKUP_BENCH(spaced_closings, Markup::SpacedClosings);

} // namespace
