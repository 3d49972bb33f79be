// The text form of commands: parsing and running links.
#include <charconv>
#include <climits>
#include <stdexcept>
#include <vector>

#include "core/FormText.h"
#include "net/Bridge.h"
#include "net/CommandController.h"

namespace dova {

namespace {

// Splits at every separator; empty pieces are kept unless `dropEmpty`.
std::vector<std::string> Split(std::string_view text, std::string_view separator, bool dropEmpty) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(separator, start);
        std::string_view piece = text.substr(start, at == std::string_view::npos ? at : at - start);
        if (!(dropEmpty && piece.empty())) pieces.emplace_back(piece);
        if (at == std::string_view::npos) break;
        start = at + separator.size();
    }
    return pieces;
}


std::string_view Trim(std::string_view text) {
    auto isSpace = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
    };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

bool AllDigits(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

// A decimal number with an optional sign, point and exponent (no hexadecimal, no infinity).
bool IsDecimalNumber(std::string_view text) {
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        if (!AllDigits(text.substr(i))) return false;
        i = text.size();
    }
    return i == text.size();
}

// A decoded value: a 32-bit integer, else a double, else text.
Value ReadValue(const std::string& decoded) {
    std::string_view text = Trim(decoded);
    std::string_view unsignedPart = text;
    if (!unsignedPart.empty() && (unsignedPart.front() == '+' || unsignedPart.front() == '-'))
        unsignedPart.remove_prefix(1);
    if (AllDigits(unsignedPart)) {
        std::string_view forParse = text.front() == '+' ? text.substr(1) : text;
        long long number = 0;
        auto [end, error] =
            std::from_chars(forParse.data(), forParse.data() + forParse.size(), number);
        if (error == std::errc() && end == forParse.data() + forParse.size() &&
            number >= INT32_MIN && number <= INT32_MAX)
            return Value(static_cast<std::int32_t>(number));
    }
    if (IsDecimalNumber(text)) {
        std::string_view forParse = text.front() == '+' ? text.substr(1) : text;
        double number = 0;
        auto [end, error] =
            std::from_chars(forParse.data(), forParse.data() + forParse.size(), number);
        if (error == std::errc() && end == forParse.data() + forParse.size()) return Value(number);
    }
    return Value(decoded);
}

}  // namespace

JsonObjectPtr CommandController::ParseCommand(const std::string& url) {
    const auto pieces = Split(url, "://", true);
    if (pieces.empty()) return nullptr;
    auto dic = JsonUtil::CreateDic(pieces[0]);
    if (pieces.size() == 1) return dic;
    for (const auto& segment : Split(pieces[1], "/", false)) {
        const auto parts = Split(segment, "=", false);
        if (parts.size() < 2)
            throw std::invalid_argument("Invalid command link segment: \"" + segment + "\"");
        for (const auto& value : Split(parts[1], "&", false))
            JsonUtil::AddDicValue(dic, parts[0], ReadValue(DecodeFormText(value)));
    }
    return dic;
}

void CommandController::ProcessCommand(const std::string& url) {
    if (url.empty()) return;
    CommandController& self = Instance();
    if (self.Processor) return self.Processor(Value(url));
    self.RunListed("link", [&] { self.RunLink(url); });
}

void CommandController::RunLink(const std::string& url) {
    if (url.starts_with("http://") || url.starts_with("https://")) {
        Bridge::Instance().OpenUrl(url);
        return;
    }
    auto command = ParseCommand(url);
    if (command) ProcessCommand(command);
}

}  // namespace dova
