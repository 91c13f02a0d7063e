/*
 * Keeps colours in an ordered map: a later `Set` on an index wins, and a failed `Find` inserts
 * nothing.
 */
#include "arena/PlayerReferenceRegistry.h"

#include <utility>

namespace cf {

void PlayerReferenceRegistry::Set(int index, PlayerReferencePtr reference) {
    entries_[index] = std::move(reference);
}

PlayerReferencePtr PlayerReferenceRegistry::Find(int index) const {
    auto it = entries_.find(index);
    return it != entries_.end() ? it->second : nullptr;
}

}  // namespace cf
