#pragma once
// The localisation module (Main::Localization()): one comma-separated table of keys and texts per
// language, loaded from the resources at the configured path ("Localization/Localization" by
// default). Setting a language loads its column; switching also tells the observer topic
// "UpdateLanguage", on which LocalizedText components rewrite themselves. Nothing is loaded until
// a language is set.
//
// The table: lines split on carriage returns and line feeds (empty ones dropped); the header's
// first cell names the key column, every other cell a language by its enumeration name. A cell may
// be quoted to hold commas; a quote only toggles quoting, there is no escape for a literal one.

#include "framework/Core/Main/GameFrameworkComponent.h"

#include "engine/net/system_info.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Zarvo {

class LocalizationManager : public GameFrameworkComponent {
public:
    LocalizationManager() = default;
    LocalizationManager(const LocalizationManager&) = default;
    ~LocalizationManager() override;

    void OnInit() override { }

    bool IsSetDefaultLanguage() const { return _isSetDefaultLanguage; }
    engine::SystemLanguage GetCurrentLanguage() const { return _currentLanguage; }
    // A copy of the languages every load so far found in the table's header, in header order.
    std::vector<engine::SystemLanguage> GetAllLanguages() const { return _listLanguagesCvs; }

    // Loads the table's column of the language and makes the language current (also when the
    // load fails: the failure is logged and the texts stay as the load left them).
    void SetLanguage(engine::SystemLanguage languageCode);
    // SetLanguage, then notifies "UpdateLanguage" when the observer module exists.
    void SwitchLanguage(engine::SystemLanguage language);
    // The key's text in the current language; "" with an error line before any language was set
    // or for a key the table does not hold.
    std::string GetKey(std::string_view key) const;

    // The table's text rules, shared with the tests and the fuzz target.
    // The non-empty lines of a text, split on "\r" and "\n".
    static std::vector<std::string_view> SplitLines(std::string_view text);
    // The cells of one line: a quote toggles quoting and is dropped, a comma outside quotes ends
    // a cell; n commas outside quotes give n + 1 cells.
    static std::vector<std::string> ParseLine(std::string_view line);
    // The resource path of the configured table path: "Resources/" at its start is dropped.
    static std::string ResourcePath(std::string_view configured);

    std::map<std::string, std::string, std::less<>> k_LocalizedText;

private:
    // Fills k_LocalizedText from the table's text; false when the language has no column.
    void ReadTable(std::string_view text, engine::SystemLanguage language);

    std::vector<engine::SystemLanguage> _listLanguagesCvs;
    engine::SystemLanguage _currentLanguage = engine::SystemLanguage::English;
    bool _isSetDefaultLanguage = false;
};

} // namespace Zarvo
