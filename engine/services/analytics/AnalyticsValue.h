#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

/// One analytics parameter value, keeping the exact type the caller gave it.
using AnalyticsValue = std::variant<std::string, std::int32_t, float, double, std::int64_t, bool>;

/// The value's type as the catalogue checks name it: "string", "int", "float", "double", "long", "bool".
[[nodiscard]] std::string_view AnalyticsTypeName(const AnalyticsValue& value);
/// The value as text: numbers in decimal, booleans as "True" / "False", text unchanged.
[[nodiscard]] std::string AnalyticsText(const AnalyticsValue& value);
/// The value as JSON (booleans stay booleans).
[[nodiscard]] nlohmann::ordered_json AnalyticsJson(const AnalyticsValue& value);

/// Event parameters by name, kept in the order they were first set; setting a name again replaces its
/// value in place.
class AnalyticsParams {
public:
    using Entry = std::pair<std::string, AnalyticsValue>;

    AnalyticsParams() = default;
    AnalyticsParams(std::initializer_list<Entry> entries);

    void Set(std::string key, AnalyticsValue value);
    /// Removes the key; false when it is not there.
    bool Remove(std::string_view key);
    [[nodiscard]] const AnalyticsValue* Find(std::string_view key) const;
    [[nodiscard]] bool Contains(std::string_view key) const { return Find(key) != nullptr; }

    [[nodiscard]] std::size_t Size() const { return m_entries.size(); }
    [[nodiscard]] bool Empty() const { return m_entries.empty(); }
    [[nodiscard]] auto begin() const { return m_entries.begin(); }
    [[nodiscard]] auto end() const { return m_entries.end(); }

    /// The parameters as one JSON object, in order.
    [[nodiscard]] nlohmann::ordered_json ToJson() const;

    friend bool operator==(const AnalyticsParams&, const AnalyticsParams&) = default;

private:
    std::vector<Entry> m_entries;
};

} // namespace engine
