#include "screens/TutorialGuide.h"

#include <glm/geometric.hpp>

#include "arena/CubeGameplayManager.h"
#include "arena/CubeNumberDetail.h"
#include "arena/GameplayCube.h"
#include "combat/TurretPeg.h"
#include "combat/TurretPegManager.h"
#include "core/GameManager.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"

namespace cf {

TutorialGuide::TutorialGuide(TutorialCanvas* canvas, GameObject* hint)
    : canvas_(canvas), hint_(hint) {}

bool TutorialGuide::PlayRunning() const {
    const GameManager* game = GameManager::Instance();
    return game != nullptr && game->CurrentGameState() == GameState::InGame && !game->IsPaused();
}

std::optional<glm::vec3> TutorialGuide::UnownedCube() const {
    const CubeGameplayManager* arena = CubeGameplayManager::Instance();
    if (arena == nullptr || arena->EmptyDetail() == nullptr) {
        return std::nullopt;
    }
    const PlayerReferencePtr& unowned = arena->EmptyDetail()->GameplayPlayerReference();
    // The unowned cube nearest the player's own, so the first taps grow the start area.
    std::optional<glm::vec3> best;
    float bestDistance = 0.0f;
    // While the hand shows, the search starts from its own target, so it stays on a cube that is
    // still unowned or moves to one nearby. After a Hide it starts from the arena's position
    // again.
    const glm::vec3 from = shown_ && target_ ? *target_ : arena->GetTransform().Position();
    for (const GameplayCube* cube : arena->AllCubes()) {
        const PlayerReferencePtr& owner = cube->GameplayPlayerReference();
        // A cube counts as unowned with no owner at all or with the arena's empty detail as its
        // owner.
        if (owner != nullptr && owner != unowned) {
            continue;
        }
        const glm::vec3 p = cube->GetTransform().Position();
        const float distance = glm::distance(p, from);
        if (!best || distance < bestDistance) {
            best = glm::vec3(p.x, arena->CubeY(), p.z);
            bestDistance = distance;
        }
    }
    return best;
}

std::optional<glm::vec3> TutorialGuide::FreePeg() const {
    const TurretPegManager* pegs = TurretPegManager::Instance();
    if (pegs == nullptr) {
        return std::nullopt;
    }
    for (const Ref<TurretPeg>& ref : pegs->AllPegs()) {
        if (const TurretPeg* peg = ref.Get();
            peg != nullptr && peg->AssociatedTurret() == nullptr) {
            return peg->GetTransform().Position();
        }
    }
    return std::nullopt;
}

void TutorialGuide::Show(bool slide) {
    TutorialCanvas* canvas = canvas_.Get();
    if (canvas == nullptr || !target_) {
        return;
    }
    if (step_ == Step::Peg) {
        if (slide) {
            canvas->SetTutorialStatus(lastField_, *target_, kPegHint);
        } else {
            canvas->SetTutorialStatus(true, *target_, kPegHint);
        }
    } else {
        canvas->SetTutorialStatus(true, *target_, "");
    }
    shown_ = true;
}

void TutorialGuide::Hide() {
    // The canvas is told only on the change from shown to hidden, because OnUpdate calls this on
    // every frame outside play.
    if (TutorialCanvas* canvas = canvas_.Get(); canvas != nullptr && shown_) {
        canvas->SetTutorialStatus(false);
    }
    shown_ = false;
}

void TutorialGuide::ShowHint(bool show) {
    if (GameObject* hint = hint_.Get(); hint != nullptr && hint->ActiveSelf() != show) {
        hint->SetActive(show);
    }
}

void TutorialGuide::OnUpdate() {
    if (step_ == Step::Done) {
        return;
    }
    const CubeGameplayManager* arena = CubeGameplayManager::Instance();
    const TurretPegManager* pegs = TurretPegManager::Instance();
    const bool upgraded = arena != nullptr && arena->CurrentUpgradeOn() > 0;
    // The hint hides for good at the first upgrade by itself; until then it shows with play.
    if (!upgraded) {
        ShowHint(PlayRunning());
    }
    if (!PlayRunning()) {
        Hide();
        return;
    }
    if (step_ == Step::Field && upgraded) {
        // The first offer has been answered (play runs again): a turret waits for its peg, or
        // the lesson is over.
        if (pegs != nullptr && pegs->QueuedTurrets() > 0 && (target_ = FreePeg())) {
            step_ = Step::Peg;
            Show(true);
        } else {
            step_ = Step::Done;
            Hide();
        }
        return;
    }
    if (step_ == Step::Peg) {
        if (pegs == nullptr || pegs->QueuedTurrets() == 0) {
            step_ = Step::Done;
            Hide();
        } else if (!shown_) {
            // A pause during this step cleared shown_; the hand returns straight to the peg
            // without repeating the slide.
            Show(false);
        }
        return;
    }
    retarget_ -= Engine::Current().GetTime().DeltaTime();
    // The wait applies only to a visible hand, so a hidden one looks for a cube at once. With
    // frames of 0.5 seconds, a wait of 1.5 runs down to 1.0, 0.5 and 0, and the third frame
    // searches again.
    if (shown_ && retarget_ > 0.0f) {
        return;
    }
    retarget_ = kFieldRetarget;
    if (std::optional<glm::vec3> cube = UnownedCube()) {
        target_ = cube;
        lastField_ = *cube;
        Show(false);
    } else {
        Hide();
    }
}

}  // namespace cf
