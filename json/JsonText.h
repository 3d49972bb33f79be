#pragma once

#include <atomic>
#include <cstddef>
#include <string>
#include <string_view>

namespace dova {

namespace detail {
/// Joins two texts into a new string.
inline std::string JoinText(std::string_view a, std::string_view b) {
    std::string out;
    out.reserve(a.size() + b.size());
    out.append(a).append(b);
    return out;
}

/// Gives a text type T (one that views as a std::string_view) the `+` of a std::string: joined
/// with its own kind, any other text or a character, it makes a new std::string.
template <class T>
struct TextJoins {
    friend std::string operator+(const T& a, const T& b) { return JoinText(a, b); }
    friend std::string operator+(const T& a, std::string_view b) { return JoinText(a, b); }
    friend std::string operator+(std::string_view a, const T& b) { return JoinText(a, b); }
    friend std::string operator+(const T& a, char b) {
        return JoinText(a, std::string_view(&b, 1));
    }
    friend std::string operator+(char a, const T& b) {
        return JoinText(std::string_view(&a, 1), b);
    }
};

/// Text too long to sit inside a value or a member name: one block holding the count of holders
/// sharing it, the size and the bytes (NUL-terminated, at least 16 readable). The text never
/// changes once made.
struct TextBlock {
    std::atomic<std::size_t> refs;
    std::size_t size;
    char* Data() noexcept { return reinterpret_cast<char*>(this + 1); }
    static std::size_t BytesFor(std::size_t size) noexcept {
        return sizeof(TextBlock) + (size < 16 ? 16 : size + 1);
    }
    /// A new block holding text, with one holder.
    static TextBlock* Make(std::string_view text);
    static void Free(TextBlock* block) noexcept;
    /// One more holder.
    static void Share(TextBlock* block) noexcept {
        block->refs.fetch_add(1, std::memory_order_relaxed);
    }
    /// One holder less; the last one frees the block.
    static void Release(TextBlock* block) noexcept {
        // The last holder needs no atomic update: nobody else can take a new share.
        if (block->refs.load(std::memory_order_acquire) == 1 ||
            block->refs.fetch_sub(1, std::memory_order_acq_rel) == 1)
            Free(block);
    }
};
}  // namespace detail

/// A read-only view of a value's text, valid while the value lives unchanged. It is always
/// followed by a terminating NUL (`c_str()`), and it turns into a `std::string` where one is asked
/// for, so callers may keep treating it as the text it was.
class JsonText : public std::string_view, public detail::TextJoins<JsonText> {
public:
    constexpr JsonText() noexcept : std::string_view("", 0) {}
    /// A NUL-terminated text, such as a literal.
    explicit constexpr JsonText(const char* text) noexcept : std::string_view(text) {}

    const char* c_str() const noexcept { return data(); }
    std::string str() const { return std::string(*this); }
    operator std::string() const { return std::string(*this); }

private:
    friend class Value;
    friend class JsonKey;
    constexpr JsonText(const char* text, std::size_t size) noexcept
        : std::string_view(text, size) {}
};

}  // namespace dova
