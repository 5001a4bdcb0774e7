#pragma once

#include "base/fields.h"
#include "engine/tween/ease.h"

#include <tuple>
#include <vector>

namespace engine {

/// One key of a curve: the value at a time, and the slopes (value per second) at which the curve
/// arrives at it and leaves it. An infinite slope holds the value flat until the next key.
struct CurveKey {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;

    static auto Fields() {
        return std::tuple{base::Field{"time", &CurveKey::time}, base::Field{"value", &CurveKey::value},
                          base::Field{"inTangent", &CurveKey::inTangent},
                          base::Field{"outTangent", &CurveKey::outTangent}};
    }
};

/// A number over time drawn by keys: between two keys a cubic that meets both values with the
/// keys' slopes; before the first key its value, after the last key its value. Templates carry
/// curves as `{"keys": [{"time": 0, "value": 0, "inTangent": 0, "outTangent": 2}, ...]}`. As an
/// ease, it maps a tween's progress (0..1) through the curve.
class Curve : public EaseCurve {
public:
    Curve() = default;
    explicit Curve(std::vector<CurveKey> keys);

    /// A straight line from (t0, v0) to (t1, v1).
    static Curve Linear(float t0, float v0, float t1, float v1);
    /// From (t0, v0) to (t1, v1), leaving and arriving flat.
    static Curve EaseInOut(float t0, float v0, float t1, float v1);

    /// The curve's value at `time`; 0 for a curve without keys.
    float Evaluate(float time) const override;

    /// Adds a key in time order (after keys of the same time); its index.
    int AddKey(CurveKey key);
    /// Throws ArgumentError outside [0, KeyCount()).
    void RemoveKey(int index);
    int KeyCount() const { return static_cast<int>(keys.size()); }
    /// Throws ArgumentError outside [0, KeyCount()).
    const CurveKey& Key(int index) const;

    static auto Fields() { return std::tuple{base::Field{"keys", &Curve::keys}}; }

private:
    // Kept in time order; a template's keys are sorted when first evaluated.
    mutable std::vector<CurveKey> keys;
    mutable bool sorted = false;
    void Sort() const;
};

}  // namespace engine
