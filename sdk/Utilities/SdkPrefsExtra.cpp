#include "sdk/Utilities/SdkPrefsExtra.h"

#include "sdk/Utilities/SdkLogger.h"

bool SdkPrefsExtra::GetBool(std::string_view key, bool defaultValue)
{
    return engine::Preferences::GetInt(key, defaultValue ? 1 : 0) == 1;
}

void SdkPrefsExtra::SetBool(std::string_view key, bool value)
{
    engine::Preferences::SetInt(key, value ? 1 : 0);
}

engine::Vector2 SdkPrefsExtra::GetVector2(std::string_view key, const engine::Vector2& defaultValue)
{
    return Get(key, defaultValue);
}

void SdkPrefsExtra::SetVector2(std::string_view key, const engine::Vector2& value)
{
    Set(key, value);
}

engine::Vector3 SdkPrefsExtra::GetVector3(std::string_view key, const engine::Vector3& defaultValue)
{
    return Get(key, defaultValue);
}

void SdkPrefsExtra::SetVector3(std::string_view key, const engine::Vector3& value)
{
    Set(key, value);
}

engine::Vector4 SdkPrefsExtra::GetVector4(std::string_view key, const engine::Vector4& defaultValue)
{
    return Get(key, defaultValue);
}

void SdkPrefsExtra::SetVector4(std::string_view key, const engine::Vector4& value)
{
    Set(key, value);
}

engine::Quaternion SdkPrefsExtra::GetQuaternion(std::string_view key, const engine::Quaternion& defaultValue)
{
    return Get(key, defaultValue);
}

void SdkPrefsExtra::SetQuaternion(std::string_view key, const engine::Quaternion& value)
{
    Set(key, value);
}

engine::Color SdkPrefsExtra::GetColor(std::string_view key, const engine::Color& defaultValue)
{
    return Get(key, defaultValue);
}

void SdkPrefsExtra::SetColor(std::string_view key, const engine::Color& value)
{
    Set(key, value);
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
