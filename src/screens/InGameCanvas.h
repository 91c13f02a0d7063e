#pragma once

#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/scene/Template.h"
#include "screens/NumberDetailFillBar.h"
#include "screens/UICanvasElement.h"

namespace cf {

class CubeGameplayManager;
class CubeNumberDetail;
class GameObject;
class Image;
class Slider;
class Text;

/// Authored parts of the in-level HUD.
struct InGameCanvasParts {
    /// Bar of every colour's territory count.
    Template fillBarTemplate{};
    /// Bar of the unowned cubes' count.
    Template fillBarTemplatePlayer{};
    /// Parent of the bars; its child order is their drawing order.
    GameObject* fillBarParent = nullptr;
    Slider* currentLevelProgressSlider = nullptr;
    Text* levelOnText = nullptr;
    Image* fillImage = nullptr;
    /// The human's share of the cubes as a whole percentage, beside the bar's winning mark.
    Text* shareText = nullptr;
};

/// The in-level HUD: one stacked bar of every shown territory count and the upgrade meter,
/// which eases towards the arena's level progress under a "LEVEL n" caption.
class InGameCanvas : public UICanvasElement {
public:
    /// How fast the meter closes on its target, per second of scaled time.
    static constexpr float kMeterSpeed = 8.0f;

    explicit InGameCanvas(InGameCanvasParts parts = {});

    void Activate() override;
    void Deactivate() override;
    CanvasType Type() const override { return CanvasType::InGameCanvas; }

    /// Shows a bar for `numberDetail`; a count already shown is ignored.
    void AddNumberDetail(CubeNumberDetail& numberDetail);
    /// Drops the bar of `numberDetail`; a count not shown is ignored.
    void RemoveNumberDetail(CubeNumberDetail& numberDetail);
    void ClearNumberDetails();
    /// Orders the bars by player id (stable) in the list and among the parent's children, then
    /// restacks their values.
    void Refresh();
    /// The bar record of `detail`, or nullptr.
    const NumberDetailFillBar* GetDetail(const CubeNumberDetail& detail) const;
    const std::vector<NumberDetailFillBar>& AllFillBars() const { return allFillBars_; }

    void OnCubeNumberChanged(int number);
    void OnCubeUpgradeLevelChanged(int level);
    void PlayerDetailChanged(CubeNumberDetail& detail);

    /// What the meter shows now, 0 to 1.
    float CurrentFillAmount() const { return currentFillAmount_; }
    /// The arena's level progress as the meter heads for it, 0 to 1.
    float TargetFillAmount() const { return targetFillAmount_; }
    /// The meter's caption as shown, e.g. "LEVEL 1".
    std::string LevelCaption() const;
    /// The human's share as shown, e.g. "62%".
    std::string ShareCaption() const;

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    void UpdateBars();

    Template fillBarTemplate_;
    Template fillBarTemplatePlayer_;
    Ref<GameObject> fillBarParent_;
    Ref<Slider> currentLevelProgressSlider_;
    Ref<Text> levelOnText_;
    Ref<Image> fillImage_;
    Ref<Text> shareText_;
    float targetFillAmount_ = 0.0f;
    float currentFillAmount_ = 0.0f;
    std::vector<NumberDetailFillBar> allFillBars_;
    Ref<CubeGameplayManager> arena_;
};

}  // namespace cf
