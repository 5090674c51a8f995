/*
 * Keeps a process-wide map from path to factory and creates objects by calling the factory stored
 * for a path. A path must be registered before Instantiate is called with it; otherwise an error
 * is logged and null returned.
 */
#include "engine/core/Templates.h"

#include "engine/core/Log.h"

#include <map>

namespace engine {
namespace {

// The transparent comparator lets find take a string_view without building a string.
std::map<std::string, Templates::Factory, std::less<>>& Registry() {
    static std::map<std::string, Templates::Factory, std::less<>> registry;
    return registry;
}

} // namespace

void Templates::Register(std::string path, Factory factory) {
    // Registering a path again replaces its factory.
    Registry()[std::move(path)] = std::move(factory);
}

bool Templates::Has(std::string_view path) {
    return Registry().find(path) != Registry().end();
}

GameObject* Templates::Instantiate(std::string_view path, GameObject* parent) {
    auto it = Registry().find(path);
    if (it == Registry().end()) {
        Log::Error("Failed to instantiate '{}': no template with that path", path);
        return nullptr;
    }
    return it->second(parent);
}

std::vector<std::string> Templates::Paths() {
    std::vector<std::string> out;
    for (const auto& [path, factory] : Registry())
        out.push_back(path);
    return out;
}

void Templates::Clear() {
    Registry().clear();
}

} // namespace engine
