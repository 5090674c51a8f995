#pragma once

#include "engine/core/Result.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Packaged resources, read by path from the content folder ("Level/abc", "GamePhysics").
/// A path names a file with or without its extension (.json, .txt, .bytes are tried in turn).
class Resources {
public:
    /// Sets the content folder; by default $BILLIARDS_CONTENT, else the content folder next to the build.
    static void SetRoot(std::filesystem::path root);
    [[nodiscard]] static const std::filesystem::path& Root();

    /// The file behind a resource path, or an error naming the missing path.
    [[nodiscard]] static Result<std::filesystem::path> Locate(std::string_view path);
    /// The same under another folder laid out as the content is (a developer's folder of overrides).
    [[nodiscard]] static Result<std::filesystem::path> LocateIn(const std::filesystem::path& root,
                                                                std::string_view path);
    [[nodiscard]] static bool Exists(std::string_view path);

    [[nodiscard]] static Result<std::string> LoadText(std::string_view path);
    /// Reads a resource from another folder laid out as the content is.
    [[nodiscard]] static Result<std::string> LoadTextIn(const std::filesystem::path& root,
                                                        std::string_view path);
    [[nodiscard]] static Result<std::vector<std::uint8_t>> LoadBytes(std::string_view path);
    /// Parses the resource as JSON; the error names the path and the offset.
    [[nodiscard]] static Result<nlohmann::ordered_json> LoadJson(std::string_view path);
    /// Every resource path directly inside a folder ("Table" -> "Table/table_1", ...), sorted.
    [[nodiscard]] static std::vector<std::string> List(std::string_view folder);
};

} // namespace engine
