/*
 * Compares GenerateMD5 with fixed digests, from the empty text to multi-byte characters, so that a
 * change in text encoding or letter case would show.
 */
#include "sdk/Utilities/SdkEncryptionUtils.h"

#include <gtest/gtest.h>

namespace {

TEST(SdkEncryptionUtilsTest, Md5IsThirtyTwoLowerCaseHexDigitsOfTheUtf8Bytes)
{
    EXPECT_EQ(SdkEncryptionUtils::GenerateMD5(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(SdkEncryptionUtils::GenerateMD5("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(SdkEncryptionUtils::GenerateMD5("héllo 世界"), "43bc99102ce99a607b562e210927ab2c");
    EXPECT_EQ(
        SdkEncryptionUtils::GenerateMD5("https://example.com/icon.png"), "74b47c45fdac5bc950d69cdfe58bb299");
}

} // namespace
