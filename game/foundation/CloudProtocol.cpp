/*
 * Turns request parameters into signatures and query text, and masks and unmasks the bodies
 * exchanged with the data server. GenerateSign covers the raw values while BuildQuery escapes
 * them, so parameters must be signed before any escaping. XorEncrypt and XorDecrypt undo each
 * other for keys of even length, which CheckServerKey tests for. No state is kept between calls.
 */
#include "game/foundation/CloudProtocol.h"

#include "engine/platform/Crypto.h"

#include <algorithm>

namespace game::cloud {

std::string GenerateSign(const Params& params, std::string_view serverKey) {
    // Pointers are sorted instead of the parameters, so the caller's sending order stays as it is.
    std::vector<const Param*> sorted;
    for (const Param& p : params)
        if (p.first != "sign")
            sorted.push_back(&p);
    // A stable sort keeps parameters of equal name in their given order, so the same list always
    // gives the same text.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Param* a, const Param* b) { return a->first < b->first; });
    std::string text;
    for (const Param* p : sorted) {
        text += p->first;
        text += '=';
        text += p->second;
        text += '&';
    }
    text += "server_xor=";
    text += serverKey;
    return engine::crypto::Md5Hex(text);
}

std::string UrlEscape(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    // The unsigned type matters: a byte from 0x80 up could be negative as plain char, and the
    // shift below would then index outside kHex. A space (0x20) becomes "%20".
    for (unsigned char c : text) {
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '_' || c == '.' || c == '~';
        if (unreserved) {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 0xF]);
        }
    }
    return out;
}

std::string BuildQuery(const Params& params) {
    std::string query;
    for (const Param& p : params) {
        if (!query.empty())
            query += '&';
        query += UrlEscape(p.first);
        query += '=';
        query += UrlEscape(p.second);
    }
    return query;
}

engine::Result<std::string> XorEncrypt(std::string_view bytes, std::string_view key) {
    if (key.empty())
        return engine::Error{"Key cannot be empty"};
    // A 6-character key gives 3, so positions 0, 2, 4 are used in turn. A 5-character key also
    // gives 3 here but 2 in XorDecrypt, so the masks part from the third byte on.
    const std::size_t evenCount = (key.size() + 1) / 2;
    std::string masked(bytes);
    for (std::size_t i = 0; i < masked.size(); ++i)
        masked[i] = static_cast<char>(masked[i] ^ key[2 * (i % evenCount)]);
    return engine::crypto::Base64Encode(masked);
}

engine::Result<std::string> XorDecrypt(std::string_view base64, std::string_view key) {
    if (key.empty())
        return engine::Error{"Key cannot be empty"};
    const std::size_t half = key.size() / 2;
    // A one-character key halves to 0, which would make the modulo below divide by zero.
    if (half == 0)
        return engine::Error{"the key needs at least 2 characters"};
    auto decoded = engine::crypto::Base64DecodeToString(base64);
    if (!decoded)
        return engine::Error{"the text is not valid Base64"};
    std::string& text = *decoded;
    for (std::size_t i = 0; i < text.size(); ++i)
        text[i] = static_cast<char>(text[i] ^ key[2 * (i % half)]);
    return std::move(text);
}

engine::Status CheckServerKey(std::string_view key) {
    if (key.size() < 2)
        return engine::Error{"the server key needs at least 2 characters"};
    if (key.size() % 2 != 0)
        return engine::Error{"the server key must have an even length"};
    return {};
}

} // namespace game::cloud
