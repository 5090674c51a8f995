#pragma once

#include <string>
#include <string_view>

namespace game {

/// The lowercase MD5 text that names the level files.
class HashUtil {
public:
    /// MD5 digest of the text's UTF-8 bytes as 32 lowercase hexadecimal digits.
    [[nodiscard]] static std::string ComputeMD5(std::string_view input);
};

} // namespace game
