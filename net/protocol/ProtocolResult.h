#pragma once

#include <optional>
#include <string>
#include <utility>

namespace dova {

/// Outcome of an operation on protocol data that may be refused: either a value or the reason.
/// Bytes from a peer are untrusted, so every refusal is a result, never an exception.
template <class T>
class [[nodiscard]] ProtocolResult {
public:
    /// A successful result holding `value`.
    static ProtocolResult Ok(T value) {
        ProtocolResult r;
        r.value_ = std::move(value);
        return r;
    }
    /// A refused result with a short reason for logs and error reports.
    static ProtocolResult Fail(std::string error) {
        ProtocolResult r;
        r.error_ = std::move(error);
        return r;
    }

    bool IsOk() const noexcept { return value_.has_value(); }
    explicit operator bool() const noexcept { return IsOk(); }
    /// The value; only valid when `IsOk()`.
    const T& Value() const& { return *value_; }
    T& Value() & { return *value_; }
    T&& Value() && { return std::move(*value_); }
    /// The reason of a refusal; empty when `IsOk()`.
    const std::string& Error() const noexcept { return error_; }

private:
    ProtocolResult() = default;
    std::optional<T> value_;
    std::string error_;
};

}  // namespace dova
