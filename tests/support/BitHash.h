#pragma once

#include <glm/vec3.hpp>

#include <cstdint>
#include <cstring>

namespace testsupport {

/// FNV-1a over the bits of floats, byte by byte: two runs hash alike only when every value is bit-equal.
class BitHash {
public:
    void Mix(float value) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        for (int b = 0; b < 4; ++b) {
            m_hash ^= (bits >> (8 * b)) & 0xFFu;
            m_hash *= 1099511628211ULL;
        }
    }
    void Mix(glm::vec3 v) {
        for (int i = 0; i < 3; ++i)
            Mix(v[i]);
    }
    [[nodiscard]] std::uint64_t Value() const { return m_hash; }

private:
    std::uint64_t m_hash = 1469598103934665603ULL;
};

} // namespace testsupport
