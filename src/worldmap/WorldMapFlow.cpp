#include "worldmap/WorldMapFlow.h"

#include <glm/geometric.hpp>

#include "combat/MiscUtility.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Input.h"
#include "platform/scene/VirtualCamera.h"
#include "screens/UICanvasManager.h"
#include "worldmap/CameraControl.h"
#include "worldmap/VSCanvas.h"
#include "worldmap/WorldMapExitCanvas.h"

namespace cf {
namespace {

// Where the close view looks at a region from.
constexpr glm::vec3 kCloseOffset{0.0f, 5.0f, -3.2f};

}  // namespace

void WorldMapFlow::OnStart() {
    if (GameObject* hint = settings_.continueHint.Get()) {
        hint->SetActive(false);
    }
    ShowNextBattle();
    running_ = Run();
}

std::string WorldMapFlow::Caption() const {
    const Text* caption = settings_.caption.Get();
    return caption != nullptr ? caption->text : std::string();
}

std::string WorldMapFlow::NextBattle() const {
    const Text* line = settings_.nextBattle.Get();
    return line != nullptr ? line->text : std::string();
}

std::vector<int> WorldMapFlow::ShownOwners() const {
    std::vector<int> shown;
    for (const Ref<StateController>& ref : settings_.regions) {
        const StateController* region = ref.Get();
        shown.push_back(
            region != nullptr && region->Reference() != nullptr ? region->Reference()->Id() : -1);
    }
    return shown;
}

void WorldMapFlow::ShowNextBattle() {
    if (Text* line = settings_.nextBattle.Get()) {
        line->text = settings_.nextBattleText ? settings_.nextBattleText() : std::string();
    }
}

void WorldMapFlow::SetCaption(const std::string& text) {
    if (Text* caption = settings_.caption.Get()) {
        caption->text = text;
    }
}

StateController* WorldMapFlow::Attacker(const StateController& target) const {
    StateController* nearest = nullptr;
    float best = 0.0f;
    const glm::vec3 at = target.GetTransform().Position();
    for (const Ref<StateController>& ref : settings_.regions) {
        StateController* region = ref.Get();
        // The target is left out because its distance of 0 would beat every other region.
        if (region == nullptr || region == &target || region->Reference() != settings_.player) {
            continue;
        }
        const float distance = glm::distance(region->GetTransform().Position(), at);
        // The first candidate is taken whatever its distance. The strict comparison keeps the
        // earlier region on a tie: distances 7, 4, 4 pick the second.
        if (nearest == nullptr || distance < best) {
            nearest = region;
            best = distance;
        }
    }
    return nearest != nullptr ? nearest : settings_.home.Get();
}

Task<> WorldMapFlow::Run() {
    const int index = settings_.captured;
    // With five regions, 0 to 4 select one, while -1 or 5 gives null and leads to the plain map.
    StateController* target = index >= 0 && index < static_cast<int>(settings_.regions.size())
                                  ? settings_.regions[static_cast<std::size_t>(index)].Get()
                                  : nullptr;
    UICanvasManager* screens = UICanvasManager::Instance();
    if (target != nullptr && screens != nullptr) {
        SetCaption("Battle for " + target->StateName());
        StateController* attacker = Attacker(*target);
        VSCanvas* versus = screens->ActivateCanvas<VSCanvas>(false);
        if (versus != nullptr && attacker != nullptr) {
            // Must finish before the fill below: the versus screen reads the target's former
            // owner, which ActivateState replaces with the player.
            co_await versus->RunSequence(*attacker, *target);
        }
        CameraControl* camera = CameraControl::Instance();
        // The map is ready as soon as the region is filled; the camera's way back does not
        // hold the player up.
        auto fill = [this, target, camera]() -> Task<> {
            // Animated, so the confetti, the callback and the new caption wait for the one-second
            // fill.
            co_await target->ActivateState(settings_.player, false);
            if (camera != nullptr) {
                camera->PlayConfetti();
            }
            if (settings_.onCaptureShown) {
                settings_.onCaptureShown();
            }
            SetCaption(target->StateName() + " is yours!");
            Ready();
        };
        if (camera != nullptr) {
            if (VirtualCamera* close = camera->GetCamera(CameraState::EndGame)) {
                // Set before the camera sequence starts. A region at (10, 0, 20) is viewed from
                // (10, 5, 16.8).
                close->GetTransform().SetPosition(target->GetTransform().Position() + kCloseOffset);
            }
            // A coroutine lambda reads its captures from the closure object, so `fill` is a named
            // local that Run's frame keeps alive during the wait.
            co_await camera->RunShowDisplaySequence(CameraState::EndGame, kShowSeconds,
                                                    kCloseInSeconds, fill);
        } else {
            co_await fill();
        }
        // Skips the plain-map caption and a second Ready, as the fill has called it.
        co_return;
    }
    SetCaption("World map");
    Ready();
}

void WorldMapFlow::Ready() {
    UICanvasManager* screens = UICanvasManager::Instance();
    if (settings_.allTaken && screens != nullptr) {
        SetCaption("Every region is yours!");
        screens->ActivateCanvas<WorldMapExitCanvas>(false);
    }
    // With every region taken only RESTART goes on: no tap hint.
    if (GameObject* hint = settings_.continueHint.Get()) {
        hint->SetActive(!settings_.allTaken);
    }
    ready_ = true;
}

void WorldMapFlow::OnRestart() {
    settings_.allTaken = false;
    if (UICanvasManager* screens = UICanvasManager::Instance()) {
        screens->DeactivateCanvas<WorldMapExitCanvas>();
    }
    // The regions go back to their rivals on screen too, before the player looks again.
    for (std::size_t i = 0; i < settings_.regions.size() && i < settings_.rivals.size(); ++i) {
        StateController* region = settings_.regions[i].Get();
        if (region != nullptr && settings_.rivals[i] != nullptr) {
            const Task<> instant = region->ActivateState(settings_.rivals[i], true);
        }
    }
    SetCaption("A new campaign begins");
    ShowNextBattle();
    if (GameObject* hint = settings_.continueHint.Get()) {
        hint->SetActive(true);
    }
}

void WorldMapFlow::OnUpdate() {
    Engine& engine = Engine::Current();
    if (!ready_ || leaving_ || settings_.allTaken || !engine.GetInput().PointerPressedThisFrame() ||
        MiscUtility::IsPointerOverUIObject()) {
        return;
    }
    // Never cleared, so further taps during the wipe cannot start a second Leave.
    leaving_ = true;
    running_ = Leave();
}

Task<> WorldMapFlow::Leave() {
    if (TransitionCanvas* transition = settings_.transition.Get()) {
        // onLeave runs after the wipe has ended, or at once when there is no transition.
        co_await transition->TransitionIn();
    }
    if (settings_.onLeave) {
        settings_.onLeave();
    }
}

}  // namespace cf
