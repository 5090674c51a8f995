#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

/// Object templates the game instantiates by resource path ("Table/table_1"): factory functions that
/// build an object tree, registered once at start.
class Templates {
public:
    using Factory = std::function<GameObject*(GameObject* parent)>;

    static void Register(std::string path, Factory factory);
    [[nodiscard]] static bool Has(std::string_view path);
    /// Builds a new tree from the template under the parent (null: a root); null with a logged error
    /// when no template has that path.
    static GameObject* Instantiate(std::string_view path, GameObject* parent = nullptr);
    [[nodiscard]] static std::vector<std::string> Paths();
    /// Drops every registration (tests).
    static void Clear();
};

} // namespace engine
