// The bytes of one fuzz input read as values: numbers are taken from the end of the input,
// so that what is left at the front (a formula, a series term) reads as typed, and a seed
// that is a formula followed by zero bytes gives zero for every value. Past the end every
// value is zero.
#pragma once

#include <bit>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>

namespace ximo::fuzz {

class FuzzInput {
  public:
    FuzzInput(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    /// An integer of type T from up to sizeof(T) bytes (all of its range is reachable).
    template <std::integral T> T integral() { return static_cast<T>(bits(sizeof(T))); }

    /// An integer in [lo, hi], from as few bytes as the width of the range needs.
    template <std::integral T> T inRange(T lo, T hi) {
        using U = std::make_unsigned_t<T>;
        const std::uint64_t span = static_cast<std::uint64_t>(static_cast<U>(hi) - static_cast<U>(lo));
        std::size_t bytes = 0;
        for (std::uint64_t left = span; left != 0; left >>= 8)
            ++bytes;
        const std::uint64_t raw = bits(bytes);
        const std::uint64_t offset =
            span == std::numeric_limits<std::uint64_t>::max() ? raw : raw % (span + 1);
        return static_cast<T>(static_cast<U>(static_cast<U>(lo) + static_cast<U>(offset)));
    }

    bool boolean() { return (bits(1) & 1) != 0; }

    /// Any double at all, NaNs and infinities included.
    double anyDouble() { return std::bit_cast<double>(bits(8)); }

    /// The bytes not yet taken, as text.
    std::string rest() {
        std::string text(reinterpret_cast<const char*>(data_), size_);
        size_ = 0;
        return text;
    }

  private:
    std::uint64_t bits(std::size_t bytes) {
        std::uint64_t value = 0;
        for (std::size_t i = 0; i < bytes && size_ > 0; ++i) {
            --size_;
            value = (value << 8) | data_[size_];
        }
        return value;
    }

    const std::uint8_t* data_;
    std::size_t size_;
};

} // namespace ximo::fuzz
