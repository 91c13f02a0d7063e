#pragma once

#include <map>

#include "arena/GameplayPlayerReference.h"

namespace cf {

/// The colour assets by colour index. Owned by the content that outlives scenes; the scene's
/// `ObjectReferenceManager` reads it.
class PlayerReferenceRegistry {
public:
    /// Registers (or replaces) the colour under `index`.
    void Set(int index, PlayerReferencePtr reference);
    /// The colour under `index`, or null.
    PlayerReferencePtr Find(int index) const;
    const std::map<int, PlayerReferencePtr>& Entries() const { return entries_; }

private:
    std::map<int, PlayerReferencePtr> entries_;
};

}  // namespace cf
