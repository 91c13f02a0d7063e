#include "combat/TurretPeg.h"

#include <glm/gtc/quaternion.hpp>
#include <string>

#include "arena/CubeGameplayManager.h"
#include "arena/CubeNumberDetail.h"
#include "arena/GraphicsController.h"
#include "combat/TurretController.h"
#include "combat/TurretSaveRecord.h"
#include "economy/ScriptableTurretUpgrade.h"
#include "economy/UpgradeLibrary.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Animator.h"
#include "platform/scene/GameObject.h"
#include "platform/store/Serializer.h"
#include "platform/store/SettingsStore.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/Image.h"

namespace cf {

namespace {
/// A template some loaded upgrade carries under `name`, or an empty one.
Template FindTemplate(const std::string& name,
                      const Template& (ScriptableTurretUpgrade::*which)() const) {
    // A record may carry no name for a template; that gives an empty template without walking the
    // library.
    if (name.empty()) {
        return {};
    }
    for (const auto& upgrade : Upgrades().All()) {
        const Template& candidate = ((*upgrade).*which)();
        // Upgrades may lack the template asked for, so emptiness is tested before the name. The
        // first match wins, which makes template names the identity that saved records depend on.
        if (!candidate.IsEmpty() && candidate.Name() == name) {
            return candidate;
        }
    }
    return {};
}
}  // namespace

TurretPeg::TurretPeg(TurretPegSettings settings, TurretPegParts parts)
    : settings_(std::move(settings)), parts_(std::move(parts)) {}

TurretPeg::~TurretPeg() = default;

TurretController* TurretPeg::AssociatedTurret() const {
    return associatedTurret_.Get();
}

void TurretPeg::OnStart() {
    CubeGameplayManager* arena = CubeGameplayManager::Instance();
    if (arena != nullptr) {
        Keep(
            arena->FollowPlayerDetail([this](CubeNumberDetail& detail) { DetailChanged(detail); }));
    }
    // The colour subscription above comes first on purpose: a peg without a key is still
    // recoloured and can still take a turret, it just has nothing to restore.
    if (settings_.SaveTag.empty()) {
        LogError("TurretPeg '" + GetGameObject().Name() +
                 "' has no SaveTag: a turret placed on it will not be remembered");
        return;
    }
    RestoreSavedTurret();
}

void TurretPeg::RestoreSavedTurret() {
    const std::string stored = Engine::Current().Settings().GetString(settings_.SaveTag, "");
    // The empty default makes a missing key and an empty stored text the same case: the peg is
    // free.
    if (stored.empty()) {
        return;
    }
    TurretSaveRecord record;
    std::string error;
    // An unreadable record is left in the store, so the error returns at each load until a new
    // placement overwrites the text or the key is cleared.
    if (!Serializer::FromJson(stored, record, error)) {
        LogError("TurretPeg '" + GetGameObject().Name() + "': the saved turret under key \"" +
                 settings_.SaveTag + "\" cannot be read (" + error + "); the peg stays free");
        return;
    }
    Template turret = FindTemplate(record.TurretTemplate, &ScriptableTurretUpgrade::TurretTemplate);
    if (turret.IsEmpty()) {
        LogError("TurretPeg '" + GetGameObject().Name() + "': the saved turret under key \"" +
                 settings_.SaveTag + "\" names turret template \"" + record.TurretTemplate +
                 "\", which does not exist; the peg stays free");
        return;
    }
    // The upgrade is rebuilt from the record's own values instead of being looked up in the
    // library, so the peg has to own it. Only the turret template is required; a UI template that
    // is no longer found simply becomes empty.
    restoredUpgrade_ = std::make_shared<ScriptableTurretUpgrade>(TurretUpgradeData{
        .UpgradeString = record.UpgradeString,
        .UITemplate = FindTemplate(record.UITemplate, &ScriptableTurretUpgrade::UITemplate),
        .IsTurret = record.IsTurret,
        .MaxLevel = record.MaxLevel,
        .TurretTemplate = std::move(turret),
        .TurretDisplaySprite = record.TurretDisplaySprite,
    });
    // This writes the record again under the same key and raises the change event, so listeners
    // learn that the peg is taken just as they do after a touch.
    ActivateThis(*restoredUpgrade_);
}

void TurretPeg::ActivateThis(const ScriptableTurretUpgrade& turretObject) {
    // Checked before anything is written or created, so a refused upgrade leaves the peg and its
    // stored record as they were.
    if (turretObject.TurretTemplate().IsEmpty()) {
        LogError("TurretPeg '" + GetGameObject().Name() + "': upgrade \"" +
                 turretObject.UpgradeString() + "\" has no turret template; nothing is placed");
        return;
    }
    Engine& engine = Engine::Current();
    if (!settings_.SaveTag.empty()) {
        engine.Settings().SetString(settings_.SaveTag,
                                    Serializer::ToJson(TurretSaveRecord::From(turretObject)));
    }
    GameObject* parent = parts_.spawnTransform ? parts_.spawnTransform.Get() : &GetGameObject();
    GameObject& turret = engine.Instantiate(turretObject.TurretTemplate(), parent);
    // Position zero and the identity rotation (w = 1) put the turret exactly on its parent, facing
    // the way the parent faces.
    turret.GetTransform().SetLocalPosition(glm::vec3(0.0f));
    turret.GetTransform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    associatedTurret_ = turret.GetComponentInChildren<TurretController>(true);
    if (!associatedTurret_) {
        LogError("TurretPeg '" + GetGameObject().Name() + "': turret template \"" +
                 turretObject.TurretTemplate().Name() + "\" carries no TurretController");
    }
    // Only the body shrinks, over one second. Scale passes down the tree, so a spawn point placed
    // under the body would shrink the turret with it.
    if (GameObject* body = parts_.pegTransform.Get()) {
        Tweens().Scale(body->GetTransform(), 0.0f, kShrinkSeconds);
    }
    // The peg darkens itself before telling others, because the manager drops it from the free
    // list on the event and its later refreshes no longer reach it.
    SetSelectableState(false, {});
    OnTurretChanged.Raise(*this);
}

void TurretPeg::SetSelectableState(bool status, std::string_view displaySprite) {
    // Switching off leaves the last picture in the image; callers can therefore pass an empty name
    // with false.
    if (status) {
        if (Image* image = parts_.displayImage.Get()) {
            image->sprite = std::string(displaySprite);
        }
    }
    if (Animator* animator = parts_.anim.Get()) {
        animator->SetBool("Active", status);
    }
    if (GameObject* highlight = parts_.highlight.Get()) {
        highlight->SetActive(status);
    }
}

void TurretPeg::DetailChanged(CubeNumberDetail& playerDetail) {
    GraphicsController* graphics = parts_.graphicsController.Get();
    // While the player detail has no owner there are no colours to take, and the peg keeps its
    // current ones.
    if (graphics != nullptr && playerDetail.GameplayPlayerReference()) {
        graphics->ColorizeThis(*playerDetail.GameplayPlayerReference());
    }
}

// Removes only the stored text. A turret already standing stays until the scene goes, and the next
// load finds the peg free.
void TurretPeg::ClearSavedTurret() {
    Engine::Current().Settings().DeleteKey(settings_.SaveTag);
}

}  // namespace cf
