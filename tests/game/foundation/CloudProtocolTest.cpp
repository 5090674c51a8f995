/*
 * Pins the wire format of the cloud requests with fixed inputs and expected texts: the signature,
 * the escaped query and the masked payload. A change to one of these texts would break the
 * exchange with a server that still uses the present form.
 */
#include "game/foundation/CloudProtocol.h"

#include <gtest/gtest.h>

namespace game::cloud {
namespace {

TEST(CloudProtocolTest, SignatureCoversTheSortedRawValuesAndTheKey) {
    // Given in sending order; the signature sorts by name and never covers "sign" itself.
    const Params upload{{"package_name", "com.example.pool"},
                        {"version", "1.0"},
                        {"platform", "android"},
                        {"rand", "1a2b3c4d"},
                        {"timestamp", "1767225600"},
                        {"payload", "AbC+/="},
                        {"sign", "ignored"}};
    EXPECT_EQ(GenerateSign(upload, "KEYS"), "ba3c11023b73382a32d24ccaf145a34e");
}

TEST(CloudProtocolTest, QueryEscapesValuesInSendingOrder) {
    EXPECT_EQ(BuildQuery({{"id_str", "a b&c=d"}, {"payload", "x+/="}, {"rand", "ab12"}}),
              "id_str=a%20b%26c%3Dd&payload=x%2B%2F%3D&rand=ab12");
}

TEST(CloudProtocolTest, MaskUsesTheEvenKeyCharactersAndRoundTrips) {
    // The mask repeats the key's first, third and fifth characters, here a, c, e. The first byte
    // is '{' (0x7B) xor 'a' (0x61), which is 0x1A.
    EXPECT_EQ(XorEncrypt("{\"a\":1}", "abcdef").Value(), "GkEEQ1lUHA==");
    EXPECT_EQ(XorDecrypt("GkEEQ1lUHA==", "abcdef").Value(), "{\"a\":1}");
    EXPECT_EQ(XorDecrypt("", "abcdef").Value(), "");
}

TEST(CloudProtocolTest, UnusableKeysAndTextAreErrors) {
    EXPECT_FALSE(XorEncrypt("x", "").Ok());
    EXPECT_FALSE(XorDecrypt("eA==", "k").Ok());
    EXPECT_FALSE(XorDecrypt("not base64!", "abcdef").Ok());
    // Keys of one or three characters are refused, while two are enough.
    EXPECT_FALSE(CheckServerKey("k").Ok());
    EXPECT_FALSE(CheckServerKey("abc").Ok());
    EXPECT_TRUE(CheckServerKey("ab").Ok());
}

} // namespace
} // namespace game::cloud
