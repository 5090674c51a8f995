#pragma once

#include "engine/core/Result.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace game::cloud {

/// One request parameter; requests keep their parameters in sending order.
using Param = std::pair<std::string, std::string>;
using Params = std::vector<Param>;

/// The request paths of the data server.
inline constexpr std::string_view kFetchPath = "/api/data/get_data";
inline constexpr std::string_view kUploadPath = "/api/data/update_data";
inline constexpr std::string_view kDeletePath = "/api/data/del_data";

/// MD5 (lowercase hex) of "name=value&" for every parameter except "sign", in ascending order of name,
/// followed by "server_xor=" + key. Covers the raw, unescaped values.
[[nodiscard]] std::string GenerateSign(const Params& params, std::string_view serverKey);

/// The pairs joined as "name=value" with "&", values URL-escaped, in the given order.
[[nodiscard]] std::string BuildQuery(const Params& params);

/// Masks the bytes with the key's characters at even positions (ceil(L / 2) of them), then Base64.
/// An empty key is an error.
[[nodiscard]] engine::Result<std::string> XorEncrypt(std::string_view bytes, std::string_view key);

/// Base64-decodes and unmasks with the key's characters at positions 2 * (i mod floor(L / 2)). A key under
/// 2 characters or text that is not Base64 is an error.
[[nodiscard]] engine::Result<std::string> XorDecrypt(std::string_view base64, std::string_view key);

/// Why a server key cannot be used (under 2 characters, or odd length, whose uploads and fetches would mask
/// differently); success for a usable key.
[[nodiscard]] engine::Status CheckServerKey(std::string_view key);

/// Percent-escapes everything except unreserved characters (RFC 3986).
[[nodiscard]] std::string UrlEscape(std::string_view text);

} // namespace game::cloud
