#pragma once

#include "arena/GameplayPlayerReference.h"
#include "platform/core/Ref.h"
#include "platform/scene/Animator.h"
#include "platform/scene/Component.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"

namespace cf {

/// One colour choice of the colour selection: a toggle, its colour, and a highlight played by
/// the bool "Selected".
class ColorSlice : public Component {
public:
    /// Plays or drops the highlight.
    void SetActive(bool status);

    Toggle* GetToggle() const { return toggle_.Get(); }
    void SetToggle(Toggle* toggle) { toggle_ = toggle; }
    const PlayerReferencePtr& Player() const { return player_; }
    void SetPlayer(PlayerReferencePtr player) { player_ = std::move(player); }
    Animator* Anim() const { return anim_.Get(); }
    void SetAnim(Animator* anim) { anim_ = anim; }

protected:
    void OnStart() override;

private:
    Ref<Animator> anim_;
    Ref<Toggle> toggle_;
    PlayerReferencePtr player_;
};

}  // namespace cf
