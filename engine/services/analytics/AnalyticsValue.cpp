/*
 * Converts typed analytics values to type names, text and JSON, and keeps named parameters in a
 * vector. The vector preserves insertion order, which ToJson carries into its output; lookups scan
 * it linearly. Set keeps the names unique, and the constructor goes through it for the same
 * reason.
 */
#include "engine/services/analytics/AnalyticsValue.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>

namespace engine {

namespace {

// Merges several lambdas into one visitor, whose call operator is chosen by overload resolution on
// the type held.
template <class... Ts> struct Overloaded : Ts... { using Ts::operator()...; };
template <class... Ts> Overloaded(Ts...) -> Overloaded<Ts...>;

} // namespace

std::string_view AnalyticsTypeName(const AnalyticsValue& value) {
    return std::visit(Overloaded{
                          [](const std::string&) { return std::string_view("string"); },
                          [](std::int32_t) { return std::string_view("int"); },
                          [](float) { return std::string_view("float"); },
                          [](double) { return std::string_view("double"); },
                          [](std::int64_t) { return std::string_view("long"); },
                          [](bool) { return std::string_view("bool"); },
                      },
                      value);
}

std::string AnalyticsText(const AnalyticsValue& value) {
    return std::visit(Overloaded{
                          [](const std::string& text) { return text; },
                          [](bool flag) { return std::string(flag ? "True" : "False"); },
                          [](auto number) { return fmt::format("{}", number); },
                      },
                      value);
}

nlohmann::ordered_json AnalyticsJson(const AnalyticsValue& value) {
    // A float is widened to double here, so 0.1f is stored as 0.10000000149011612.
    return std::visit([](const auto& v) { return nlohmann::ordered_json(v); }, value);
}

AnalyticsParams::AnalyticsParams(std::initializer_list<Entry> entries) {
    // A repeated name keeps its first place and takes its last value: a=1, b=2, a=3 becomes a=3,
    // b=2.
    for (const Entry& entry : entries)
        Set(entry.first, entry.second);
}

void AnalyticsParams::Set(std::string key, AnalyticsValue value) {
    for (Entry& entry : m_entries)
        if (entry.first == key) {
            entry.second = std::move(value);
            return;
        }
    m_entries.emplace_back(std::move(key), std::move(value));
}

bool AnalyticsParams::Remove(std::string_view key) {
    return std::erase_if(m_entries, [key](const Entry& entry) { return entry.first == key; }) > 0;
}

// The pointer refers into the vector, so a later Set or Remove may invalidate it.
const AnalyticsValue* AnalyticsParams::Find(std::string_view key) const {
    for (const Entry& entry : m_entries)
        if (entry.first == key)
            return &entry.second;
    return nullptr;
}

nlohmann::ordered_json AnalyticsParams::ToJson() const {
    // Starting from an object makes an empty set come out as {} and not null.
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (const Entry& entry : m_entries)
        out[entry.first] = AnalyticsJson(entry.second);
    return out;
}

} // namespace engine
