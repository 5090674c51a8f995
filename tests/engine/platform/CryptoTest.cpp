/*
 * Checks the hashing, Base64 and GUID helpers against published vectors, malformed input and a
 * full round trip of byte values.
 */
#include "engine/platform/Crypto.h"

#include <gtest/gtest.h>

namespace engine::crypto {
namespace {

TEST(CryptoTest, Md5MatchesKnownVectors) {
    EXPECT_EQ(Md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(Md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(Md5Hex("The quick brown fox jumps over the lazy dog"), "9e107d9d372bb6826bd81d3542a419d6");
}

// The prefixes of one word cover all three padding cases: a remainder of one byte gives two
// padding signs, two bytes give one, and none gives none.
TEST(CryptoTest, Base64MatchesRfcVectors) {
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : cases) {
        EXPECT_EQ(Base64Encode(std::string_view(plain)), encoded);
        EXPECT_EQ(Base64DecodeToString(encoded), std::string(plain));
    }
}

// 256 bytes leave a remainder of one, so this also goes through padding.
TEST(CryptoTest, Base64RoundTripsEveryByte) {
    std::vector<std::uint8_t> all(256);
    for (int i = 0; i < 256; ++i)
        all[i] = static_cast<std::uint8_t>(i);
    EXPECT_EQ(Base64Decode(Base64Encode(all)), all);
}

TEST(CryptoTest, Base64RefusesMalformedText) {
    // Wrong length, missing padding, a foreign character, padding in front, data after padding,
    // too much padding and a space.
    for (const char* bad : {"Zg=", "Zm9", "Zm9v!A==", "=Zm9", "Zg==Zg==", "Z===", "Zm 9v"})
        EXPECT_FALSE(Base64Decode(bad).has_value()) << bad;
}

TEST(CryptoTest, GuidIsVersionFourAndUnique) {
    const std::string a = NewGuid();
    const std::string b = NewGuid();
    ASSERT_EQ(a.size(), 36u);
    // Index 14 is the first digit of the third group, which holds the version.
    EXPECT_EQ(a[14], '4');
    EXPECT_NE(a, b);
}

} // namespace
} // namespace engine::crypto
