#pragma once

#include <cstddef>

namespace cf {

/// The most the frame's per-frame lists can hold for the meshes drawn one by one, trails and
/// particle systems of an engine that exist, live or pooled: the frame builder keeps that much
/// room, so a frame busier than any before still allocates nothing.
struct FrameRoom {
    std::size_t meshes = 0;
    std::size_t trails = 0;
    std::size_t trailPoints = 0;
    std::size_t particles = 0;
};

/// One component's part of the current engine's frame room, from its making to its freeing.
class FrameRoomShare {
public:
    FrameRoomShare();
    ~FrameRoomShare();
    FrameRoomShare(const FrameRoomShare&) = delete;
    FrameRoomShare& operator=(const FrameRoomShare&) = delete;

    /// What the component may draw at most from now on (its storage's room).
    void Set(const FrameRoom& mine);
    /// The part counted, and whether it is counted in `room` (a share made with no engine
    /// counts nowhere).
    const FrameRoom& Mine() const { return mine_; }
    bool CountsIn(const FrameRoom& room) const { return room_ == &room; }

private:
    FrameRoom* room_ = nullptr;
    FrameRoom mine_;
};

}  // namespace cf
