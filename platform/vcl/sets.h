// A set of enumeration values stored as bits, for enumerations of up to 64 values that count
// from zero.
#pragma once

#include <cstdint>
#include <initializer_list>

namespace vcl {

template <class E> class TSet {
public:
    constexpr TSet() = default;
    constexpr TSet(std::initializer_list<E> values) {
        for (E value : values) {
            m_Bits |= Bit(value);
        }
    }

    // Takes the raw word as it is, with no check against the declared enumerators. Together with
    // Bits() it lets a set round-trip through a plain integer.
    [[nodiscard]] static constexpr TSet FromBits(std::uint64_t bits) {
        TSet set;
        set.m_Bits = bits;
        return set;
    }
    [[nodiscard]] constexpr std::uint64_t Bits() const { return m_Bits; }

    [[nodiscard]] constexpr bool Contains(E value) const { return (m_Bits & Bit(value)) != 0; }
    [[nodiscard]] constexpr bool Empty() const { return m_Bits == 0; }
    // Include and Exclude return the set itself so that calls can chain. Including a value that is
    // already present, or excluding one that is absent, leaves the bits unchanged.
    constexpr TSet& Include(E value) {
        m_Bits |= Bit(value);
        return *this;
    }
    constexpr TSet& Exclude(E value) {
        m_Bits &= ~Bit(value);
        return *this;
    }

    // + is union, - keeps the bits of this set that are not in other, and * is intersection. Each
    // returns a new set and leaves both operands as they were.
    constexpr TSet operator+(TSet other) const { return FromBits(m_Bits | other.m_Bits); }
    constexpr TSet operator-(TSet other) const { return FromBits(m_Bits & ~other.m_Bits); }
    constexpr TSet operator*(TSet other) const { return FromBits(m_Bits & other.m_Bits); }
    constexpr bool operator==(const TSet&) const = default;

private:
    // Example: an enumerator whose underlying value is 3 maps to 1 shifted left by 3, the mask 8.
    static constexpr std::uint64_t Bit(E value) {
        return std::uint64_t{1} << static_cast<unsigned>(value);
    }

    std::uint64_t m_Bits = 0;
};

} // namespace vcl
