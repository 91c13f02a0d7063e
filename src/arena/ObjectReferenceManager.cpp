#include "arena/ObjectReferenceManager.h"

#include <utility>

#include "arena/CubeGameplayManager.h"
#include "arena/CubeNumberDetail.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"

namespace cf {

ObjectReferenceManager::ObjectReferenceManager(ObjectReferenceSettings settings)
    : settings_(std::move(settings)) {}

void ObjectReferenceManager::OnCreate() {
    RegisterSingleton();
}

void ObjectReferenceManager::OnStart() {
    CubeGameplayManager* arena = CubeGameplayManager::Instance();
    if (arena == nullptr) {
        LogError("ObjectReferenceManager '" + GetGameObject().Name() +
                 "' found no arena: the screen material keeps its colour");
        return;
    }
    // The callback captures `this`, so the subscription must not outlive this component; its
    // handle goes to `Keep`.
    Keep(arena->FollowPlayerDetail([this](CubeNumberDetail& detail) { DetailChanged(detail); }));
}

void ObjectReferenceManager::SetEmptyPlayerReference(PlayerReferencePtr reference) {
    settings_.emptyPlayerReference = std::move(reference);
}

void ObjectReferenceManager::SetIncomeUpgrade(std::shared_ptr<ScriptableTurretUpgrade> upgrade) {
    settings_.incomeUpgrade = std::move(upgrade);
}

const std::map<int, PlayerReferencePtr>& ObjectReferenceManager::PlayerReferenceDictionary() const {
    // Returned by reference, so the fallback has to be static: a local map would be gone before
    // the caller read it.
    static const std::map<int, PlayerReferencePtr> kNone;
    return settings_.playerReferences ? settings_.playerReferences->Entries() : kNone;
}

PlayerReferencePtr ObjectReferenceManager::FindPlayerReference(int index) const {
    return settings_.playerReferences ? settings_.playerReferences->Find(index) : nullptr;
}

void ObjectReferenceManager::DetailChanged(const CubeNumberDetail& detail) {
    const PlayerReferencePtr& reference = detail.GameplayPlayerReference();
    // Without a colour the material keeps the shift it had.
    if (!reference || !settings_.turretUIMaterial) {
        return;
    }
    settings_.turretUIMaterial->SetFloat("_HsvShift", reference->UIHueShift());
    settings_.turretUIMaterial->SetFloat("_HsvSaturation", reference->UISatShift());
}

}  // namespace cf
