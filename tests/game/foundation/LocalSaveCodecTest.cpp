/*
 * Pins the text format of a local save: a dictionary becomes compact JSON, is masked with a key
 * and is then written as Base64, and decoding runs the same steps backwards. Mask is its own
 * inverse, so the tests use it both to read an encoded file and to forge content for Decode.
 */
#include "game/foundation/LocalSaveCodec.h"

#include "engine/platform/Crypto.h"

#include <gtest/gtest.h>

namespace game {
namespace {

TEST(LocalSaveCodecTest, MasksWithTheKeyBytesAtEvenPositions) {
    // Keys of 2 and 3 bytes mask every byte with the first; 4 and 5 bytes alternate bytes 0 and 2.
    const struct {
        // The first plain byte is '{' (0x7B). XOR with 'a' (0x61) gives 0x1A, the first byte of
        // each file. The next, '"' (0x22), gives 0x43 under 'a' but 0x41 under 'c', where the two
        // expected texts part.
        const char* key;
        const char* file;
    } cases[] = {
        {"ab", "GkMCDggPEkNbVBw="},
        {"abc", "GkMCDggPEkNbVBw="},
        {"abcd", "GkECDAgNEkFbVhw="},
        {"abcde", "GkECDAgNEkFbVhw="},
    };
    const SaveDictionary save{{"coins", 5}};
    for (const auto& c : cases) {
        EXPECT_EQ(LocalSaveCodec::Encode(save, c.key).Value(), c.file) << c.key;
        EXPECT_EQ(LocalSaveCodec::Decode(c.file, c.key).Value(), save) << c.key;
    }
}

TEST(LocalSaveCodecTest, WritesCompactJsonInInsertionOrderWithoutNulls) {
    SaveDictionary save = SaveDictionary::object();
    save["z"] = 1;
    save["gone"] = nullptr;
    save["a"] = SaveDictionary{{"inner", nullptr}, {"kept", "t"}};
    auto file = LocalSaveCodec::Encode(save, "ab");
    ASSERT_TRUE(file.Ok());
    std::string text = engine::crypto::Base64DecodeToString(file.Value()).value();
    LocalSaveCodec::Mask(text, "ab");
    EXPECT_EQ(text, R"({"z":1,"a":{"kept":"t"}})");
}

TEST(LocalSaveCodecTest, UnreadableContentIsAnErrorAndEmptyContentAnEmptySave) {
    const std::string key = "abcd";
    auto masked = [&](std::string text) {
        LocalSaveCodec::Mask(text, key);
        return engine::crypto::Base64Encode(text);
    };
    // An empty file and a masked JSON null both decode to an empty object, so callers can index
    // the result without a type check.
    for (const std::string& empty : {std::string(), masked("null")}) {
        auto decoded = LocalSaveCodec::Decode(empty, key);
        ASSERT_TRUE(decoded.Ok()) << decoded.ErrorMessage();
        EXPECT_TRUE(decoded.Value().is_object() && decoded.Value().empty());
    }
    for (const std::string& bad : {std::string("not base64!"), masked("[1,2]"), masked(R"({"coins":)"),
                                   masked("\"text\""), masked(R"({"a":1} trailing)")})
        EXPECT_FALSE(LocalSaveCodec::Decode(bad, key).Ok()) << bad;
    // A one-character key is refused in both directions. Decode refuses it even for empty content,
    // which a valid key would turn into an empty save.
    EXPECT_FALSE(LocalSaveCodec::Encode(SaveDictionary::object(), "k").Ok());
    EXPECT_FALSE(LocalSaveCodec::Decode("", "k").Ok());
}

} // namespace
} // namespace game
