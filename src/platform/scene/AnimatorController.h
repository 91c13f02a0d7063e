#pragma once

#include <optional>
#include <string>
#include <vector>

namespace cf {

enum class AnimatorParameterType { Trigger, Bool, Float };

/// A named input of a controller, set by the game and read by its transitions.
struct AnimatorParameter {
    std::string name{};
    AnimatorParameterType type = AnimatorParameterType::Bool;
    bool defaultBool = false;
    float defaultFloat = 0.0f;
};

/// `If`: the trigger is set or the bool is true; `IfNot`: the bool is false; `Greater` and
/// `Less` compare a float with the threshold.
enum class AnimatorConditionMode { If, IfNot, Greater, Less };

struct AnimatorCondition {
    std::string parameter{};
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0.0f;
};

/// A named operation called on the components of the animated object when the state's
/// normalized time passes `normalizedTime` (1 = the state's end).
struct AnimatorEvent {
    std::string name{};
    float normalizedTime = 1.0f;
};

struct AnimatorState {
    std::string name{};
    float duration = 1.0f;  // seconds at speed 1
    bool loop = false;      // otherwise the state holds its end
    /// A float parameter that multiplies the state's speed; none when empty.
    std::string speedParameter{};
    std::vector<AnimatorEvent> events{};
};

/// A switch between states once every condition holds; the triggers it uses are consumed.
struct AnimatorTransition {
    std::string from{};  // empty: from any other state
    std::string to{};
    std::vector<AnimatorCondition> conditions{};
    /// Also waits until the state's normalized time reaches this (1 = its end).
    std::optional<float> exitTime{};
};

struct AnimatorLayer {
    std::string name{};
    std::vector<AnimatorState> states{};
    /// Tried in this order; the first that holds fires, one per layer per frame.
    std::vector<AnimatorTransition> transitions{};
    std::string defaultState{};  // empty: the first state
};

/// An authored state machine shared by every animator that plays it.
struct AnimatorController {
    std::string name{};
    std::vector<AnimatorParameter> parameters{};
    std::vector<AnimatorLayer> layers{};
};

}  // namespace cf
