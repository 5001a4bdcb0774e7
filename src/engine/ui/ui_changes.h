#pragma once

#include <cstdint>

namespace engine {

/// One counter for every change that can alter how the UI looks or where it is: a setter that
/// changes a value, a graphic enabled or disabled, a canvas added. The draw pass compares it
/// once a frame; while it, the hierarchy and the screen stay put, the frame reuses everything.
class UiChanges {
public:
    static void Bump() { ++version; }
    static std::uint64_t Version() { return version; }

    /// Assigns and bumps when the value differs; true when it did.
    template <class T>
    static bool Set(T& field, const T& value) {
        if (field == value) return false;
        field = value;
        ++version;
        return true;
    }

private:
    static inline std::uint64_t version = 1;
};

}  // namespace engine
