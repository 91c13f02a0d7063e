#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "platform/core/CompletionSource.h"
#include "platform/core/Ref.h"
#include "platform/core/Task.h"
#include "platform/render/Material.h"
#include "platform/scene/Animator.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/UICanvasElement.h"

namespace cf {

class StateController;

/// Authored parts of the versus screen. The four materials are shared assets that follow a
/// colour through "_HsvShift" and "_HsvSaturation".
struct VSCanvasParts {
    Animator* anim = nullptr;
    std::shared_ptr<Material> turretBottomMaterial{};
    std::shared_ptr<Material> turretTopMaterial{};
    std::shared_ptr<Material> backgroundBottomMaterial{};
    std::shared_ptr<Material> backgroundTopMaterial{};
    Text* bottomStateName = nullptr;
    Text* topStateName = nullptr;
    /// The halves' backdrops, which take the same owners' UI colours as the materials.
    Image* bottomHalf = nullptr;
    Image* topHalf = nullptr;
};

/// The versus screen before a world-map battle: which region attacks which, each half under
/// its region's name in its owner's colours, until its animation reports its end.
class VSCanvas : public UICanvasElement {
public:
    static constexpr std::string_view kHueShift = "_HsvShift";
    static constexpr std::string_view kSaturation = "_HsvSaturation";

    explicit VSCanvas(VSCanvasParts parts = {});

    void Activate() override;
    void Deactivate() override;
    CanvasType Type() const override { return CanvasType::VSCanvas; }
    bool OnAnimationEvent(std::string_view name) override;

    /// Shows `fromState` attacking `toState`, waits for the animation's end and closes the
    /// screen. The screen is expected to be open already.
    Task<> RunSequence(StateController& fromState, StateController& toState);
    /// The animation's end: releases the waiting sequence; without one nothing happens.
    void OnAnimationCompleted();

    /// The wait of the latest sequence; none before the first.
    const std::optional<CompletionSource<bool>>& AnimationCompleted() const {
        return animationCompleted_;
    }

private:
    Ref<Animator> anim_;
    std::shared_ptr<Material> turretBottomMaterial_;
    std::shared_ptr<Material> turretTopMaterial_;
    std::shared_ptr<Material> backgroundBottomMaterial_;
    std::shared_ptr<Material> backgroundTopMaterial_;
    Ref<Text> bottomStateName_;
    Ref<Text> topStateName_;
    Ref<Image> bottomHalf_;
    Ref<Image> topHalf_;
    std::optional<CompletionSource<bool>> animationCompleted_;
};

}  // namespace cf
