#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <new>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "json/JsonAllocator.h"

namespace dova::detail {

/// The element list of a JSON container: a vector whose elements may live in room lent by the
/// block that holds the container (a parsed container is one allocation with its elements). The
/// lent room is used until the list outgrows it; from then on the elements live in a block of
/// their own, as in a vector. Iterators are plain pointers.
template <class T>
class JsonStorage {
public:
    using value_type = T;
    using size_type = std::size_t;
    using iterator = T*;
    using const_iterator = const T*;
    using reference = T&;
    using const_reference = const T&;

    JsonStorage() noexcept = default;
    /// Elements go into `room` (space for `capacity` of them, owned by whoever lends it) first.
    JsonStorage(T* room, std::size_t capacity) noexcept
        : data_(room), capacity_(static_cast<std::uint32_t>(capacity)), lent_(1) {}
    JsonStorage(std::initializer_list<T> items) { Append(items.begin(), items.end()); }
    template <class It>
    JsonStorage(It first, It last) {
        Append(first, last);
    }
    JsonStorage(const JsonStorage& other) { Append(other.begin(), other.end()); }
    JsonStorage(JsonStorage&& other) noexcept { Take(std::move(other)); }
    JsonStorage& operator=(const JsonStorage& other) {
        if (this != &other) {
            JsonStorage copy(other);
            *this = std::move(copy);
        }
        return *this;
    }
    JsonStorage& operator=(JsonStorage&& other) noexcept {
        if (this != &other) {
            clear();
            ReleaseOwn();
            Take(std::move(other));
        }
        return *this;
    }
    ~JsonStorage() {
        clear();
        ReleaseOwn();
    }

    std::size_t size() const noexcept { return size_; }
    bool empty() const noexcept { return size_ == 0; }
    /// True while the elements sit in the lent room.
    bool in_room() const noexcept { return lent_ != 0; }
    std::size_t capacity() const noexcept { return capacity_; }
    T* data() noexcept { return data_; }
    const T* data() const noexcept { return data_; }
    iterator begin() noexcept { return data_; }
    iterator end() noexcept { return data_ + size_; }
    const_iterator begin() const noexcept { return data_; }
    const_iterator end() const noexcept { return data_ + size_; }
    T& operator[](std::size_t i) noexcept { return data_[i]; }
    const T& operator[](std::size_t i) const noexcept { return data_[i]; }
    T& at(std::size_t i) {
        if (i >= size_) throw std::out_of_range("Index was out of range.");
        return data_[i];
    }
    const T& at(std::size_t i) const {
        if (i >= size_) throw std::out_of_range("Index was out of range.");
        return data_[i];
    }
    T& front() noexcept { return data_[0]; }
    const T& front() const noexcept { return data_[0]; }
    T& back() noexcept { return data_[size_ - 1]; }
    const T& back() const noexcept { return data_[size_ - 1]; }

    void reserve(std::size_t n) {
        if (n > capacity_) Regrow(n);
    }

    /// Appends a new element made from args (which may refer to an element of this list).
    template <class... Args>
    T& emplace_back(Args&&... args) {
        if (size_ == capacity_) return GrowAndEmplace(std::forward<Args>(args)...);
        T* made = ::new (static_cast<void*>(data_ + size_)) T(std::forward<Args>(args)...);
        ++size_;
        return *made;
    }
    void push_back(T&& value) { emplace_back(std::move(value)); }
    void push_back(const T& value) { emplace_back(value); }

    iterator insert(const_iterator at, T value) {
        const auto i = static_cast<std::size_t>(at - data_);
        emplace_back(std::move(value));
        std::rotate(data_ + i, data_ + size_ - 1, data_ + size_);
        return data_ + i;
    }
    iterator erase(const_iterator at) noexcept {
        const auto i = static_cast<std::size_t>(at - data_);
        std::move(data_ + i + 1, data_ + size_, data_ + i);
        pop_back();
        return data_ + i;
    }
    void pop_back() noexcept {
        --size_;
        std::destroy_at(data_ + size_);
    }
    /// Drops the elements from n on; n must not exceed size().
    void truncate(std::size_t n) noexcept {
        std::destroy(data_ + n, data_ + size_);
        size_ = static_cast<std::uint32_t>(n);
    }
    void clear() noexcept { truncate(0); }
    /// Drops every element, calling ahead(e) on the element `distance` places after each one
    /// just before that one goes.
    template <class Ahead>
    void clear(std::size_t distance, Ahead ahead) noexcept {
        for (std::size_t i = 0; i < size_; ++i) {
            if (i + distance < size_) ahead(data_[i + distance]);
            std::destroy_at(data_ + i);
        }
        size_ = 0;
    }

    friend bool operator==(const JsonStorage& a, const JsonStorage& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }

private:
    template <class It>
    void Append(It first, It last) {
        if constexpr (std::is_base_of_v<std::forward_iterator_tag,
                                        typename std::iterator_traits<It>::iterator_category>)
            reserve(size_ + static_cast<std::size_t>(std::distance(first, last)));
        for (; first != last; ++first) emplace_back(*first);
    }

    void Take(JsonStorage&& other) noexcept {
        if (other.lent_) {
            // The room belongs to the other list's owner: the elements cannot change hands with it.
            // Moving a lent list happens only when a caller moves a container's list out, which the
            // containers never do; it still works, by moving the elements one by one.
            data_ = nullptr;
            size_ = capacity_ = 0;
            lent_ = 0;
            if (other.size_ != 0) {
                data_ = Allocate(other.size_);
                capacity_ = other.size_;
                std::uninitialized_move(other.data_, other.data_ + other.size_, data_);
                size_ = other.size_;
                other.clear();
            }
            return;
        }
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
        capacity_ = other.capacity_;
        other.capacity_ = 0;
        lent_ = 0;
    }

    static T* Allocate(std::size_t n) { return static_cast<T*>(JsonAllocate(n * sizeof(T))); }
    void ReleaseOwn() noexcept {
        if (data_ && !lent_) JsonDeallocate(data_, capacity_ * sizeof(T));
        data_ = nullptr;
        capacity_ = 0;
        lent_ = 0;
    }
    std::size_t NextCapacity(std::size_t atLeast) const noexcept {
        return std::max<std::size_t>({atLeast, std::size_t{capacity_} * 2, 4});
    }
    // Elements move without throwing (values, texts and member pairs all do).
    void Regrow(std::size_t n) {
        T* fresh = Allocate(n);
        std::uninitialized_move(data_, data_ + size_, fresh);
        std::destroy(data_, data_ + size_);
        ReleaseOwn();
        data_ = fresh;
        capacity_ = static_cast<std::uint32_t>(n);
    }
    template <class... Args>
    [[gnu::noinline]] T& GrowAndEmplace(Args&&... args) {
        const std::size_t n = NextCapacity(size_ + 1);
        T* fresh = Allocate(n);
        // Made first: args may refer to an element about to move.
        try {
            ::new (static_cast<void*>(fresh + size_)) T(std::forward<Args>(args)...);
        } catch (...) {
            JsonDeallocate(fresh, n * sizeof(T));
            throw;
        }
        std::uninitialized_move(data_, data_ + size_, fresh);
        std::destroy(data_, data_ + size_);
        ReleaseOwn();
        data_ = fresh;
        capacity_ = static_cast<std::uint32_t>(n);
        return data_[size_++];
    }

    T* data_ = nullptr;
    std::uint32_t size_ = 0;
    std::uint32_t capacity_ : 31 = 0;
    std::uint32_t lent_ : 1 = 0;
};

}  // namespace dova::detail
