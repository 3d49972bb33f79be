#include "ui/ValueText.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

namespace dova {

namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

}  // namespace

std::string ValueText::ToText(const Value& value) {
    if (auto s = value.TryGetString()) return *s;
    if (auto* b = value.TryGet<bool>()) return *b ? "True" : "False";
    if (value.IsNumber()) {
        switch (value.Kind()) {
            case ValueKind::Float:
            case ValueKind::Double: {
                double d = value.NumberAsDouble();
                char buffer[64];
                auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, d);
                return std::string(buffer, end);
            }
            case ValueKind::UInt32:
            case ValueKind::UInt64:
                return std::to_string(static_cast<std::uint64_t>(value.NumberAsDouble()));
            default:
                return std::to_string(static_cast<long long>(*ToLong(value)));
        }
    }
    return {};
}

std::optional<std::int64_t> ValueText::ToLong(const Value& value) {
    if (auto* i = value.TryGet<std::int32_t>()) return *i;
    if (auto* i = value.TryGet<std::int64_t>()) return *i;
    if (auto* i = value.TryGet<std::uint32_t>()) return *i;
    if (auto* b = value.TryGet<bool>()) return *b ? 1 : 0;
    if (auto s = value.TryGetString()) {
        std::string_view t = Trim(*s);
        std::int64_t out = 0;
        auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), out);
        if (ec == std::errc() && end == t.data() + t.size() && !t.empty()) return out;
        auto d = ToDouble(value);
        if (!d) return std::nullopt;
        return static_cast<std::int64_t>(std::nearbyint(*d));
    }
    if (value.IsNumber()) {
        double d = value.NumberAsDouble();
        if (!std::isfinite(d) || std::fabs(d) > 9.2e18) return std::nullopt;
        return static_cast<std::int64_t>(std::nearbyint(d));  // ties to even by default
    }
    return std::nullopt;
}

std::optional<double> ValueText::ToDouble(const Value& value) {
    if (value.IsNumber()) return value.NumberAsDouble();
    if (auto* b = value.TryGet<bool>()) return *b ? 1.0 : 0.0;
    if (auto s = value.TryGetString()) {
        std::string_view t = Trim(*s);
        double out = 0;
        auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), out);
        if (ec == std::errc() && end == t.data() + t.size() && !t.empty()) return out;
    }
    return std::nullopt;
}

std::optional<bool> ValueText::ToBool(const Value& value) {
    if (auto* b = value.TryGet<bool>()) return *b;
    if (value.IsNumber()) return value.NumberAsDouble() != 0;
    if (auto s = value.TryGetString()) {
        std::string lower;
        for (char c : Trim(*s)) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
        if (lower == "true") return true;
        if (lower == "false") return false;
    }
    return std::nullopt;
}

std::string ValueText::Format(std::string_view format, std::string_view argument) {
    std::string out;
    out.reserve(format.size() + argument.size());
    for (std::size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        if (c == '{') {
            if (i + 1 < format.size() && format[i + 1] == '{') {
                out += '{';
                ++i;
                continue;
            }
            std::size_t close = format.find('}', i);
            if (close == std::string_view::npos)
                throw std::invalid_argument("Input string was not in a correct format.");
            std::string_view inner = format.substr(i + 1, close - i - 1);
            std::string_view index = inner.substr(0, inner.find_first_of(",:"));
            if (Trim(index) != "0")
                throw std::invalid_argument(
                    "Index (zero based) must be greater than or equal to zero and less than the "
                    "size of the argument list.");
            out += argument;
            i = close;
        } else if (c == '}') {
            if (i + 1 < format.size() && format[i + 1] == '}') ++i;
            out += '}';
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace dova
