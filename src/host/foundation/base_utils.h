#pragma once

#include "base/error.h"
#include "engine/app/random.h"
#include "engine/scene/scene_object.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace host {

/// Null and activity tests, array searches, random picks from the engine's generator and byte
/// counts. Main thread only.
class BaseUtils {
public:
    /// True for an empty handle or a destroyed object.
    static bool IsNull(const engine::Handle<engine::Object>& object) { return !object; }
    static bool IsGameObjectNull(const engine::Handle<engine::SceneObject>& gameObject) {
        return !gameObject;
    }
    /// False for a missing object; else whether it is active in the hierarchy.
    static bool IsActive(const engine::Handle<engine::SceneObject>& gameObject);

    template <class T>
    static bool ListIsNullOrEmpty(const std::vector<T>* list) {
        return !list || list->empty();
    }
    static bool Contains(const std::vector<std::int32_t>& array, std::int32_t element);
    static bool ContainStringItem(const std::vector<std::string>& srcArray, std::string_view target);
    /// The index of the first equal text, -1 for none.
    static int FindStringItem(const std::vector<std::string>& srcArray, std::string_view target);
    static bool ContainAtLeastOneItem(const std::vector<std::string>& srcArray,
                                      const std::vector<std::string>& dstArray);
    /// Destroys the listed objects from last to first (deferred), then empties the list.
    static void DestroyAndClear(std::vector<engine::Handle<engine::SceneObject>>& objList);

    /// An element at a random index. Throws ArgumentError for an empty array.
    template <class T>
    static T GetRandItem(const std::vector<T>& randArray) {
        if (randArray.empty()) throw base::ArgumentError("a random item of an empty array");
        return randArray[static_cast<std::size_t>(
            engine::Random::Range(0, static_cast<int>(randArray.size())))];
    }
    static constexpr int MaxRandArrayLength = 1 << 20;
    /// 0 .. length-1 shuffled: each position in turn swaps with one drawn from the whole array.
    /// Throws ArgumentError outside [0, MaxRandArrayLength].
    static std::vector<std::int32_t> GenerateRandArray(int length);
    /// An index drawn by weight; when the draw lands on the total, the last index (-1 for none).
    static int GetRandIndex(const std::vector<std::int32_t>& baseRate);
    /// Decimal kilobytes, unrounded.
    static double GetKBValue(std::int64_t bytes) { return static_cast<double>(bytes) / 1000.0; }

    /// The value under the key, or a default value.
    template <class Map>
    static typename Map::mapped_type TryGet(const Map& dict, const typename Map::key_type& key) {
        const auto found = dict.find(key);
        return found == dict.end() ? typename Map::mapped_type{} : found->second;
    }
    /// As ObjectUtils::SetOrder.
    static void SetOrder(engine::SceneObject* uiObject, int order);
};

}  // namespace host
