#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class SceneObject;

/// The value of one key or sample: up to three numbers (a vector's x, y, z; a number or a flag
/// in the first).
using AnimatedValue = std::array<float, 3>;

/// Something on a scene object that clips can animate, by the name that curves give it. The
/// engine brings the transform's pose and the active flag; other libraries add their own (the UI
/// adds a graphic's alpha) before any controller that uses them is read.
struct AnimatedProperty {
    std::string name;
    /// How many numbers a key holds: 3 for a vector, 1 for a number or a flag.
    int width = 3;
    /// Flags hold a key's value until the next key instead of blending towards it.
    bool stepped = false;
    /// Puts the value on the object; true when that changed anything. An object without what the
    /// property needs (an alpha on an object with no graphic) is left alone.
    std::function<bool(SceneObject&, const AnimatedValue&)> write;
};

class AnimatedProperties {
public:
    /// Adds or replaces a property by its name.
    static void Add(AnimatedProperty property);
    /// The property of that name, or nullptr.
    static const AnimatedProperty* Find(std::string_view name);

    /// Called once after any frame in which animators changed something, so that a drawer which
    /// caches its frame (the UI) knows to look again. One listener; a new one replaces it.
    static void SetChangeListener(std::function<void()> listener);
    static void NotifyChanged();
};

}  // namespace engine
