#include "combat/TurretPegManager.h"

#include <algorithm>

#include "combat/TurretPeg.h"
#include "core/GameManager.h"
#include "economy/ScriptableTurretUpgrade.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Input.h"

namespace cf {
namespace {
// Without a game manager the level counts as not won, so queueing and placing still work.
bool IsLevelWon() {
    const GameManager* game = GameManager::Instance();
    return game != nullptr && game->CurrentGameState() == GameState::EndGame;
}
}  // namespace

TurretPegManager::TurretPegManager(TurretPegManagerSettings settings)
    : allPegs_(std::move(settings.allPegs)) {}

TurretPegManager::~TurretPegManager() = default;

void TurretPegManager::OnCreate() {
    if (!RegisterSingleton()) {
        return;
    }
    for (const Ref<TurretPeg>& ref : allPegs_) {
        if (TurretPeg* peg = ref.Get()) {
            // Subscribed at creation because pegs restore their saved turrets in OnStart; a later
            // subscription could miss those events and leave occupied pegs listed as free.
            Keep(peg->OnTurretChanged.Subscribe([this](TurretPeg& p) { OnPegChanged(p); }));
        }
    }
    // Copied while the list is still complete; from here on only the free list shrinks.
    allPegsUnchanging_ = allPegs_;
}

bool TurretPegManager::HasPegAvailable() const {
    // The signed casts matter when the queue is longer than the free list: 2 pegs and 3 queued
    // give -1 and false, where unsigned sizes would wrap to a huge positive number.
    return static_cast<long>(allPegs_.size()) - static_cast<long>(upgradeQueue_.size()) > 0;
}

void TurretPegManager::PlaceOnFirstFreePeg(const ScriptableTurretUpgrade& upgrade) {
    for (const Ref<TurretPeg>& ref : allPegs_) {
        if (TurretPeg* peg = ref.Get(); peg != nullptr && peg->AssociatedTurret() == nullptr) {
            peg->ActivateThis(upgrade);
            return;
        }
    }
}

void TurretPegManager::TryAddTurretUpgrade(const ScriptableTurretUpgrade& scriptableTurretUpgrade) {
    if (scriptableTurretUpgrade.TurretTemplate().IsEmpty()) {
        LogError("TurretPegManager: turret upgrade \"" + scriptableTurretUpgrade.UpgradeString() +
                 "\" has no turret template; it is not queued");
        return;
    }
    // A won level takes no more turrets: they would be placed and saved into the next one.
    if (!HasPegAvailable() || IsLevelWon()) {
        return;
    }
    upgradeQueue_.push_back(&scriptableTurretUpgrade);
    Refresh();
}

const ScriptableTurretUpgrade* TurretPegManager::FrontUpgrade() const {
    return upgradeQueue_.empty() ? nullptr : upgradeQueue_.front();
}

void TurretPegManager::Refresh() {
    // After the win the pegs keep their present look, which is why ClearAllSavedTurrets darkens
    // them itself instead of calling this.
    if (IsLevelWon()) {
        return;
    }
    const ScriptableTurretUpgrade* front = FrontUpgrade();
    for (const Ref<TurretPeg>& ref : allPegs_) {
        if (TurretPeg* peg = ref.Get()) {
            if (front != nullptr) {
                peg->SetSelectableState(true, front->TurretDisplaySprite());
            } else {
                peg->SetSelectableState(false, {});
            }
        }
    }
}

void TurretPegManager::OnPegChanged(TurretPeg& peg) {
    // This changes the free list during the peg's event, so no loop over that list may place a
    // turret.
    std::erase_if(allPegs_, [&peg](const Ref<TurretPeg>& ref) { return ref.Get() == &peg; });
}

void TurretPegManager::ClearAllSavedTurrets() {
    upgradeQueue_.clear();
    for (const Ref<TurretPeg>& ref : allPegs_) {
        if (TurretPeg* peg = ref.Get()) {
            peg->SetSelectableState(false, {});
        }
    }
    // Occupied pegs have left the free list, yet they are the ones with a record, so this walks
    // the full list.
    for (const Ref<TurretPeg>& ref : allPegsUnchanging_) {
        if (TurretPeg* peg = ref.Get()) {
            peg->ClearSavedTurret();
        }
    }
}

void TurretPegManager::OnUpdate() {
    // The queue test is also what allows PlaceAtPointer to read the front without checking.
    if (!upgradeQueue_.empty() && Engine::Current().GetInput().PointerPressedThisFrame()) {
        PlaceAtPointer();
    }
}

void TurretPegManager::PlaceAtPointer() {
    const Camera* camera = Camera::Main();
    if (camera == nullptr) {
        return;
    }
    const auto hit =
        Physics().Raycast(camera->ScreenPointToRay(Engine::Current().GetInput().PointerPosition()),
                          PhysicsWorld::kUnlimited, TurretPeg::kPegLayer);
    if (!hit.has_value() || hit->object == nullptr) {
        return;
    }
    TurretPeg* peg = hit->object->GetComponent<TurretPeg>();
    // A press that misses or lands on an occupied peg returns before the pop, so the turret keeps
    // waiting.
    if (peg == nullptr || peg->AssociatedTurret() != nullptr) {
        return;
    }
    const ScriptableTurretUpgrade* front = upgradeQueue_.front();
    // Popped before the placement, so handlers of the peg's event already see the queue without
    // this turret. The upgrade itself is unaffected, as the queue holds only its address.
    upgradeQueue_.pop_front();
    peg->ActivateThis(*front);
    Refresh();
}

}  // namespace cf
