/*
 * Small stateless helpers over scene-object handles, vectors and the engine's random generator.
 * The text searches build on one another: the any-of test calls the membership test, which calls
 * the index search, so all three share one exact, case-sensitive comparison. The scans are linear
 * and stop at the first match. The two random helpers draw from the engine's shared generator, so
 * each call moves that generator on for its other users.
 */
#include "host/foundation/base_utils.h"

#include "engine/app/runtime.h"
#include "host/foundation/object_utils.h"

#include <fmt/core.h>
#include <algorithm>

namespace host {

bool BaseUtils::IsActive(const engine::Handle<engine::SceneObject>& gameObject) {
    const auto* object = gameObject.TryGet();
    return object && object->ActiveInHierarchy();
}

bool BaseUtils::Contains(const std::vector<std::int32_t>& array, std::int32_t element) {
    return std::find(array.begin(), array.end(), element) != array.end();
}

bool BaseUtils::ContainStringItem(const std::vector<std::string>& srcArray, std::string_view target) {
    return FindStringItem(srcArray, target) >= 0;
}

int BaseUtils::FindStringItem(const std::vector<std::string>& srcArray, std::string_view target) {
    for (std::size_t i = 0; i < srcArray.size(); ++i)
        if (srcArray[i] == target) return static_cast<int>(i);
    return -1;
}

bool BaseUtils::ContainAtLeastOneItem(const std::vector<std::string>& srcArray,
                                      const std::vector<std::string>& dstArray) {
    // An empty array on either side gives false. The cost is up to one comparison for each pair of
    // items.
    for (const auto& item : srcArray)
        if (ContainStringItem(dstArray, item)) return true;
    return false;
}

void BaseUtils::DestroyAndClear(std::vector<engine::Handle<engine::SceneObject>>& objList) {
    auto& runtime = engine::Runtime::Current();
    for (auto it = objList.rbegin(); it != objList.rend(); ++it) runtime.Destroy(it->TryGet());
    objList.clear();
}

std::vector<std::int32_t> BaseUtils::GenerateRandArray(int length) {
    // A length from a script allocates at once: far past any shuffle a game needs is refused.
    if (length < 0 || length > MaxRandArrayLength)
        throw base::ArgumentError(fmt::format("a random array of length {}", length));
    std::vector<std::int32_t> array(static_cast<std::size_t>(length));
    for (int i = 0; i < length; ++i) array[static_cast<std::size_t>(i)] = i;
    // Only swaps change the array from here on, so each value of 0 .. length-1 stays present
    // exactly once. A position may draw itself, which leaves it as it is.
    for (int i = 0; i < length; ++i)
        std::swap(array[static_cast<std::size_t>(i)],
                  array[static_cast<std::size_t>(engine::Random::Range(0, length))]);
    return array;
}

int BaseUtils::GetRandIndex(const std::vector<std::int32_t>& baseRate) {
    // The running sums cut [0, total) into one stretch per weight. Weights {2, 3, 5} give sums 2,
    // 5, 10, and a draw of 4.2 is not below 2 but is below 5, so index 1 is returned. A zero
    // weight repeats the sum before it and is passed over by this loop. The sums are 64-bit
    // because 32-bit weights can add up past the 32-bit range.
    std::vector<std::int64_t> sums;
    sums.reserve(baseRate.size());
    std::int64_t total = 0;
    for (const auto weight : baseRate) sums.push_back(total += weight);
    const float draw = engine::Random::Range(0.0f, static_cast<float>(total));
    for (std::size_t i = 0; i < sums.size(); ++i)
        if (draw < static_cast<float>(sums[i])) return static_cast<int>(i);
    return static_cast<int>(baseRate.size()) - 1;
}

void BaseUtils::SetOrder(engine::SceneObject* uiObject, int order) {
    ObjectUtils::SetOrder(uiObject, order);
}

}  // namespace host
