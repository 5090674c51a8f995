#include "game/foundation/GameDataEncryption.h"

static_assert(game::GameDataEncryption::kDefaultKey.size() == 50, "the default key has 50 characters");

namespace game {
namespace {

std::string& Key() {
    static std::string key(GameDataEncryption::kDefaultKey);
    return key;
}

} // namespace

const std::string& GameDataEncryption::EncryptionKey() {
    return Key();
}

engine::Status GameDataEncryption::SetEncryptionKey(std::string key) {
    if (key.empty())
        return engine::Error{"the data key is empty"};
    Key() = std::move(key);
    return {};
}

std::string GameDataEncryption::XorWithKey(std::string_view data, std::string_view key) {
    std::string out(data);
    if (key.empty())
        return out;
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<char>(out[i] ^ key[i % key.size()]);
    return out;
}

std::vector<std::uint8_t> GameDataEncryption::XorToBytes(std::span<const std::uint8_t> bytes) {
    const std::string& key = Key();
    std::vector<std::uint8_t> out(bytes.begin(), bytes.end());
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<std::uint8_t>(out[i] ^ static_cast<std::uint8_t>(key[i % key.size()]));
    return out;
}

std::vector<std::uint8_t> GameDataEncryption::XorToBytes(std::string_view text) {
    const std::string out = XorWithKey(text, Key());
    return {out.begin(), out.end()};
}

std::string GameDataEncryption::XorToString(std::span<const std::uint8_t> bytes) {
    const std::vector<std::uint8_t> out = XorToBytes(bytes);
    return {out.begin(), out.end()};
}

std::string GameDataEncryption::XorToString(std::string_view text) {
    return XorWithKey(text, Key());
}

} // namespace game
