#pragma once

#include "engine/core/Result.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace game {

/// A fixed-size record that writes and reads its own bytes; the type states its size as `ByteSize`.
class IByteSerializableBase {
public:
    virtual ~IByteSerializableBase() = default;
    /// Writes the record's `ByteSize` bytes into the buffer from `offset` on (the caller sized the buffer).
    virtual void WriteTo(std::span<std::uint8_t> buffer, std::size_t offset) const = 0;
    /// Sets the record from the `ByteSize` bytes at `offset`.
    virtual void ReadFrom(std::span<const std::uint8_t> buffer, std::size_t offset) = 0;
};

/// A fixed-size record with a key, stored in a keyed store.
template <typename TKey> class IByteSerializable : public IByteSerializableBase {
public:
    /// The record's key.
    [[nodiscard]] virtual TKey Key() const = 0;
};

/// A fixed-width value packed into a bit stream (bit n is bit n % 8 of byte n / 8); the type states its
/// width as `BitSize`.
template <typename T> class IBitSerializable {
public:
    virtual ~IBitSerializable() = default;
    /// Writes only the value's own bits from `bitOffset` on; every other bit keeps its value.
    virtual void WriteToBits(std::span<std::uint8_t> buffer, std::size_t bitOffset) const = 0;
    /// Sets the value from the bits at `bitOffset`; bits past the buffer read as zero.
    virtual void ReadFromBits(std::span<const std::uint8_t> buffer, std::size_t bitOffset) = 0;
};

/// The stored-form operations of the byte stores.
class IByteCollection {
public:
    virtual ~IByteCollection() = default;
    /// Replaces the content with the stored form; an error leaves the store as it was.
    virtual engine::Status FromBytes(std::span<const std::uint8_t> bytes) = 0;
    /// The stored form: exactly the used bytes.
    [[nodiscard]] virtual std::vector<std::uint8_t> ToBytes() const = 0;
    /// The stored form as standard Base64 with padding.
    [[nodiscard]] virtual std::string ToBase64String() const = 0;
    /// Replaces the content from Base64 text; empty or malformed text is an error and changes nothing.
    virtual engine::Status FromBase64String(std::string_view text) = 0;
    /// The records as a JSON array.
    [[nodiscard]] virtual std::string ToJson() const = 0;
    /// Replaces the content from a JSON array of records (null leaves it empty); an error changes nothing.
    virtual engine::Status FromJson(std::string_view text) = 0;
    /// Empties the store back to its default capacity.
    virtual void Clear() = 0;
    /// Records the buffer has room for.
    [[nodiscard]] virtual int Capacity() const = 0;
};

/// Read access shared by the byte stores.
template <typename T> class IReadOnlyByteCollection {
public:
    virtual ~IReadOnlyByteCollection() = default;
    /// Records held.
    [[nodiscard]] virtual int Count() const = 0;
    /// Copies of the records in index order.
    [[nodiscard]] virtual std::vector<T> Values() const = 0;
};

namespace bytes {

/// Writes a signed 32-bit little-endian integer.
inline void WriteInt32(std::span<std::uint8_t> buffer, std::size_t offset, std::int32_t value) {
    const auto u = static_cast<std::uint32_t>(value);
    for (std::size_t i = 0; i < 4; ++i)
        buffer[offset + i] = static_cast<std::uint8_t>(u >> (8 * i));
}
/// Reads a signed 32-bit little-endian integer.
[[nodiscard]] inline std::int32_t ReadInt32(std::span<const std::uint8_t> buffer, std::size_t offset) {
    std::uint32_t u = 0;
    for (std::size_t i = 0; i < 4; ++i)
        u |= static_cast<std::uint32_t>(buffer[offset + i]) << (8 * i);
    return static_cast<std::int32_t>(u);
}
/// Writes an unsigned 16-bit little-endian integer.
inline void WriteUInt16(std::span<std::uint8_t> buffer, std::size_t offset, std::uint16_t value) {
    buffer[offset] = static_cast<std::uint8_t>(value & 0xFF);
    buffer[offset + 1] = static_cast<std::uint8_t>(value >> 8);
}
/// Reads an unsigned 16-bit little-endian integer.
[[nodiscard]] inline std::uint16_t ReadUInt16(std::span<const std::uint8_t> buffer, std::size_t offset) {
    return static_cast<std::uint16_t>(buffer[offset] | (buffer[offset + 1] << 8));
}

} // namespace bytes
} // namespace game
