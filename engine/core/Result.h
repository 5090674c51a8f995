#pragma once

#include "engine/core/Assert.h"

#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace engine {

/// The error half of a result: a message naming what failed and why.
struct Error {
    std::string message;
};

/// A value or an error message; no exception crosses an engine or game API.
template <typename T> class [[nodiscard]] Result {
public:
    Result(T value) : m_state(std::move(value)) {}
    Result(Error error) : m_state(std::move(error)) {}

    [[nodiscard]] bool Ok() const { return std::holds_alternative<T>(m_state); }
    explicit operator bool() const { return Ok(); }

    /// The value; only valid when Ok().
    [[nodiscard]] T& Value() & {
        ENGINE_ASSERT(Ok(), "Result::Value on an error");
        return std::get<T>(m_state);
    }
    [[nodiscard]] const T& Value() const& {
        ENGINE_ASSERT(Ok(), "Result::Value on an error");
        return std::get<T>(m_state);
    }
    [[nodiscard]] T&& Value() && {
        ENGINE_ASSERT(Ok(), "Result::Value on an error");
        return std::get<T>(std::move(m_state));
    }
    /// The error message; empty when Ok().
    [[nodiscard]] const std::string& ErrorMessage() const {
        static const std::string kNone;
        return Ok() ? kNone : std::get<Error>(m_state).message;
    }
    [[nodiscard]] T ValueOr(T fallback) const { return Ok() ? std::get<T>(m_state) : std::move(fallback); }

private:
    std::variant<T, Error> m_state;
};

/// Success or an error message, for operations without a value.
class [[nodiscard]] Status {
public:
    Status() = default;
    Status(Error error) : m_error(std::move(error.message)) {}
    static Status Success() { return {}; }

    [[nodiscard]] bool Ok() const { return !m_error.has_value(); }
    explicit operator bool() const { return Ok(); }
    [[nodiscard]] const std::string& ErrorMessage() const {
        static const std::string kNone;
        return m_error ? *m_error : kNone;
    }

private:
    std::optional<std::string> m_error;
};

} // namespace engine
