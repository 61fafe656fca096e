#pragma once
// Digests of texts.

#include <string>
#include <string_view>

class SdkEncryptionUtils {
public:
    // The MD5 of the text's UTF-8 bytes: 32 lower-case hexadecimal digits.
    static std::string GenerateMD5(std::string_view input);
};
