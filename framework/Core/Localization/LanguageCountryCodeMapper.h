#pragma once
// Short codes of the languages: the ISO 639-1 code in upper case, with a few regional exceptions.

#include "engine/net/system_info.h"

#include <string>

namespace Zarvo {

class LanguageCountryCodeMapper {
public:
    // The language's code; "XX" for Unknown and for a value outside the enumeration.
    static std::string GetCountryCode(engine::SystemLanguage language);
};

} // namespace Zarvo
