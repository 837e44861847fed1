// What every file of the Windows mapping includes last: the real interface's headers and the two
// conversions between our declarations and the real ones. Our handles and structures have the
// real layouts (layouts.cpp checks each), so a pointer of ours is handed on as whichever pointer
// type the real function takes, and a real result comes back as the type our declaration names.
// Only this folder sees <windows.h>; the layers above keep seeing our declarations alone.
#pragma once

#include "platform/win/types.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <bit>
#include <type_traits>

namespace mswin {

template <class T> struct PointerOf {
    T* pointer;
    template <class U> operator U*() const { return reinterpret_cast<U*>(pointer); }
};

template <class T> PointerOf<T> Real(T* pointer) {
    return {pointer};
}

// A structure of ours passed by value (POINT, BLENDFUNCTION) becomes the real one bit for bit.
template <class T> struct ValueOf {
    T value;
    template <class U> operator U() const {
        static_assert(sizeof(U) == sizeof(T));
        return std::bit_cast<U>(value);
    }
};

template <class T>
requires std::is_class_v<T> ValueOf<T> Real(const T& value) {
    return {value};
}

template <class T>
requires std::is_arithmetic_v<T> || std::is_enum_v<T> T Real(T value) {
    return value;
}

template <class To, class From> To Ours(From value) {
    if constexpr (std::is_pointer_v<To>) {
        return reinterpret_cast<To>(value);
    } else {
        return static_cast<To>(value);
    }
}

} // namespace mswin
