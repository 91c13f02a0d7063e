#include "combat/ShootablePowerCube.h"

#include <algorithm>
#include <string>

#include "arena/CubeGameplayManager.h"
#include "combat/Projectile.h"
#include "feedback/AudioManager.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Animator.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"

namespace cf {

namespace {
void QueueSound(const std::string& tag) {
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->AddSoundToQueue(tag);
    }
}
}  // namespace

// totalHealth_ reads the member settings_, since the parameter has been moved from by then; this
// relies on settings_ being declared first.
ShootablePowerCube::ShootablePowerCube(PowerCubeSettings settings, PowerCubeParts parts)
    : settings_(std::move(settings)),
      parts_(std::move(parts)),
      totalHealth_(settings_.totalHealth) {}

Projectile* ShootablePowerCube::LastHitProjectile() const {
    return lastHitProjectile_.Get();
}

void ShootablePowerCube::OnStart() {
    // Must come before Colorize, which would otherwise see a starting health of 0 and use the
    // lowest colour.
    startingHealth_ = totalHealth_;
    block_.Clear();
    Colorize();
    ShowHealth();
}

void ShootablePowerCube::Colorize() {
    MeshRenderer* rend = parts_.rend.Get();
    if (rend == nullptr) {
        return;
    }
    // With 2 of 3 points left the share is about 0.67. A starting health of zero or less gives 0
    // instead of a division by zero.
    const float share = startingHealth_ > 0
                            ? static_cast<float>(totalHealth_) / static_cast<float>(startingHealth_)
                            : 0.0f;
    // Starts from the renderer's current block, so that writing it back changes just the colour.
    rend->GetPropertyBlock(block_);
    block_.SetColor(Material::kBaseColor,
                    settings_.colorGradient.Evaluate(std::clamp(share, 0.0f, 1.0f)));
    rend->SetPropertyBlock(block_);
}

void ShootablePowerCube::ShowHealth() {
    const std::string number = std::to_string(totalHealth_);
    if (Text* label = parts_.displayHealth.Get()) {
        label->text = number;
    }
    for (const Ref<Text>& bonus : parts_.bonusHealthDisplays) {
        if (Text* label = bonus.Get()) {
            label->text = number;
        }
    }
}

void ShootablePowerCube::OnContact(const Collision& collision) {
    // A broken cube lingers until the end of the frame; later contacts of that frame miss.
    if (collision.otherCollider == nullptr || GetGameObject().IsPendingDestroy()) {
        return;
    }
    Projectile* projectile = collision.otherCollider->GetGameObject().GetComponent<Projectile>();
    if (projectile == nullptr) {
        return;
    }
    // Stored before OnHit, so an override of KillThis can already ask which projectile broke the
    // cube.
    lastHitProjectile_ = projectile;
    OnHit();
}

void ShootablePowerCube::OnHit() {
    --totalHealth_;
    if (Animator* animator = parts_.anim.Get()) {
        animator->SetTrigger("Hit");
    }
    // From 3 points the third hit breaks the cube; the labels are not refreshed and still read 1.
    if (totalHealth_ <= 0) {
        KillThis();
        return;
    }
    ShowHealth();
    QueueSound("BlockHit");
    Colorize();
}

void ShootablePowerCube::KillThis() {
    if (ParticleSystem* burst = parts_.breakSystem.Get()) {
        burst->Play(true);
        burst->GetTransform().SetParent(nullptr, true);
    }
    QueueSound("BlockBreak");
    // Breaking it pays: the blast paints the ground round it.
    if (CubeGameplayManager* arena = CubeGameplayManager::Instance()) {
        arena->ExplodeGround(GetTransform().Position(), kBreakPaintSize, false, false);
    }
    Destroy(&GetGameObject());
}

}  // namespace cf
