#include "platform/render/FrameRoom.h"

#include "platform/engine/Engine.h"
#include "platform/render/RenderRegistry.h"

namespace cf {

FrameRoomShare::FrameRoomShare() {
    if (Engine::HasCurrent()) {
        room_ = &Engine::Current().Renderers().Room();
    }
}

FrameRoomShare::~FrameRoomShare() {
    Set({});
}

void FrameRoomShare::Set(const FrameRoom& mine) {
    if (room_ != nullptr) {
        // A shrinking share wraps the unsigned difference, and the addition wraps back: 10 + (3 -
        // 8) gives 5.
        room_->meshes += mine.meshes - mine_.meshes;
        room_->trails += mine.trails - mine_.trails;
        room_->trailPoints += mine.trailPoints - mine_.trailPoints;
        room_->particles += mine.particles - mine_.particles;
    }
    mine_ = mine;
}

}  // namespace cf
