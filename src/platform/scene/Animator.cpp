#include "platform/scene/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"

namespace cf {

namespace {

// CurrentStateName returns a reference, so the empty answer must be an object that outlives the
// call.
const std::string kNoState;

// `If` fits bools and triggers, `IfNot` only bools, and the two comparisons only floats.
// SetController uses this to disable conditions that do not fit.
bool Accepts(AnimatorConditionMode mode, AnimatorParameterType type) {
    switch (mode) {
        case AnimatorConditionMode::If:
            return type != AnimatorParameterType::Float;
        case AnimatorConditionMode::IfNot:
            return type == AnimatorParameterType::Bool;
        case AnimatorConditionMode::Greater:
        case AnimatorConditionMode::Less:
            return type == AnimatorParameterType::Float;
    }
    return false;
}

const char* TypeName(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Trigger:
            return "trigger";
        case AnimatorParameterType::Bool:
            return "bool";
        case AnimatorParameterType::Float:
            return "float";
    }
    return "parameter";
}

}  // namespace

Animator::Animator(std::shared_ptr<const AnimatorController> controller) {
    SetController(std::move(controller));
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    // Raised for a null controller too, so that an Advance in progress notices the swap and stops.
    ++controllerEpoch_;
    values_.clear();
    layers_.clear();
    if (controller_ == nullptr) {
        return;
    }
    const AnimatorController& c = *controller_;
    // Names are resolved once here; an authoring mistake is reported with where it is.
    auto report = [&c](std::size_t layer, const std::string& what) {
        LogError("animator controller '" + c.name + "', layer " + std::to_string(layer) + ": " +
                 what);
    };
    auto parameterIndex = [&c](std::string_view name) {
        for (std::size_t i = 0; i < c.parameters.size(); ++i) {
            if (c.parameters[i].name == name) {
                return static_cast<int>(i);
            }
        }
        return -1;
    };
    layers_.resize(c.layers.size());
    for (std::size_t li = 0; li < c.layers.size(); ++li) {
        const AnimatorLayer& authored = c.layers[li];
        Layer& layer = layers_[li];
        layer.authored = &authored;
        if (!authored.states.empty()) {
            layer.defaultState = 0;
            // An empty name means the first state; an unknown one is reported and falls back to it
            // as well.
            if (!authored.defaultState.empty()) {
                layer.defaultState = FindState(authored, authored.defaultState);
                if (layer.defaultState < 0) {
                    report(li, "no state '" + authored.defaultState +
                                   "' to start in; starting in the first");
                    layer.defaultState = 0;
                }
            }
        }
        for (const AnimatorState& state : authored.states) {
            int speed = -1;
            if (!state.speedParameter.empty()) {
                speed = parameterIndex(state.speedParameter);
                // The sign test must come first, as it guards the index.
                if (speed < 0 || c.parameters[speed].type != AnimatorParameterType::Float) {
                    report(li, "state '" + state.name + "': no float parameter '" +
                                   state.speedParameter + "' for its speed");
                    speed = -1;
                }
            }
            // One entry per state, -1 included, because AdvanceLayer indexes this list by state
            // number.
            layer.speedParameters.push_back(speed);
        }
        for (std::size_t ti = 0; ti < authored.transitions.size(); ++ti) {
            const AnimatorTransition& t = authored.transitions[ti];
            const std::string where = "transition " + std::to_string(ti) + ": ";
            Transition resolved;
            // A `from` of -1 stands for any state. FindState also answers -1 for an unknown name,
            // so the check below has to tell the two apart: otherwise a misspelt source would turn
            // into a transition from everywhere.
            resolved.from = t.from.empty() ? -1 : FindState(authored, t.from);
            resolved.to = FindState(authored, t.to);
            if ((!t.from.empty() && resolved.from < 0) || resolved.to < 0) {
                report(li, where + "no state '" + (resolved.to < 0 ? t.to : t.from) +
                               "'; the transition is left out");
                continue;
            }
            // -1 marks a transition without an exit time; clamping authored values to 0 keeps a
            // negative one from being taken for that mark.
            resolved.exitTime = t.exitTime ? std::max(0.0f, *t.exitTime) : -1.0f;
            for (const AnimatorCondition& condition : t.conditions) {
                Condition rc{parameterIndex(condition.parameter), condition.mode,
                             condition.threshold};
                if (rc.parameter < 0 || !Accepts(rc.mode, c.parameters[rc.parameter].type)) {
                    report(li, where + "no fitting parameter '" + condition.parameter +
                                   "'; the transition never fires");
                    // The condition is kept with index -1, which Holds answers with false.
                    // Dropping it would let the transition fire on its remaining conditions alone.
                    rc.parameter = -1;
                }
                resolved.conditions.push_back(rc);
            }
            layer.transitions.push_back(std::move(resolved));
        }
    }
    ResetToDefaults();
}

// Callers make sure there is a controller. Each layer is entered anew, so its epoch rises and its
// events at time 0 are due again.
void Animator::ResetToDefaults() {
    values_.clear();
    for (const AnimatorParameter& p : controller_->parameters) {
        values_.push_back(p.type == AnimatorParameterType::Float  ? p.defaultFloat
                          : p.type == AnimatorParameterType::Bool ? (p.defaultBool ? 1.0f : 0.0f)
                                                                  : 0.0f);
    }
    for (Layer& layer : layers_) {
        Enter(layer, layer.defaultState, 0.0f);
    }
}

void Animator::OnEnable() {
    // The reset waits until the animator is enabled again, so state and parameters can still be
    // read while it is disabled; values set in that time are overwritten by the defaults.
    if (resetOnEnable_ && controller_ != nullptr) {
        ResetToDefaults();
    }
    resetOnEnable_ = false;
}

void Animator::OnDisable() {
    resetOnEnable_ = true;
}

void Animator::OnUpdate() {
    const Time& time = Engine::Current().GetTime();
    Advance(updateMode_ == AnimatorUpdateMode::Scaled ? time.DeltaTime()
                                                      : time.UnscaledDeltaTime());
}

void Animator::Advance(float seconds) {
    // Event handlers may swap the controller; keep the authored data alive meanwhile.
    const std::shared_ptr<const AnimatorController> keep = controller_;
    const unsigned controllerEpoch = controllerEpoch_;
    for (std::size_t i = 0; i < layers_.size(); ++i) {
        AdvanceLayer(i, seconds);
        // After a swap `layers_` holds other layers, and a disabled animator should go no further,
        // so the remaining layers are left alone.
        if (controllerEpoch_ != controllerEpoch || !IsActiveAndEnabled()) {
            return;
        }
    }
}

// The order is clock, events, transitions: an event at the very end of a state still goes out
// before an exit-time transition leaves it.
void Animator::AdvanceLayer(std::size_t layerIndex, float seconds) {
    Layer& layer = layers_[layerIndex];
    if (layer.state < 0) {
        return;
    }
    const AnimatorState& state = layer.authored->states[layer.state];
    float rate = speed_;
    if (const int p = layer.speedParameters[layer.state]; p >= 0) {
        rate *= values_[p];
    }
    // Time never runs backwards, since the event search below expects `before` not to exceed
    // `after`.
    rate = std::max(0.0f, rate);
    const float before = layer.time;
    const bool fresh = layer.fresh;
    // Cleared before any event is sent, so that a handler which enters a state leaves the new
    // state's flag standing.
    layer.fresh = false;
    // A looping state without a length is treated as held, as it has no passes to count.
    const bool loop = state.loop && state.duration > 0.0f;
    float after = before;
    if (state.duration <= 0.0f) {
        // A state without a length is finished at once, unless a rate of 0 holds it.
        after = rate > 0.0f ? 1.0f : before;
    } else {
        // Time is in units of the state's length: half a second at rate 1 in a two-second state
        // adds 0.25.
        after = before + seconds * rate / state.duration;
    }
    if (!loop) {
        after = std::min(after, 1.0f);
    }
    // Stored before the events go out, so handlers read the new time and a Play from one of them
    // is not overwritten.
    layer.time = after;

    const unsigned epoch = layer.epoch;
    const unsigned controllerEpoch = controllerEpoch_;
    // The controller's epoch is compared first: after a swap `layers_` may be shorter, and
    // `layerIndex` could lie past its end.
    auto interrupted = [&] {
        return controllerEpoch_ != controllerEpoch || layers_[layerIndex].epoch != epoch ||
               !IsActiveAndEnabled();
    };
    // Passes through an event's time: one on a held state, one per loop on a looping one.
    const float lastPass = loop ? std::floor(after) : 0.0f;
    // For a loop going from 0.9 to 1.15, passes 0 and 1 are searched: an event at 0.95 fires in
    // pass 0, and one at 0.1 fires in pass 1, at 1.1. Within a pass, events go out in authored
    // order, not by time.
    for (float pass = loop ? std::floor(before) : 0.0f; pass <= lastPass; pass += 1.0f) {
        for (const AnimatorEvent& event : state.events) {
            const float at = pass + event.normalizedTime;
            // The start is excluded so that an event exactly on a step's end does not fire again
            // in the next step. Only a freshly entered state includes it, or an event at 0 would
            // never fire on entry.
            const bool reached = fresh ? before <= at : before < at;
            if (!reached || at > after) {
                continue;
            }
            Dispatch(event.name);
            // If a handler changed the state, the old state's remaining events and its transitions
            // no longer apply.
            if (interrupted()) {
                return;
            }
        }
    }
    TryTransitions(layers_[layerIndex]);
}

// The first fitting transition in authored order wins, and the new state starts at 0 whatever time
// the old one ran over.
bool Animator::TryTransitions(Layer& layer) {
    for (const Transition& t : layer.transitions) {
        // A transition from a named state needs that state to be current. One from any state is
        // skipped when its target is already current, or a bool that stays true would restart the
        // target on every step.
        if (t.from >= 0 ? t.from != layer.state : t.to == layer.state) {
            continue;
        }
        // A looping state's time keeps counting, so an exit time of 2.5 falls halfway through the
        // third pass. A held state stops at 1 and never reaches a later exit time.
        if (t.exitTime >= 0.0f && layer.time < t.exitTime) {
            continue;
        }
        // With no conditions this is true, so the exit time alone decides.
        const bool holds = std::all_of(t.conditions.begin(), t.conditions.end(),
                                       [this](const Condition& c) { return Holds(c); });
        if (!holds) {
            continue;
        }
        // Triggers are used up only when the transition is taken, not when it is merely tested.
        // They are shared by the layers, so one taken by an earlier layer is gone for those after
        // it.
        for (const Condition& c : t.conditions) {
            if (controller_->parameters[c.parameter].type == AnimatorParameterType::Trigger) {
                values_[c.parameter] = 0.0f;
            }
        }
        Enter(layer, t.to, 0.0f);
        return true;
    }
    return false;
}

bool Animator::Holds(const Condition& condition) const {
    if (condition.parameter < 0) {
        return false;
    }
    const float v = values_[condition.parameter];
    switch (condition.mode) {
        case AnimatorConditionMode::If:
            return v != 0.0f;
        case AnimatorConditionMode::IfNot:
            return v == 0.0f;
        case AnimatorConditionMode::Greater:
            return v > condition.threshold;
        case AnimatorConditionMode::Less:
            return v < condition.threshold;
    }
    return false;
}

// The epoch rises even when the same state is entered again, which lets a running step notice a
// restart.
void Animator::Enter(Layer& layer, int state, float normalizedTime) {
    layer.state = state;
    layer.time = normalizedTime;
    layer.fresh = true;
    ++layer.epoch;
}

void Animator::Dispatch(const std::string& eventName) {
    std::vector<Component*> receivers;
    GetGameObject().GetComponents(receivers);
    bool handled = false;
    for (Component* receiver : receivers) {
        // The call stands left of `||`, so every receiver gets the event even after another has
        // handled it.
        handled = receiver->OnAnimationEvent(eventName) || handled;
    }
    if (!handled) {
        ReportOnce("event:" + eventName, "animator on '" + GetGameObject().Name() +
                                             "': no component handles the animation event '" +
                                             eventName + "'");
    }
}

void Animator::SetTrigger(std::string_view name) {
    if (const int i = FindParameter(name, AnimatorParameterType::Trigger); i >= 0) {
        // Stays set until a transition uses it, ResetTrigger clears it or the defaults return;
        // setting it twice before then counts once.
        values_[i] = 1.0f;
    }
}

void Animator::ResetTrigger(std::string_view name) {
    if (const int i = FindParameter(name, AnimatorParameterType::Trigger); i >= 0) {
        values_[i] = 0.0f;
    }
}

void Animator::SetBool(std::string_view name, bool value) {
    if (const int i = FindParameter(name, AnimatorParameterType::Bool); i >= 0) {
        values_[i] = value ? 1.0f : 0.0f;
    }
}

bool Animator::GetBool(std::string_view name) const {
    const int i = FindParameter(name, AnimatorParameterType::Bool);
    // An unknown name reads as false here and as 0 in GetFloat.
    return i >= 0 && values_[i] != 0.0f;
}

void Animator::SetFloat(std::string_view name, float value) {
    if (const int i = FindParameter(name, AnimatorParameterType::Float); i >= 0) {
        values_[i] = value;
    }
}

float Animator::GetFloat(std::string_view name) const {
    const int i = FindParameter(name, AnimatorParameterType::Float);
    return i >= 0 ? values_[i] : 0.0f;
}

// Enters the state at once and restarts it if it is already current. Called from an event handler,
// it ends the step in progress for that layer.
void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    if (FindLayer(layer) == nullptr) {
        return;
    }
    Layer& target = layers_[static_cast<std::size_t>(layer)];
    const int state = FindState(*target.authored, stateName);
    if (state < 0) {
        ReportOnce("state:" + std::to_string(layer) + ":" + std::string(stateName),
                   "animator on '" + GetGameObject().Name() + "': no state '" +
                       std::string(stateName) + "' on layer " + std::to_string(layer));
        return;
    }
    const AnimatorState& authored = target.authored->states[state];
    normalizedTime = std::max(0.0f, normalizedTime);
    // A looping state may start in a later pass, such as 2.25; a held one starts at 1 at the
    // latest.
    if (!authored.loop) {
        normalizedTime = std::min(normalizedTime, 1.0f);
    }
    Enter(target, state, normalizedTime);
}

const std::string& Animator::CurrentStateName(int layer) const {
    const AnimatorState* state = CurrentState(layer);
    return state != nullptr ? state->name : kNoState;
}

const AnimatorState* Animator::CurrentState(int layer) const {
    const Layer* l = FindLayer(layer);
    return l != nullptr && l->state >= 0 ? &l->authored->states[l->state] : nullptr;
}

// The raw clock: 2.25 for a loop a quarter into its third pass, where Progress gives 0.25.
float Animator::NormalizedTime(int layer) const {
    const Layer* l = FindLayer(layer);
    return l != nullptr ? l->time : 0.0f;
}

float Animator::Progress(int layer) const {
    const AnimatorState* state = CurrentState(layer);
    if (state == nullptr) {
        return 0.0f;
    }
    // CurrentState has already checked the layer number, so it can be used as an index directly.
    const float t = layers_[static_cast<std::size_t>(layer)].time;
    return state->loop && state->duration > 0.0f ? t - std::floor(t) : std::min(t, 1.0f);
}

int Animator::FindParameter(std::string_view name, AnimatorParameterType type) const {
    if (controller_ == nullptr) {
        ReportOnce("controller", "animator on '" + GetGameObject().Name() + "' has no controller");
        return -1;
    }
    const std::vector<AnimatorParameter>& parameters = controller_->parameters;
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        // Name and type must both match: asking for a float parameter through SetBool finds
        // nothing and is reported.
        if (parameters[i].name == name && parameters[i].type == type) {
            return static_cast<int>(i);
        }
    }
    // The type is part of the key, so one name asked for as two types gives two messages.
    ReportOnce(std::string(TypeName(type)) + ":" + std::string(name),
               "animator on '" + GetGameObject().Name() + "': controller '" + controller_->name +
                   "' has no " + TypeName(type) + " parameter '" + std::string(name) + "'");
    return -1;
}

int Animator::FindState(const AnimatorLayer& layer, std::string_view name) const {
    // With duplicate names the first state wins.
    for (std::size_t i = 0; i < layer.states.size(); ++i) {
        if (layer.states[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// The range check for layer numbers passed in by callers. Without a controller there are no
// layers, so any number ends in the report.
const Animator::Layer* Animator::FindLayer(int layer) const {
    if (layer >= 0 && static_cast<std::size_t>(layer) < layers_.size()) {
        return &layers_[static_cast<std::size_t>(layer)];
    }
    const std::string where = controller_ != nullptr ? "controller '" + controller_->name + "'"
                                                     : std::string("no controller");
    ReportOnce("layer:" + std::to_string(layer), "animator on '" + GetGameObject().Name() +
                                                     "': " + where + " has no layer " +
                                                     std::to_string(layer));
    return nullptr;
}

void Animator::ReportOnce(const std::string& key, const std::string& message) const {
    // `insert` reports true only for a new key, so a mistake repeated every frame is logged once.
    if (reported_.insert(key).second) {
        LogError(message);
    }
}

}  // namespace cf
