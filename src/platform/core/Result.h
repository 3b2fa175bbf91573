#pragma once
// The one way to report bad data or a failing service (a missing file, a refused device, a
// corrupt packet): a value the caller handles. `Status` says whether something worked; a
// `Result<T>` carries a T or the failure. The failure is an English sentence saying what went
// wrong and, where it helps, what to do ("cannot open /x/y.png: permission denied"). A
// programmer's mistake is not a failure value: it asserts.
//
//     Result<Mesh> load(...) {
//         if (!file) return fail("cannot open {}: {}", path, why);
//         return mesh;
//     }
//     if (auto mesh = load(...)) use(*mesh); else log.error(mesh.error());

#include <optional>
#include <string>
#include <utility>

#include <fmt/format.h>

namespace laga {

/// A failure on its way into a `Status` or a `Result`; made by `fail`.
struct Failure {
    std::string message;
};

/// A failure with a formatted message.
template <class... Args>
[[nodiscard]] Failure fail(fmt::format_string<Args...> format, Args&&... args) {
    return Failure{fmt::format(format, std::forward<Args>(args)...)};
}

/// Worked, or failed with a message.
class [[nodiscard]] Status {
public:
    /// Worked.
    Status() = default;
    Status(Failure failure) : error_(std::move(failure.message)) {}

    [[nodiscard]] bool ok() const { return !error_; }
    explicit operator bool() const { return ok(); }
    /// The failure's message; empty when it worked.
    [[nodiscard]] const std::string& error() const {
        static const std::string none;
        return error_ ? *error_ : none;
    }

private:
    std::optional<std::string> error_;
};

/// A value, or the failure that kept it from being made.
template <class T>
class [[nodiscard]] Result {
public:
    Result(T value) : value_(std::move(value)) {}
    Result(Failure failure) : error_(std::move(failure.message)) {}

    [[nodiscard]] bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }
    /// The value; only when ok().
    [[nodiscard]] T& value() { return *value_; }
    [[nodiscard]] const T& value() const { return *value_; }
    T& operator*() { return *value_; }
    const T& operator*() const { return *value_; }
    T* operator->() { return &*value_; }
    const T* operator->() const { return &*value_; }
    /// The failure's message; empty when ok().
    [[nodiscard]] const std::string& error() const { return error_; }
    /// Worked or not, without the value.
    [[nodiscard]] Status status() const { return ok() ? Status() : Status(Failure{error_}); }

private:
    std::optional<T> value_;
    std::string error_;
};

}  // namespace laga
