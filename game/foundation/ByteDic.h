#pragma once

#include "game/foundation/ByteSerializable.h"
#include "game/foundation/ByteStoreText.h"
#include "engine/platform/Crypto.h"

#include <algorithm>
#include <concepts>
#include <unordered_map>

namespace game {

/// A record type a keyed byte store can hold: default-constructible, keyed, with a `ByteSize` constant.
template <typename T, typename TKey>
concept ByteRecord =
    std::default_initializable<T> && std::derived_from<T, IByteSerializable<TKey>> && requires {
    T::ByteSize;
};

/// Keyed store (`Dic` = dictionary: lookup by key) of fixed-size records in one headerless buffer: record i
/// occupies bytes [i * itemSize, (i + 1) * itemSize); a map from key to record answers lookups.
template <typename TKey, typename TRecord>
requires ByteRecord<TRecord, TKey>
class ByteDic : public IByteCollection, public IReadOnlyByteCollection<TRecord> {
public:
    static constexpr int DefaultCapacity = 4;

    /// An empty store with room for max(capacity, 4) records.
    explicit ByteDic(int capacity = DefaultCapacity)
        : m_capacity(std::max(capacity, DefaultCapacity)),
          m_bytes(static_cast<std::size_t>(m_capacity) * kItemSize, 0) {}

    /// Inserts the record at the end, or overwrites the record of its key in place.
    void AddOrUpdate(const TRecord& record) {
        const TKey key = record.Key();
        if (auto it = m_dic.find(key); it != m_dic.end()) {
            record.WriteTo(m_bytes, Offset(it->second.index));
            it->second.record = record;
            return;
        }
        EnsureCapacity(m_count + 1);
        record.WriteTo(m_bytes, Offset(m_count));
        m_dic.insert_or_assign(key, Entry{record, m_count});
        ++m_count;
    }

    /// Removes the key's record, moving the last record into its place; false when the key is absent.
    bool Remove(const TKey& key) {
        auto it = m_dic.find(key);
        if (it == m_dic.end())
            return false;
        const int index = it->second.index;
        const int last = m_count - 1;
        m_dic.erase(it);
        if (index != last) {
            std::copy_n(m_bytes.begin() + static_cast<std::ptrdiff_t>(Offset(last)), kItemSize,
                        m_bytes.begin() + static_cast<std::ptrdiff_t>(Offset(index)));
            TRecord moved = Decode(index);
            m_dic.insert_or_assign(moved.Key(), Entry{moved, index});
        }
        --m_count;
        return true;
    }

    /// The stored record of the key, live (changes reach the buffer only through AddOrUpdate); null when
    /// absent.
    [[nodiscard]] TRecord* TryGetValue(const TKey& key) {
        auto it = m_dic.find(key);
        return it == m_dic.end() ? nullptr : &it->second.record;
    }

    void Clear() override {
        m_capacity = DefaultCapacity;
        m_bytes.assign(static_cast<std::size_t>(m_capacity) * kItemSize, 0);
        m_count = 0;
        m_dic.clear();
    }

    /// Grows the buffer (at least doubling) so it holds `min` records.
    void EnsureCapacity(int min) {
        if (m_capacity >= min)
            return;
        m_capacity = std::max(2 * m_capacity, min);
        m_bytes.resize(static_cast<std::size_t>(m_capacity) * kItemSize, 0);
    }

    /// Shrinks the buffer to the records held.
    void TrimExcess() {
        if (m_count >= m_capacity)
            return;
        m_capacity = m_count;
        m_bytes.resize(static_cast<std::size_t>(m_count) * kItemSize);
    }

    [[nodiscard]] int Count() const override { return m_count; }
    [[nodiscard]] int Capacity() const override { return m_capacity; }

    [[nodiscard]] std::vector<TRecord> Values() const override {
        std::vector<TRecord> out;
        out.reserve(static_cast<std::size_t>(m_count));
        for (int i = 0; i < m_count; ++i)
            out.push_back(Decode(i));
        return out;
    }

    /// A view of the stored form, without copying.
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

    /// Takes every whole record of the bytes (a trailing partial record is kept in the buffer, uncounted);
    /// when two records share a key, both stay counted and the map keeps the later one.
    engine::Status FromBytes(std::span<const std::uint8_t> bytes) override {
        m_count = static_cast<int>(bytes.size() / kItemSize);
        m_capacity = m_count;
        m_bytes.assign(bytes.begin(), bytes.end());
        m_dic.clear();
        for (int i = 0; i < m_count; ++i) {
            TRecord record = Decode(i);
            m_dic.insert_or_assign(record.Key(), Entry{record, i});
        }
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
            AddOrUpdate(value);
        return {};
    }

private:
    static constexpr std::size_t kItemSize = TRecord::ByteSize;
    struct Entry {
        TRecord record;
        int index = 0;
    };

    [[nodiscard]] static std::size_t Offset(int index) { return static_cast<std::size_t>(index) * kItemSize; }
    [[nodiscard]] TRecord Decode(int index) const {
        TRecord record;
        record.ReadFrom(m_bytes, Offset(index));
        return record;
    }

    int m_capacity;
    std::vector<std::uint8_t> m_bytes;
    std::unordered_map<TKey, Entry> m_dic;
    int m_count = 0;
};

} // namespace game
