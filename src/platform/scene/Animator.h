#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/AnimatorController.h"
#include "platform/scene/Component.h"

namespace cf {

enum class AnimatorUpdateMode {
    Scaled,    // stops while the game is paused
    Unscaled,  // screens that animate over a paused game
};

/// Plays an authored controller on its object: parameters by name, states with a duration,
/// transitions on parameters, and events that call `OnAnimationEvent` on every component of
/// the object. The renderer reads the current state and its progress. Unknown names are
/// logged once each and ignored. Re-enabling the object starts over from the default states
/// with the default parameter values.
class Animator : public Component {
public:
    explicit Animator(std::shared_ptr<const AnimatorController> controller = nullptr);

    void SetController(std::shared_ptr<const AnimatorController> controller);

    /// Stays set until a transition that uses it fires, or until reset.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value);
    /// False for an unknown name.
    bool GetBool(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    /// 0 for an unknown name.
    float GetFloat(std::string_view name) const;

    /// Jumps to the state at `normalizedTime` (0 = its start); events before that point are
    /// skipped.
    void Play(std::string_view stateName, int layer = 0, float normalizedTime = 0.0f);

    /// The empty string when the layer has no state.
    const std::string& CurrentStateName(int layer = 0) const;
    /// The authored state, or nullptr.
    const AnimatorState* CurrentState(int layer = 0) const;
    /// Time in the state over its duration; a looping state counts on past 1 with each pass.
    float NormalizedTime(int layer = 0) const;
    /// Where in the state's pass it is, 0..1: what the renderer animates from.
    float Progress(int layer = 0) const;

    /// Multiplies the speed of every state.
    float Speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }
    AnimatorUpdateMode UpdateMode() const { return updateMode_; }
    void SetUpdateMode(AnimatorUpdateMode mode) { updateMode_ = mode; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    struct Condition {
        int parameter = -1;  // -1: names nothing, never holds
        AnimatorConditionMode mode = AnimatorConditionMode::If;
        float threshold = 0.0f;
    };
    struct Transition {
        int from = -1;  // -1: any state
        int to = -1;
        std::vector<Condition> conditions;
        float exitTime = -1.0f;  // below 0: none
    };
    struct Layer {
        const AnimatorLayer* authored = nullptr;
        std::vector<Transition> transitions;
        std::vector<int> speedParameters;  // per state, -1 for none
        int defaultState = -1;
        int state = -1;
        float time = 0.0f;   // normalized
        bool fresh = true;   // entered and not yet advanced: events at 0 are still due
        unsigned epoch = 0;  // moves on at every change of state
    };

    void Advance(float seconds);
    void AdvanceLayer(std::size_t layerIndex, float seconds);
    bool TryTransitions(Layer& layer);
    bool Holds(const Condition& condition) const;
    void Enter(Layer& layer, int state, float normalizedTime);
    void ResetToDefaults();
    void Dispatch(const std::string& eventName);

    int FindParameter(std::string_view name, AnimatorParameterType type) const;
    int FindState(const AnimatorLayer& layer, std::string_view name) const;
    const Layer* FindLayer(int layer) const;
    void ReportOnce(const std::string& key, const std::string& message) const;

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<float> values_;  // per parameter; bools and triggers as 0 or 1
    std::vector<Layer> layers_;
    float speed_ = 1.0f;
    AnimatorUpdateMode updateMode_ = AnimatorUpdateMode::Scaled;
    unsigned controllerEpoch_ = 0;
    bool resetOnEnable_ = false;
    mutable std::set<std::string, std::less<>> reported_;
};

}  // namespace cf
