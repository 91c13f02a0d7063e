/*
 * Ties a button's look and its presses to one upgrade. On start it follows the upgrade's level for
 * the caption and calls Refresh, which picks the background colours and passes the affordability
 * flag to the animator. A press goes first to the attached canvas and then to the upgrade. The
 * authored colours are read in OnCreate, before a Refresh can paint over them.
 */
#include "screens/UpgradeButton.h"

#include <string>

#include "economy/ScriptableTurretUpgrade.h"
#include "platform/scene/Animator.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/UnlockCanvas.h"

namespace cf {

UpgradeButton::UpgradeButton(std::shared_ptr<ScriptableTurretUpgrade> associatedUpgrade,
                             UpgradeButtonParts parts)
    : levelText_(parts.levelText),
      associatedUpgrade_(std::move(associatedUpgrade)),
      anim_(parts.anim),
      backgroundImageBottom_(parts.backgroundImageBottom),
      backgroundImageTop_(parts.backgroundImageTop),
      grayColorBottom_(parts.grayColorBottom),
      grayColorTop_(parts.grayColorTop) {}

UnlockCanvas* UpgradeButton::AttachedCanvas() const {
    return attachedCanvas_.Get();
}

void UpgradeButton::OnCreate() {
    if (const Image* bottom = backgroundImageBottom_.Get()) {
        baseBackgroundColorBottom_ = bottom->color;
    }
    if (const Image* top = backgroundImageTop_.Get()) {
        baseBackgroundColorTop_ = top->color;
    }
}

void UpgradeButton::OnStart() {
    if (associatedUpgrade_ != nullptr) {
        // Nothing is drawn by subscribing alone, so the direct call below writes the caption for
        // the level already reached.
        Keep(associatedUpgrade_->OnLevelChanged().Subscribe(
            [this](int level) { OnLevelChanged(level); }));
        OnLevelChanged(associatedUpgrade_->GetUpgradeLevel());
    }
    Refresh();
}

void UpgradeButton::Activate(UnlockCanvas& canvas, int num) {
    attachedCanvas_ = &canvas;
    num_ = num;
}

void UpgradeButton::OnLevelChanged(int level) {
    // A turret's caption keeps its authored text; only level upgrades are rewritten.
    if (associatedUpgrade_ == nullptr || associatedUpgrade_->IsTurret()) {
        return;
    }
    if (Text* caption = levelText_.Get()) {
        // Levels count from zero: a stored level of 2 reads "LVL 3".
        caption->text = "LVL " + std::to_string(level + 1);
    }
}

void UpgradeButton::Refresh() {
    Image* bottom = backgroundImageBottom_.Get();
    Image* top = backgroundImageTop_.Get();
    if (isMaxLevel_) {
        if (bottom != nullptr) {
            bottom->color = grayColorBottom_;
        }
        if (top != nullptr) {
            top->color = grayColorTop_;
        }
        SetCanAffordStatus(false);
    } else if (canAfford_) {
        if (bottom != nullptr) {
            bottom->color = baseBackgroundColorBottom_;
        }
        if (top != nullptr) {
            top->color = baseBackgroundColorTop_;
        }
        SetCanAffordStatus(true);
    }
}

void UpgradeButton::SetCanAffordStatus(bool status) {
    if (Animator* animator = anim_.Get()) {
        animator->SetBool("CanAfford", status);
    }
    // Stored even without an animator, because the next Refresh chooses its branch by this flag.
    canAfford_ = status;
}

void UpgradeButton::OnButtonPressed() {
    if (!active_) {
        return;
    }
    // The canvas is locked before the upgrade is applied, and a button without a canvas still
    // upgrades, with num_ at 1 unless Activate changed it.
    if (UnlockCanvas* canvas = attachedCanvas_.Get()) {
        canvas->LockThis();
    }
    if (associatedUpgrade_ != nullptr) {
        associatedUpgrade_->DoUpgrade(num_);
    }
}

}  // namespace cf
