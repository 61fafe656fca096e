// Preferences::Save() of 500 keys (a third each int, float and text), the size of a well-played
// game's preferences, into a temporary data folder; and the file's text alone, without the disk.
#include "engine/core/runtime.h"
#include "engine/io/preferences.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;

// Sets up a runtime on a fresh folder, fills in the keys and clears both away again, so that each
// benchmark starts from the same preferences. One loop then saves through the static Preferences
// call, the other builds the text from the store; setup and teardown stay outside both loops.
class TemporaryRuntime {
public:
    TemporaryRuntime()
    {
        // mkdtemp writes the folder's final name over the X's, so it needs a string it may change.
        std::string pattern = (fs::temp_directory_path() / "lanesplit-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        folder_ = pattern;
        runtime_.emplace(engine::RuntimeOptions{.seed = 1, .dataDir = folder_.string()});
        runtime_->log().SetConsoleEnabled(false);
        for (int i = 0; i < 500; ++i) {
            const std::string key = "key_" + std::to_string(i);
            // Key 4 becomes the float 0.548 and key 5 the text "value of key_5".
            switch (i % 3) {
            case 0:
                engine::Preferences::SetInt(key, i * 7919);
                break;
            case 1:
                engine::Preferences::SetFloat(key, static_cast<float>(i) * 0.137f);
                break;
            default:
                engine::Preferences::SetString(key, "value of " + key);
                break;
            }
        }
    }
    ~TemporaryRuntime()
    {
        // The runtime goes first, while its data folder still exists. The error_code overload
        // keeps a failed removal from throwing out of the destructor.
        runtime_.reset();
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

private:
    fs::path folder_;
    std::optional<engine::Runtime> runtime_;
};

void BM_Save500Keys(benchmark::State& state)
{
    TemporaryRuntime runtime;
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::Preferences::Save());
    }
}
BENCHMARK(BM_Save500Keys)->Unit(benchmark::kMicrosecond);

void BM_Serialize500Keys(benchmark::State& state)
{
    TemporaryRuntime runtime;
    // Looked up once, so the loop times Serialize alone.
    const engine::io::PreferencesStore* store = engine::GetOrAddSubsystem<engine::io::PreferencesStore>();
    for (auto _ : state) {
        benchmark::DoNotOptimize(store->Serialize());
    }
}
BENCHMARK(BM_Serialize500Keys)->Unit(benchmark::kMicrosecond);

} // namespace
