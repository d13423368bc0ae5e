#pragma once

#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace gc {

// A value, or the one line that says why there is none. Callers must look: a fault in
// outside text is theirs to report, never to pass over.
template <class T = std::monostate>
class [[nodiscard]] Checked {
  public:
    static Checked success(T value = T{}) { return Checked(std::move(value), {}); }
    static Checked failure(std::string why) { return Checked(std::nullopt, std::move(why)); }

    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }
    // Throws when there is none, rather than read what is not there.
    const T& value() const { return value_.value(); }
    // Moves the value out, for one too large to copy.
    T take() && { return std::move(value_).value(); }
    const std::string& error() const { return error_; }

  private:
    Checked(std::optional<T> value, std::string error)
        : value_(std::move(value)), error_(std::move(error)) {}
    std::optional<T> value_;
    std::string error_;
};

}  // namespace gc
