#pragma once

#include "game/foundation/ByteSerializable.h"
#include "game/foundation/ByteStoreText.h"
#include "engine/platform/Crypto.h"

#include <algorithm>
#include <concepts>

namespace game {

/// A record type an indexed byte list can hold.
template <typename T>
concept ByteListRecord = std::default_initializable<T> && std::derived_from<T, IByteSerializableBase> &&
    std::equality_comparable<T> && requires {
    T::ByteSize;
};

/// Indexed list (`List`: by position, without keys) of fixed-size records in one headerless buffer.
template <typename TRecord>
requires ByteListRecord<TRecord>
class ByteList : public IByteCollection, public IReadOnlyByteCollection<TRecord> {
public:
    static constexpr int DefaultCapacity = 4;

    /// An empty list with room for max(capacity, 4) records.
    explicit ByteList(int capacity = DefaultCapacity)
        : m_capacity(std::max(capacity, DefaultCapacity)),
          m_bytes(static_cast<std::size_t>(m_capacity) * kItemSize, 0) {}

    /// The record at the index; an error outside 0..Count-1.
    [[nodiscard]] engine::Result<TRecord> Get(int index) const {
        if (index < 0 || index >= m_count)
            return engine::Error{"index out of range"};
        return Decode(index);
    }
    /// Overwrites the record at the index; an error outside 0..Count-1.
    engine::Status Set(int index, const TRecord& record) {
        if (index < 0 || index >= m_count)
            return engine::Error{"index out of range"};
        record.WriteTo(m_bytes, Offset(index));
        return {};
    }

    void Add(const TRecord& record) {
        EnsureCapacity(m_count + 1);
        record.WriteTo(m_bytes, Offset(m_count));
        ++m_count;
    }

    /// Inserts before the index (0..Count), moving later records up.
    engine::Status Insert(int index, const TRecord& record) {
        if (index < 0 || index > m_count)
            return engine::Error{"argument 'index' out of range"};
        EnsureCapacity(m_count + 1);
        auto begin = m_bytes.begin();
        std::copy_backward(begin + Pos(index), begin + Pos(m_count), begin + Pos(m_count + 1));
        record.WriteTo(m_bytes, Offset(index));
        ++m_count;
        return {};
    }

    /// Removes the record at the index, keeping the order of the rest.
    engine::Status RemoveAt(int index) {
        if (index < 0 || index >= m_count)
            return engine::Error{"argument 'index' out of range"};
        auto begin = m_bytes.begin();
        std::copy(begin + Pos(index + 1), begin + Pos(m_count), begin + Pos(index));
        --m_count;
        return {};
    }

    [[nodiscard]] int IndexOf(const TRecord& record) const {
        for (int i = 0; i < m_count; ++i)
            if (Decode(i) == record)
                return i;
        return -1;
    }
    [[nodiscard]] bool Contains(const TRecord& record) const { return IndexOf(record) >= 0; }

    /// Copies the records into `array` from `arrayIndex` on; an error when they do not fit.
    engine::Status CopyTo(std::span<TRecord> array, int arrayIndex) const {
        if (arrayIndex < 0 || array.size() < static_cast<std::size_t>(arrayIndex) + m_count)
            return engine::Error{"argument 'arrayIndex' out of range"};
        for (int i = 0; i < m_count; ++i)
            array[static_cast<std::size_t>(arrayIndex + i)] = Decode(i);
        return {};
    }

    void Clear() override {
        m_capacity = DefaultCapacity;
        m_bytes.assign(static_cast<std::size_t>(m_capacity) * kItemSize, 0);
        m_count = 0;
    }
    void EnsureCapacity(int min) {
        if (m_capacity >= min)
            return;
        m_capacity = std::max(2 * m_capacity, min);
        m_bytes.resize(static_cast<std::size_t>(m_capacity) * kItemSize, 0);
    }
    void TrimExcess() {
        if (m_count >= m_capacity)
            return;
        m_capacity = m_count;
        m_bytes.resize(Offset(m_count));
    }

    [[nodiscard]] int Count() const override { return m_count; }
    [[nodiscard]] int Capacity() const override { return m_capacity; }
    [[nodiscard]] std::vector<TRecord> Values() const override {
        std::vector<TRecord> out;
        for (int i = 0; i < m_count; ++i)
            out.push_back(Decode(i));
        return out;
    }

    [[nodiscard]] std::span<const std::uint8_t> AsByteSegment() const {
        return std::span(m_bytes).first(Offset(m_count));
    }
    [[nodiscard]] std::vector<std::uint8_t> ToBytes() const override {
        auto view = AsByteSegment();
        return {view.begin(), view.end()};
    }
    [[nodiscard]] std::string ToBase64String() const override {
        return engine::crypto::Base64Encode(AsByteSegment());
    }
    engine::Status FromBytes(std::span<const std::uint8_t> bytes) override {
        m_count = static_cast<int>(bytes.size() / kItemSize);
        m_capacity = m_count;
        m_bytes.assign(bytes.begin(), bytes.end());
        return {};
    }
    engine::Status FromBase64String(std::string_view text) override {
        auto decoded = bytestore::DecodeBase64(text);
        if (!decoded)
            return engine::Error{decoded.ErrorMessage()};
        return FromBytes(decoded.Value());
    }
    [[nodiscard]] std::string ToJson() const override { return bytestore::ValuesToJson(Values()); }
    engine::Status FromJson(std::string_view text) override {
        auto values = bytestore::ValuesFromJson<TRecord>(text);
        if (!values)
            return engine::Error{values.ErrorMessage()};
        Clear();
        for (const TRecord& value : values.Value())
            Add(value);
        return {};
    }

private:
    static constexpr std::size_t kItemSize = TRecord::ByteSize;
    [[nodiscard]] static std::size_t Offset(int index) { return static_cast<std::size_t>(index) * kItemSize; }
    [[nodiscard]] static std::ptrdiff_t Pos(int index) { return static_cast<std::ptrdiff_t>(Offset(index)); }
    [[nodiscard]] TRecord Decode(int index) const {
        TRecord record;
        record.ReadFrom(m_bytes, Offset(index));
        return record;
    }

    int m_capacity;
    std::vector<std::uint8_t> m_bytes;
    int m_count = 0;
};

} // namespace game
