/*
 * Finds the ids of the shipped tables by listing the resources under "Table" and reading the
 * number off each matching name.
 */
#pragma once

#include "engine/core/Resources.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <string_view>
#include <vector>

namespace billardtest {

/// The ids of every table the game ships ("Table/table_<id>"), ascending.
inline std::vector<int> ShippedTableIds() {
    std::vector<int> ids;
    constexpr std::string_view kPrefix = "Table/table_";
    for (const std::string& path : engine::Resources::List("Table")) {
        if (!path.starts_with(kPrefix))
            continue;
        const std::string_view digits = std::string_view(path).substr(kPrefix.size());
        int id = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), id);
        // The rest of the name must be a number to its very end: "12" is kept, "12_x" stops short
        // and is dropped.
        if (error == std::errc() && end == digits.data() + digits.size())
            ids.push_back(id);
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}

} // namespace billardtest
