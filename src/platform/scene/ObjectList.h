#pragma once

#include <algorithm>
#include <iterator>
#include <vector>

namespace cf {

class GameObject;

/// Takes `object` out of `list` (a scene's roots or an object's children), keeping the order.
/// Searched from the back, where the newest are and where a scene unloads from: with tens of
/// thousands of roots, a search from the front made creating children and unloading quadratic.
inline void EraseObject(std::vector<GameObject*>& list, const GameObject* object) {
    const auto at = std::find(list.rbegin(), list.rend(), object);
    if (at != list.rend()) {
        list.erase(std::next(at).base());
    }
}

}  // namespace cf
