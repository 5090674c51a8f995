/*
 * Checks the XOR cipher of GameDataEncryption, in which a repeating key is applied byte by byte,
 * so that running it a second time restores the input. The key is static state shared by all
 * tests, and a test that changes it must put it back.
 */
#include "game/foundation/GameDataEncryption.h"

#include <gtest/gtest.h>

namespace game {
namespace {

TEST(GameDataEncryptionTest, ZeroBytesRevealTheRepeatingKey) {
    // XOR with zero yields the key byte itself. Sixty zeros under a 50-byte key therefore give the
    // whole key followed by its first 10 bytes.
    const std::vector<std::uint8_t> zeros(60, 0);
    const std::vector<std::uint8_t> out = GameDataEncryption::XorToBytes(zeros);
    const std::string& key = GameDataEncryption::EncryptionKey();
    ASSERT_EQ(key.size(), 50u);
    EXPECT_EQ(std::string(out.begin(), out.end()), key + key.substr(0, 10));
}

TEST(GameDataEncryptionTest, EncipheringTwiceGivesTheInputBack) {
    const std::string text =
        R"([{"Id":1,"Name":"caf\u00e9"}] and a tail longer than the fifty-byte key, é ü)";
    const std::string once = GameDataEncryption::XorToString(text);
    EXPECT_NE(once, text);
    EXPECT_EQ(once.size(), text.size());
    EXPECT_EQ(GameDataEncryption::XorToString(once), text);
    const std::vector<std::uint8_t> bytes = GameDataEncryption::XorToBytes(text);
    EXPECT_EQ(GameDataEncryption::XorToString(bytes), text);
}

TEST(GameDataEncryptionTest, EmptyInputGivesEmptyOutput) {
    EXPECT_EQ(GameDataEncryption::XorToString(std::string_view{}), "");
    EXPECT_TRUE(GameDataEncryption::XorToBytes(std::span<const std::uint8_t>{}).empty());
}

TEST(GameDataEncryptionTest, KeyComesFromTheSettingAndMustNotBeEmpty) {
    const std::string original = GameDataEncryption::EncryptionKey();
    EXPECT_FALSE(GameDataEncryption::SetEncryptionKey("").Ok());
    // A refused key leaves the current one in force.
    EXPECT_EQ(GameDataEncryption::EncryptionKey(), original);
    ASSERT_TRUE(GameDataEncryption::SetEncryptionKey("ab").Ok());
    // The length is passed because the text would otherwise end at its first zero byte. Three
    // zeros under "ab" give "a", "b" and "a" again.
    EXPECT_EQ(GameDataEncryption::XorToString(std::string("\0\0\0", 3)), "aba");
    ASSERT_TRUE(GameDataEncryption::SetEncryptionKey(original).Ok());
}

} // namespace
} // namespace game
