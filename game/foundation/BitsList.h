#pragma once

#include "game/foundation/ByteSerializable.h"
#include "game/foundation/ByteStoreText.h"
#include "engine/platform/Crypto.h"

#include <fmt/format.h>

#include <algorithm>
#include <concepts>

namespace game {

/// A value type a bit list can hold.
template <typename T>
concept BitValue = std::default_initializable<T> && std::derived_from<T, IBitSerializable<T>> &&
    std::equality_comparable<T> && requires {
    T::BitSize;
};

/// Indexed list of fixed-width bit-packed values behind a 4-byte little-endian count: value i occupies
/// bits 32 + i * bitSize onwards, least significant bit first.
template <typename T>
requires BitValue<T>
class BitsList {
public:
    static constexpr int CountBytes = 4;
    static constexpr int DefaultCapacity = 4;

    /// An empty list with room for max(capacity, 4) values.
    explicit BitsList(int capacity = DefaultCapacity)
        : m_capacityBits(std::max(kBitSize * capacity, kBitSize * DefaultCapacity)),
          m_bytes(BufferLength(m_capacityBits), 0) {}

    /// Values held, read from the first 4 bytes.
    [[nodiscard]] int Count() const { return bytes::ReadInt32(m_bytes, 0); }
    /// Sets the count (growing the buffer when needed); values past the old count read what their bits hold.
    void SetCount(int count) {
        EnsureCapacity(kBitSize * std::max(count, 0));
        bytes::WriteInt32(m_bytes, 0, std::max(count, 0));
    }

    /// The value at the index; an error outside 0..Count-1.
    [[nodiscard]] engine::Result<T> Get(int index) const {
        if (index < 0 || index >= Count())
            return engine::Error{"index out of range"};
        T value;
        value.ReadFromBits(m_bytes, BitOffset(index));
        return value;
    }
    /// Overwrites the value at the index; an error outside 0..Count-1.
    engine::Status Set(int index, const T& value) {
        if (index < 0 || index >= Count())
            return engine::Error{"index out of range"};
        value.WriteToBits(m_bytes, BitOffset(index));
        return {};
    }

    void Add(const T& value) {
        const int count = Count();
        EnsureCapacity(kBitSize * (count + 1));
        value.WriteToBits(m_bytes, BitOffset(count));
        bytes::WriteInt32(m_bytes, 0, count + 1);
    }

    /// Sets the value at the index, first appending `defaultValue` up to it when the list is shorter.
    engine::Status SetWithFill(int index, const T& value, const T& defaultValue) {
        if (index < 0)
            return engine::Error{"index out of range"};
        if (index >= Count()) {
            EnsureCapacity(kBitSize * (index + 1));
            for (int n = index - Count() + 1; n > 0; --n)
                Add(defaultValue);
        }
        return Set(index, value);
    }

    [[nodiscard]] int IndexOf(const T& value) const {
        for (int i = 0, n = Count(); i < n; ++i)
            if (Get(i).Value() == value)
                return i;
        return -1;
    }
    [[nodiscard]] bool Contains(const T& value) const { return IndexOf(value) >= 0; }

    /// Copies the values into `array` from `arrayIndex` on; an error when they do not fit.
    engine::Status CopyTo(std::span<T> array, int arrayIndex) const {
        const int count = Count();
        if (arrayIndex < 0 || array.size() < static_cast<std::size_t>(arrayIndex) + count)
            return engine::Error{"argument 'arrayIndex' out of range"};
        for (int i = 0; i < count; ++i)
            array[static_cast<std::size_t>(arrayIndex + i)] = Get(i).Value();
        return {};
    }

    void Clear() {
        m_capacityBits = kBitSize * DefaultCapacity;
        m_bytes.assign(BufferLength(m_capacityBits), 0);
    }

    /// Grows the buffer (at least doubling) so it holds `minBits` bits of values.
    void EnsureCapacity(int minBits) {
        if (m_capacityBits >= minBits)
            return;
        m_capacityBits = std::max(2 * m_capacityBits, minBits);
        m_bytes.resize(BufferLength(m_capacityBits), 0);
    }

    /// Shrinks the buffer to the stored form.
    void TrimExcess() {
        const std::size_t n = DataBytes(Count());
        if (n + CountBytes >= m_bytes.size())
            return;
        m_bytes.resize(n + CountBytes);
        m_capacityBits = static_cast<int>(8 * n);
    }

    [[nodiscard]] int CapacityBits() const { return m_capacityBits; }

    [[nodiscard]] std::vector<T> Values() const {
        std::vector<T> out;
        for (int i = 0; i < Count(); ++i)
            out.push_back(Get(i).Value());
        return out;
    }

    /// A view of the stored form: the count, then ceil(Count * bitSize / 8) bytes of values.
    [[nodiscard]] std::span<const std::uint8_t> AsByteSegment() const {
        return std::span(m_bytes).first(CountBytes + DataBytes(Count()));
    }
    [[nodiscard]] std::vector<std::uint8_t> ToBytes() const {
        auto view = AsByteSegment();
        return {view.begin(), view.end()};
    }
    [[nodiscard]] std::string ToBase64String() const { return engine::crypto::Base64Encode(AsByteSegment()); }

    /// Replaces the content with a stored form. Fewer than 4 bytes, or a count that is negative or needs
    /// more bits than the bytes hold, is refused and leaves the list as it was.
    engine::Status FromBytes(std::span<const std::uint8_t> input) {
        if (input.size() < static_cast<std::size_t>(CountBytes))
            return engine::Error{"Invalid bytes for BitsList"};
        const std::int32_t count = bytes::ReadInt32(input, 0);
        const std::size_t available = input.size() - CountBytes;
        if (count < 0 || DataBytes(count) > available)
            return engine::Error{fmt::format("Invalid bytes for BitsList: count {} does not fit in {} bytes",
                                             count, available)};
        m_capacityBits = std::max(count * kBitSize, kBitSize * DefaultCapacity);
        m_bytes.assign(BufferLength(m_capacityBits), 0);
        std::copy_n(input.begin(), CountBytes + DataBytes(count), m_bytes.begin());
        return {};
    }
    engine::Status FromBase64String(std::string_view text) {
        auto decoded = bytestore::DecodeBase64(text);
        if (!decoded)
            return engine::Error{decoded.ErrorMessage()};
        return FromBytes(decoded.Value());
    }

    [[nodiscard]] std::string ToJson() const { return bytestore::ValuesToJson(Values()); }
    engine::Status FromJson(std::string_view text) {
        auto values = bytestore::ValuesFromJson<T>(text);
        if (!values)
            return engine::Error{values.ErrorMessage()};
        Clear();
        for (const T& value : values.Value())
            Add(value);
        return {};
    }

private:
    static constexpr int kBitSize = T::BitSize;

    [[nodiscard]] static std::size_t DataBytes(std::int64_t count) {
        return static_cast<std::size_t>((count * kBitSize + 7) / 8);
    }
    [[nodiscard]] static std::size_t BufferLength(int capacityBits) {
        return static_cast<std::size_t>((capacityBits + 7) / 8) + CountBytes;
    }
    [[nodiscard]] static std::size_t BitOffset(int index) {
        return 8 * CountBytes + static_cast<std::size_t>(index) * kBitSize;
    }

    int m_capacityBits;
    std::vector<std::uint8_t> m_bytes;
};

} // namespace game
