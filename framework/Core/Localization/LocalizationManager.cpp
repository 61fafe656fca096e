/*
 * Loads one language's column of a comma-separated text table into a key-to-text map and serves
 * lookups from it. SetLanguage finds the asset and hands its text to ReadTable, which picks the
 * column by the header and fills the map row by row. SwitchLanguage does the same and then tells
 * the listeners. A language has to be set before GetKey returns any text.
 */
#include "framework/Core/Localization/LocalizationManager.h"

#include "framework/Core/Localization/LanguageObserver.h"
#include "framework/Core/Main/ConfigInit.h"
#include "framework/Core/Main/Main.h"
#include "framework/Development/Debug/ExLog.h"
#include "framework/Development/Debug/Logg.h"
#include "framework/Utility/EnumUtils.h"

#include "engine/core/ascii.h"
#include "engine/core/color.h"
#include "engine/io/format.h"
#include "engine/io/resources.h"
#include "engine/io/text_asset.h"

#include <algorithm>

namespace Zarvo {

namespace {

constexpr std::string_view kResourcesPrefix = "Resources/";

void LogGreen(std::string_view format, engine::SystemLanguage language)
{
    const std::string text = engine::Format(format, {engine::Boxed(std::string(engine::ToString(language)))});
    Logg::Log(ExLog::Size(text, 15), engine::Color::green);
}

std::string ConfiguredPath()
{
    // The path comes from the configuration on the scene's Main object; without either, the
    // default of PathConfigs applies.
    const Main* root = engine::Object::FindObjectOfType<Main>();
    if (root != nullptr && root->configInit) {
        return root->configInit->path.pathLoadFileCsv;
    }
    return PathConfigs{}.pathLoadFileCsv;
}

} // namespace

LocalizationManager::~LocalizationManager() = default;

// Returns views into text, so the text must outlive them. Quotes play no part here: a line break
// inside a quoted cell still ends the line.
std::vector<std::string_view> LocalizationManager::SplitLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t end = std::min(text.find_first_of("\r\n", start), text.size());
        // Skips empty pieces, which covers blank lines and the gap inside "\r\n": "a\r\nb" yields
        // "a" at 0, nothing at 2, then "b" at 3.
        if (end > start) {
            lines.push_back(text.substr(start, end - start));
        }
        start = end + 1;
    }
    return lines;
}

// Quotes only switch comma splitting off and on and are dropped from the cell: a,"b,c",d gives the
// three cells a, then b,c, then d.
std::vector<std::string> LocalizationManager::ParseLine(std::string_view line)
{
    std::vector<std::string> cells;
    std::string cell;
    bool inQuotes = false;
    for (const char c : line) {
        if (c == '"') {
            inQuotes = !inQuotes;
        } else if (c == ',' && !inQuotes) {
            cells.push_back(std::move(cell));
            // A moved-from string has no specified content, so it is cleared before the next cell
            // is gathered.
            cell.clear();
        } else {
            cell += c;
        }
    }
    // The last cell has no comma after it. Pushing it unconditionally also means the result holds
    // at least one cell, even for an empty line.
    cells.push_back(std::move(cell));
    return cells;
}

std::string LocalizationManager::ResourcePath(std::string_view configured)
{
    // Resource paths are relative to the Resources folder: "Resources/Data/Texts" becomes
    // "Data/Texts", and a path without the prefix passes unchanged.
    if (configured.starts_with(kResourcesPrefix)) {
        configured.remove_prefix(kResourcesPrefix.size());
    }
    return std::string(configured);
}

void LocalizationManager::SetLanguage(engine::SystemLanguage languageCode)
{
    // Set before loading, so after a failed load GetKey reports a missing key rather than an unset
    // language.
    _isSetDefaultLanguage = true;
    const std::string path = ResourcePath(ConfiguredPath());
    const auto* table = engine::Resources::Load<engine::TextAsset>(path);
    if (table == nullptr) {
        Logg::LogError("Not found localization file: " + path);
    } else {
        ReadTable(table->text(), languageCode);
    }
    _currentLanguage = languageCode;
    LogGreen("Set language to: {0}", languageCode);
}

void LocalizationManager::ReadTable(std::string_view text, engine::SystemLanguage language)
{
    const std::vector<std::string_view> lines = SplitLines(text);
    // Emptied before the header is searched, so a language without a column leaves no texts of the
    // previous one behind.
    k_LocalizedText.clear();
    const std::string_view name = engine::ToString(language);
    // The header is split on every comma, quotes and all.
    size_t column = 0;
    bool found = false;
    if (!lines.empty()) {
        std::string_view header = lines[0];
        for (size_t index = 0;; ++index) {
            const size_t comma = header.find(',');
            // The name must match the whole header cell exactly, case and spaces included. For the
            // header "Key,English,French", English gives column 1.
            if (header.substr(0, comma) == name) {
                column = index;
                found = true;
                break;
            }
            if (comma == std::string_view::npos) {
                break;
            }
            header.remove_prefix(comma + 1);
        }
    }
    if (!found) {
        Logg::LogError(engine::Format(
            "Language '{0}' not found in localization file.", {engine::Boxed(std::string(name))}));
        return;
    }
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::vector<std::string> cells = ParseLine(lines[i]);
        if (i == 0) {
            for (const std::string& cell : cells) {
                engine::SystemLanguage parsed{};
                // Header cells that name no language are passed over. The list outlives a reload,
                // hence the search that keeps repeated loads from adding a language twice.
                if (EnumUtils::TryParse(cell, false, parsed)
                    && std::find(_listLanguagesCvs.begin(), _listLanguagesCvs.end(), parsed)
                        == _listLanguagesCvs.end()) {
                    _listLanguagesCvs.push_back(parsed);
                }
            }
            continue;
        }
        // Reading cells[0] needs no size check, as ParseLine returns at least one cell.
        const std::string_view key = engine::Trim(cells[0]);
        if (column < cells.size() && !key.empty()) {
            // When a key occurs in several rows, the last one stands.
            k_LocalizedText.insert_or_assign(std::string(key), std::string(engine::Trim(cells[column])));
        } else {
            // The number counts the header as 1 and leaves out blank lines, which SplitLines has
            // already dropped.
            Logg::LogWarning(engine::Format("Invalid or missing data at line {0} in localization file.",
                {engine::Boxed(static_cast<int32_t>(i + 1))}));
        }
    }
    LogGreen("Load localization data for language: {0}", language);
}

void LocalizationManager::SwitchLanguage(engine::SystemLanguage language)
{
    // Loaded before the notification, so a listener that looks up its text in the callback reads
    // the new table.
    SetLanguage(language);
    LanguageObserver::Notify();
}

std::string LocalizationManager::GetKey(std::string_view key) const
{
    // Both failures log an error and return an empty string, so a caller cannot tell them from an
    // entry whose text is empty.
    if (!_isSetDefaultLanguage) {
        Logg::LogError("Please set default language first." + std::string(key));
        return {};
    }
    if (const auto found = k_LocalizedText.find(key); found != k_LocalizedText.end()) {
        return found->second;
    }
    Logg::LogError("Key '" + std::string(key) + "' not found in localization data.");
    return {};
}

} // namespace Zarvo
