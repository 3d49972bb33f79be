#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <utility>

#include "json/JsonText.h"

namespace dova {

/// The name of an object member: immutable text that reads as the text it is (a
/// `std::string_view` or a `std::string` where one is asked for, NUL-terminated, comparable with
/// any text). Names up to `kInlineText` bytes sit inside it; longer ones live in a shared text
/// block that copies share, so a name repeated over many members can be stored once.
class JsonKey : public detail::TextJoins<JsonKey> {
public:
    /// Names up to this many bytes sit inside the key (as texts do inside a value).
    static constexpr std::size_t kInlineText = 21;

    JsonKey() noexcept = default;
    explicit JsonKey(std::string_view text) {
        if (text.size() <= kInlineText) {
            std::memcpy(rep_.bytes, text.data(), text.size());
            rep_.bytes[text.size()] = 0;
            rep_.small = static_cast<std::uint8_t>(text.size());
        } else {
            SetBlock(detail::TextBlock::Make(text));
        }
    }
    explicit JsonKey(const std::string& text) : JsonKey(std::string_view(text)) {}
    explicit JsonKey(const char* text) : JsonKey(std::string_view(text)) {}
    explicit JsonKey(JsonText text) : JsonKey(static_cast<std::string_view>(text)) {}
    /// A key holding a text block; the caller's share of the block passes to the key.
    static JsonKey Adopt(detail::TextBlock* block) noexcept {
        JsonKey key;
        key.SetBlock(block);
        return key;
    }

    JsonKey(const JsonKey& other) noexcept : rep_(other.rep_) {
        if (InBlock()) detail::TextBlock::Share(Block());
    }
    JsonKey(JsonKey&& other) noexcept : rep_(other.rep_) { other.rep_ = Rep(); }
    JsonKey& operator=(const JsonKey& other) noexcept {
        if (this != &other) {
            JsonKey copy(other);
            *this = std::move(copy);
        }
        return *this;
    }
    JsonKey& operator=(JsonKey&& other) noexcept {
        if (this != &other) {
            if (InBlock()) detail::TextBlock::Release(Block());
            rep_ = other.rep_;
            other.rep_ = Rep();
        }
        return *this;
    }
    ~JsonKey() {
        if (InBlock()) detail::TextBlock::Release(Block());
    }

    /// The bytes, followed by a NUL; at least 16 can be read from here.
    const char* data() const noexcept {
        return rep_.small != kBlockText ? reinterpret_cast<const char*>(rep_.bytes)
                                        : Block()->Data();
    }
    const char* c_str() const noexcept { return data(); }
    std::size_t size() const noexcept {
        return rep_.small != kBlockText ? rep_.small : BlockSize();
    }
    [[nodiscard]] bool empty() const noexcept { return size() == 0; }
    const char* begin() const noexcept { return data(); }
    const char* end() const noexcept { return data() + size(); }
    char operator[](std::size_t i) const noexcept { return data()[i]; }

    // The reading members of a std::string, as callers used them when names were strings.
    static constexpr std::size_t npos = std::string_view::npos;
    template <class... Args>
    std::size_t find(Args&&... args) const noexcept {
        return std::string_view(*this).find(std::forward<Args>(args)...);
    }
    template <class... Args>
    std::size_t rfind(Args&&... args) const noexcept {
        return std::string_view(*this).rfind(std::forward<Args>(args)...);
    }
    /// True when the name lives in a (possibly shared) text block rather than inside the key.
    bool InBlock() const noexcept { return rep_.small == kBlockText; }

    JsonText view() const noexcept { return JsonText(data(), size()); }
    std::string str() const { return std::string(data(), size()); }
    operator std::string_view() const noexcept { return std::string_view(data(), size()); }
    operator std::string() const { return str(); }

    friend bool operator==(const JsonKey& a, const JsonKey& b) noexcept {
        // Short names are zero-padded: equal ones have equal bytes, as have keys sharing a block.
        if (std::memcmp(&a.rep_, &b.rep_, sizeof(Rep)) == 0) return true;
        if (!a.InBlock() && !b.InBlock()) return false;
        return a.view() == b.view();
    }
    friend bool operator==(const JsonKey& a, std::string_view b) noexcept { return a.view() == b; }
    friend bool operator==(const JsonKey& a, const std::string& b) noexcept {
        return a.view() == std::string_view(b);
    }
    friend bool operator==(const JsonKey& a, const char* b) noexcept {
        return a.view() == std::string_view(b);
    }
    friend bool operator==(const JsonKey& a, const JsonText& b) noexcept {
        return a.view() == std::string_view(b);
    }
    friend std::strong_ordering operator<=>(const JsonKey& a, const JsonKey& b) noexcept {
        return std::string_view(a) <=> std::string_view(b);
    }
    friend std::strong_ordering operator<=>(const JsonKey& a, std::string_view b) noexcept {
        return std::string_view(a) <=> b;
    }
    friend std::strong_ordering operator<=>(const JsonKey& a, const std::string& b) noexcept {
        return std::string_view(a) <=> std::string_view(b);
    }
    friend std::strong_ordering operator<=>(const JsonKey& a, const char* b) noexcept {
        return std::string_view(a) <=> std::string_view(b);
    }
    friend std::strong_ordering operator<=>(const JsonKey& a, const JsonText& b) noexcept {
        return std::string_view(a) <=> std::string_view(b);
    }
    friend std::string operator+(const JsonKey& a, const JsonText& b) {
        return detail::JoinText(a, b);
    }
    friend std::string operator+(const JsonText& a, const JsonKey& b) {
        return detail::JoinText(a, b);
    }
    friend std::string operator+(const JsonKey& a, const std::string& b) {
        return detail::JoinText(a, b);
    }
    friend std::string operator+(const std::string& a, const JsonKey& b) {
        return detail::JoinText(a, b);
    }
    friend std::string operator+(const JsonKey& a, const char* b) { return detail::JoinText(a, b); }
    friend std::string operator+(const char* a, const JsonKey& b) { return detail::JoinText(a, b); }

private:
    friend class Value;
    static constexpr std::uint8_t kBlockText = 0xFF;

    detail::TextBlock* Block() const noexcept {
        detail::TextBlock* block;
        std::memcpy(&block, rep_.bytes, sizeof block);
        return block;
    }
    // A block's size is kept in the key too, so that comparing names of different sizes does not
    // reach into the block.
    std::size_t BlockSize() const noexcept {
        std::size_t size;
        std::memcpy(&size, rep_.bytes + sizeof(void*), sizeof size);
        return size;
    }
    void SetBlock(detail::TextBlock* block) noexcept {
        std::memcpy(rep_.bytes, &block, sizeof block);
        std::memcpy(rep_.bytes + sizeof(void*), &block->size, sizeof block->size);
        rep_.small = kBlockText;
    }

    // Short text with its NUL, or a text block's pointer and size; copied as a whole. The bytes
    // after a short text's NUL are zero.
    struct Rep {
        alignas(8) unsigned char bytes[kInlineText + 1] = {};
        std::uint8_t small = 0;  // the length of a short text, or kBlockText
        std::uint8_t spare = 0;
    };
    Rep rep_;
};
static_assert(sizeof(JsonKey) == 24);

/// Writes the name's text.
std::ostream& operator<<(std::ostream& out, const JsonKey& key);

}  // namespace dova

template <>
struct std::hash<dova::JsonKey> {
    std::size_t operator()(const dova::JsonKey& key) const noexcept {
        return std::hash<std::string_view>()(key);
    }
};
