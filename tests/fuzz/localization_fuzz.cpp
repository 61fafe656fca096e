// The localisation table (framework/Core/Localization) and the downloaded texts the framework's
// services read: a translation answer and a world-time answer. The input is the three texts
// separated by NUL bytes. A table that loads is written back as a table of the loaded texts, which
// must load to the same texts.
#include "framework/Core/Localization/LocalizationManager.h"
#include "framework/Core/Networking/GoogleTranslate.h"
#include "framework/Core/Timer/WorldTimeAPI.h"

#include "engine/core/game_object.h"
#include "engine/io/json_record.h"
#include "engine/io/resources.h"
#include "engine/io/text_asset.h"
#include "tests/fuzz/fuzz_support.h"

#include <map>
#include <memory>
#include <string>

namespace {

using lanesplit::fuzz::Check;
using lanesplit::fuzz::Fail;

constexpr const char* kPath = "Localization/Localization";

Zarvo::LocalizationManager& Module()
{
    lanesplit::fuzz::SharedRuntime();
    static Zarvo::LocalizationManager* module
        = engine::GameObject::Create("Localization")->AddComponent<Zarvo::LocalizationManager>();
    return *module;
}

std::map<std::string, std::string, std::less<>> Load(std::string_view table, engine::SystemLanguage language)
{
    Zarvo::LocalizationManager& module = Module();
    engine::Resources::RegisterAsset(
        kPath, std::make_shared<engine::TextAsset>("Localization", std::string(table)));
    module.SetLanguage(language);
    return module.k_LocalizedText;
}

void CheckTable(std::string_view table)
{
    for (const engine::SystemLanguage language :
        {engine::SystemLanguage::English, engine::SystemLanguage::Vietnamese}) {
        const auto loaded = Load(table, language);
        // Loaded texts hold no quote and no line break, and are trimmed: quoted, each reads back.
        std::string written = "Key," + std::string(engine::ToString(language)) + "\n";
        for (const auto& [key, text] : loaded) {
            Check(!key.empty() && key.find('"') == std::string::npos && text.find('"') == std::string::npos,
                "a loaded key or text holds a quote or is empty");
            written += "\"" + key + "\",\"" + text + "\"\n";
        }
        if (Load(written, language) != loaded) {
            Fail("a written table did not load back to the same texts");
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto [table, translation, worldTime] = lanesplit::fuzz::Split<3>(data, size);
    CheckTable(table);

    if (const std::optional<std::string> text = Zarvo::GoogleTranslate::ParseAnswer(translation)) {
        Check(text->size() <= translation.size(), "a translation longer than its answer");
    }

    try {
        const auto record = engine::io::FromJson<Zarvo::WorldTimeAPI::TimeData>(worldTime);
        if (const auto parsed = Zarvo::WorldTimeAPI::ParseDateTime(record.datetime)) {
            Check(parsed->ToString("yyyy-MM-dd") == record.datetime.substr(0, 10), "a date read as another");
        }
    } catch (const engine::io::JsonException&) {
    }
    (void)Zarvo::WorldTimeAPI::ParseDateTime(worldTime);
    return 0;
}
