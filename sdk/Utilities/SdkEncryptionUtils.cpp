/*
 * Hands the text to the engine's MD5 helper unchanged.
 */
#include "sdk/Utilities/SdkEncryptionUtils.h"

#include "engine/io/crypto.h"

std::string SdkEncryptionUtils::GenerateMD5(std::string_view input)
{
    return engine::io::Md5Hex(input);
}
