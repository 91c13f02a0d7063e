#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "content/data/PieceKind.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace cf {

/// The pieces a level placed from its data, kept so tools can see them after they are used up.
class PieceRoster : public Component {
public:
    struct Entry {
        PieceKind kind = PieceKind::Bomb;
        Ref<GameObject> object;
        /// Where the level placed it; where it is reported once it is gone.
        glm::vec3 placedAt{0.0f};
    };

    void Add(PieceKind kind, GameObject& object) {
        entries_.push_back({kind, Ref<GameObject>(&object), object.GetTransform().Position()});
    }
    const std::vector<Entry>& Entries() const { return entries_; }

private:
    std::vector<Entry> entries_;
};

}  // namespace cf
