#pragma once

#include <string>
#include <typeinfo>

namespace engine {

/// The unqualified name of a type as written in code ("GameManager" for game::GameManager).
[[nodiscard]] std::string TypeNameOf(const std::type_info& type);

template <typename T> [[nodiscard]] const std::string& TypeName() {
    static const std::string name = TypeNameOf(typeid(T));
    return name;
}

} // namespace engine
