/*
 * Turns relative resource paths into files under a content root and reads them as text, bytes or
 * JSON. The loads all go through LocateIn, which checks the path and tries the known extensions in
 * order; its error message is passed up unchanged. The root is one process-wide value, used by the
 * calls that take no root of their own.
 */
#include "engine/core/Resources.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#ifndef BILLIARDS_SOURCE_CONTENT
#define BILLIARDS_SOURCE_CONTENT "content"
#endif

namespace engine {
namespace {

std::filesystem::path DefaultRoot() {
    // A variable that is set but empty counts as unset.
    if (const char* env = std::getenv("BILLIARDS_CONTENT"); env && *env)
        return env;
    return BILLIARDS_SOURCE_CONTENT;
}

// The default is worked out on first use only, so later changes to the environment variable have
// no effect; SetRoot does.
std::filesystem::path& RootStorage() {
    static std::filesystem::path root = DefaultRoot();
    return root;
}

constexpr const char* kExtensions[] = {"", ".json", ".txt", ".bytes"};

// Resource paths are relative and never climb out of the content folder.
bool IsSafePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos)
        return false;
    // Compares whole path components, so "a/../b" is refused while "a..b" passes.
    for (const auto& part : std::filesystem::path(path))
        if (part == "..")
            return false;
    return true;
}

Result<std::string> ReadFile(const std::filesystem::path& file, std::string_view path) {
    // Binary mode keeps the bytes as stored, which LoadBytes relies on since it reads through here
    // too.
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return Error{fmt::format("Failed to load resource '{}': cannot open {}", path, file.string())};
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

void Resources::SetRoot(std::filesystem::path root) {
    // Assigns in place, so a reference obtained earlier from Root() sees the new folder.
    RootStorage() = std::move(root);
}

const std::filesystem::path& Resources::Root() {
    return RootStorage();
}

Result<std::filesystem::path> Resources::Locate(std::string_view path) {
    return LocateIn(Root(), path);
}

Result<std::filesystem::path> Resources::LocateIn(const std::filesystem::path& root, std::string_view path) {
    if (!IsSafePath(path))
        return Error{fmt::format("Failed to load resource '{}': not a resource path", path)};
    for (const char* extension : kExtensions) {
        std::filesystem::path file = root / (std::string(path) + extension);
        // With an error code passed, a failed lookup does not throw; it counts as no match and the
        // next extension is tried.
        std::error_code ec;
        if (std::filesystem::is_regular_file(file, ec))
            return file;
    }
    return Error{fmt::format("Failed to load resource '{}': not found under {}", path, root.string())};
}

bool Resources::Exists(std::string_view path) {
    return Locate(path).Ok();
}

Result<std::string> Resources::LoadText(std::string_view path) {
    auto file = Locate(path);
    if (!file)
        return Error{file.ErrorMessage()};
    return ReadFile(file.Value(), path);
}

Result<std::string> Resources::LoadTextIn(const std::filesystem::path& root, std::string_view path) {
    auto file = LocateIn(root, path);
    if (!file)
        return Error{file.ErrorMessage()};
    return ReadFile(file.Value(), path);
}

Result<std::vector<std::uint8_t>> Resources::LoadBytes(std::string_view path) {
    auto text = LoadText(path);
    if (!text)
        return Error{text.ErrorMessage()};
    const std::string& s = text.Value();
    return std::vector<std::uint8_t>(s.begin(), s.end());
}

// The ordered_json type keeps object keys in the order the file has them.
Result<nlohmann::ordered_json> Resources::LoadJson(std::string_view path) {
    auto text = LoadText(path);
    if (!text)
        return Error{text.ErrorMessage()};
    try {
        return nlohmann::ordered_json::parse(text.Value());
    } catch (const nlohmann::json::parse_error& e) {
        return Error{fmt::format("Failed to load resource '{}': bad JSON at offset {}", path, e.byte)};
    }
}

std::vector<std::string> Resources::List(std::string_view folder) {
    std::vector<std::string> out;
    if (!IsSafePath(folder))
        return out;
    std::error_code ec;
    // A missing folder sets ec and gives an empty range, so the result is an empty list.
    for (const auto& entry : std::filesystem::directory_iterator(Root() / std::string(folder), ec)) {
        if (!entry.is_regular_file())
            continue;
        // The stem drops the last extension: Table/table_1.json and Table/table_1.txt both become
        // "Table/table_1".
        out.push_back(std::string(folder) + "/" + entry.path().stem().string());
    }
    std::sort(out.begin(), out.end());
    // Removes the duplicates left by files that differ only in extension; unique drops neighbours
    // only, so the sort has to come first.
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

} // namespace engine
