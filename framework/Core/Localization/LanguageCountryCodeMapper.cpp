#include "framework/Core/Localization/LanguageCountryCodeMapper.h"

#include <array>
#include <string_view>

namespace Zarvo {

namespace {

using engine::SystemLanguage;

// Indexed by the enumeration's value, 0 (Afrikaans) to 43 (Unknown).
constexpr std::array<std::string_view, 44> kCodes{
    "AF", // Afrikaans
    "AR", // Arabic
    "ES", // Basque
    "BY", // Belarusian
    "BG", // Bulgarian
    "CA", // Catalan
    "ZH", // Chinese
    "CS", // Czech
    "DA", // Danish
    "NL", // Dutch
    "EN", // English
    "ET", // Estonian
    "FO", // Faroese
    "FI", // Finnish
    "FR", // French
    "DE", // German
    "EL", // Greek
    "HE", // Hebrew
    "HU", // Hungarian
    "IS", // Icelandic
    "ID", // Indonesian
    "IT", // Italian
    "JA", // Japanese
    "KO", // Korean
    "LV", // Latvian
    "LT", // Lithuanian
    "NO", // Norwegian
    "PL", // Polish
    "PT", // Portuguese
    "RO", // Romanian
    "RU", // Russian
    "SH", // SerboCroatian
    "SK", // Slovak
    "SL", // Slovenian
    "ES", // Spanish
    "SV", // Swedish
    "TH", // Thai
    "TR", // Turkish
    "UA", // Ukrainian
    "VI", // Vietnamese
    "ZH-Hans", // ChineseSimplified
    "ZH-Hant", // ChineseTraditional
    "HI", // Hindi
    "XX", // Unknown
};
static_assert(static_cast<size_t>(SystemLanguage::Unknown) + 1 == kCodes.size());

} // namespace

std::string LanguageCountryCodeMapper::GetCountryCode(SystemLanguage language)
{
    const auto index = static_cast<int64_t>(language);
    if (index < 0 || index >= static_cast<int64_t>(kCodes.size())) {
        return "XX";
    }
    return std::string(kCodes[static_cast<size_t>(index)]);
}

} // namespace Zarvo
