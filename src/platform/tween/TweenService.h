#pragma once

#include <cstdint>
#include <functional>
#include <glm/vec3.hpp>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/CompletionSource.h"
#include "platform/core/Ease.h"
#include "platform/core/Ref.h"
#include "platform/engine/Engine.h"
#include "platform/tween/TweenHandle.h"
#include "platform/tween/TweenSequence.h"

namespace cf {

class GameObject;
class Material;
class Transform;

/// Moves, jumps, scales and material floats over time, stepped once per frame after the async
/// sequences. A tween whose object or material is gone is killed silently. Scaled time unless a
/// tween asks for unscaled. With capacity reserved, starting and finishing tweens allocates
/// nothing as long as callbacks capture little (a pointer or two).
class TweenService : public EngineSystem {
public:
    TweenService() = default;
    TweenService(const TweenService&) = delete;
    TweenService& operator=(const TweenService&) = delete;

    /// Makes room for this many live tweens and sequences at once.
    void SetCapacity(int tweens, int sequences);

    /// Arcs the world position to `target` in `jumps` hops of height `power`; with `snapping`
    /// every position is rounded to whole units.
    TweenHandle Jump(Transform& transform, glm::vec3 target, float power, int jumps, float duration,
                     bool snapping = false);
    /// Moves the world position to `target`.
    TweenHandle Move(Transform& transform, glm::vec3 target, float duration, bool snapping = false);
    /// Takes the local scale to `target`.
    TweenHandle Scale(Transform& transform, glm::vec3 target, float duration);
    TweenHandle Scale(Transform& transform, float uniformTarget, float duration);
    /// Takes a float parameter of the material from its value at the start to `target`. An
    /// empty handle when the material is missing or lacks the parameter (logged).
    TweenHandle MaterialFloat(const std::shared_ptr<Material>& material, std::string_view parameter,
                              float target, float duration);
    /// The same, from `from`.
    TweenHandle MaterialFloat(const std::shared_ptr<Material>& material, std::string_view parameter,
                              float from, float target, float duration);
    /// Hands each step's value, from `from` to `target`, to `setter`.
    TweenHandle Value(float from, float target, float duration, std::function<void(float)> setter);
    /// An empty sequence to fill with `Append`, `Join`, `AppendInterval`, `AppendCallback`.
    TweenSequence Sequence();

    /// Ends every tween and sequence where it is, without completion callbacks.
    void KillAll();
    /// Tweens and sequences that have not ended, the ones held in sequences included.
    int ActiveCount() const { return live_; }

    void Update() override;

private:
    friend class TweenHandle;
    friend class TweenSequence;

    static constexpr std::uint32_t kNone = 0xffffffffu;

    enum class Kind : std::uint8_t { Move, Jump, Scale, MaterialFloat, Value, Sequence };

    struct Item {
        float at = 0.0f;              // seconds from the sequence's start
        std::uint32_t index = kNone;  // kNone: a callback
        std::uint32_t generation = 0;
        bool fired = false;
        std::function<void()> callback;
    };

    struct Slot {
        std::uint32_t generation = 1;
        bool live = false;
        bool forSequences = false;  // keeps its item storage from one sequence to the next
        bool playing = true;
        bool started = false;
        bool unscaled = false;
        bool snapping = false;
        bool hasFrom = false;
        Kind kind = Kind::Move;
        Ease ease = Ease::OutQuad;
        float delay = 0.0f;
        float delayLeft = 0.0f;
        float elapsed = 0.0f;
        float duration = 0.0f;
        float power = 0.0f;
        int jumps = 1;
        glm::vec3 from{0.0f};
        glm::vec3 to{0.0f};
        Ref<GameObject> target;
        std::weak_ptr<Material> material;
        std::string parameter;
        std::function<void()> onUpdate;
        std::function<void()> onComplete;
        std::function<void(float)> setter;
        std::optional<CompletionSource<TweenEnd>> done;
        std::uint32_t parent = kNone;  // the sequence that drives it
        std::vector<Item> items;
        float lastStart = 0.0f;  // where `Join` places a tween
    };

    struct ActiveEntry {
        std::uint32_t index = 0;
        std::uint32_t generation = 0;
    };

    // Callbacks may end tweens and start new ones; while any runs, ended slots are held back
    // from reuse so that a running callback is never overwritten.
    class CallbackScope {
    public:
        explicit CallbackScope(TweenService& service) : service_(service) { ++service_.depth_; }
        ~CallbackScope();
        CallbackScope(const CallbackScope&) = delete;
        CallbackScope& operator=(const CallbackScope&) = delete;

    private:
        TweenService& service_;
    };

    std::uint32_t Acquire(Kind kind);
    TweenHandle StartTransformTween(Kind kind, Transform& transform, glm::vec3 target,
                                    float duration);
    Slot* Find(std::uint32_t index, std::uint32_t generation);
    /// The sequence's slot while parts may still be added to it, else nullptr (logged).
    Slot* OpenSequence(const TweenHandle& sequence);
    const Slot* Find(std::uint32_t index, std::uint32_t generation) const;

    void Advance(std::uint32_t index, float dt);
    void AdvanceSequence(std::uint32_t index, float dt);
    /// Reads the start values; false when the target is gone.
    bool Begin(Slot& slot);
    /// Writes the value at the slot's elapsed time; false when the target is gone.
    bool Render(Slot& slot);
    /// Moves the tween to `elapsed` seconds past its start and reports the step; false once
    /// it has ended.
    bool StepTo(std::uint32_t index, float elapsed);
    /// Moves a tween held by a sequence to the sequence's time `t` past the item's place;
    /// false once it has ended.
    bool DriveChild(const Item& item, float t);
    void CompleteSlot(std::uint32_t index, bool withCallbacks);
    void KillSlot(std::uint32_t index);
    void Finish(std::uint32_t index, TweenEnd end, bool runCallbacks);
    void Release(std::uint32_t index);
    void ReleasePending();
    void CompactActive();

    std::vector<std::unique_ptr<Slot>> slots_;
    std::vector<std::uint32_t> freeTweens_;
    std::vector<std::uint32_t> freeSequences_;
    std::vector<std::uint32_t> pendingRelease_;
    std::vector<ActiveEntry> active_;
    std::set<std::string, std::less<>> reportedMissingMaterial_;
    int live_ = 0;
    int depth_ = 0;
    bool updating_ = false;
};

/// The tweening service of the current engine, made and added to its frame loop on first use.
TweenService& Tweens();

}  // namespace cf
