/*
 * Holds the non-template part of the typed preferences: the bool pair and the warning that Get
 * logs when a stored text fails to parse.
 */
#include "sdk/Utilities/SdkPrefsExtra.h"

#include "sdk/Utilities/SdkLogger.h"

bool SdkPrefsExtra::GetBool(std::string_view key, bool defaultValue)
{
    // The default is passed as 1 or 0, so a missing key goes through the same test as a stored
    // value.
    return engine::Preferences::GetInt(key, defaultValue ? 1 : 0) == 1;
}

void SdkPrefsExtra::SetBool(std::string_view key, bool value)
{
    engine::Preferences::SetInt(key, value ? 1 : 0);
}

void SdkPrefsExtra::ReportUnreadable(std::string_view key, std::string_view type, std::string_view reason)
{
    std::string line = "SdkPrefsExtra: the stored value of \"";
    line += key;
    line += "\" cannot be read as ";
    line += type;
    line += " (";
    line += reason;
    line += "); using the default";
    SdkLogger::LogWarning(line);
}
