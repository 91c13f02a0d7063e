#include "screens/InGameCanvas.h"

#include <algorithm>
#include <string>

#include "arena/CubeGameplayManager.h"
#include "arena/CubeNumberDetail.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace cf {

namespace {

// The platform cannot reorder siblings, so the bar takes a detour through the scene root,
// which appends it to its parent's children again.
void MoveToLastChild(GameObject& child, GameObject& parent) {
    const std::vector<GameObject*>& siblings = parent.GetTransform().Children();
    // Skips the two parent changes when the bar is already in place, as a lone bar is on every
    // refresh.
    if (!siblings.empty() && siblings.back() == &child) {
        return;
    }
    child.GetTransform().SetParent(nullptr, false);
    child.GetTransform().SetParent(&parent, false);
}

}  // namespace

InGameCanvas::InGameCanvas(InGameCanvasParts parts)
    : fillBarTemplate_(std::move(parts.fillBarTemplate)),
      fillBarTemplatePlayer_(std::move(parts.fillBarTemplatePlayer)),
      fillBarParent_(parts.fillBarParent),
      currentLevelProgressSlider_(parts.currentLevelProgressSlider),
      levelOnText_(parts.levelOnText),
      fillImage_(parts.fillImage),
      shareText_(parts.shareText) {}

void InGameCanvas::Activate() {
    GetGameObject().SetActive(true);
}

void InGameCanvas::Deactivate() {
    GetGameObject().SetActive(false);
}

void InGameCanvas::AddNumberDetail(CubeNumberDetail& numberDetail) {
    // One record per detail; a second would count its number twice in the total.
    if (GetDetail(numberDetail) != nullptr) {
        return;
    }
    GameObject* parent = fillBarParent_.Get();
    const PlayerReferencePtr& reference = numberDetail.GameplayPlayerReference();
    // A missing reference and an empty one both mean unowned cubes, which take their own template.
    const bool unowned = reference == nullptr || reference->IsEmpty();
    GameObject& barObject =
        Engine::Current().Instantiate(unowned ? fillBarTemplatePlayer_ : fillBarTemplate_, parent);
    UIProgressBar* bar = barObject.GetComponent<UIProgressBar>();
    if (bar == nullptr) {
        LogError("InGameCanvas '" + GetGameObject().Name() + "': bar template '" +
                 barObject.Name() + "' has no UIProgressBar; the count is not shown");
        // The instance is already in the scene, so it is destroyed here rather than left under the
        // parent without a record.
        Engine::Current().Destroy(&barObject);
        return;
    }
    if (reference != nullptr) {
        bar->SetColor(reference->UIColor());
    }
    // The subscription lives in the record and ends with it. One changed number alters the total
    // and so every share, which is why the callback updates all bars.
    allFillBars_.emplace_back(
        *bar, numberDetail,
        numberDetail.OnNumberChanged.Subscribe([this](CubeNumberDetail&) { UpdateBars(); }));
    Refresh();
}

void InGameCanvas::RemoveNumberDetail(CubeNumberDetail& numberDetail) {
    const auto it = std::find_if(allFillBars_.begin(), allFillBars_.end(),
                                 [&numberDetail](const NumberDetailFillBar& b) {
                                     return &b.NumberDetail() == &numberDetail;
                                 });
    if (it == allFillBars_.end()) {
        return;
    }
    // The bar is reached through the record, so it is destroyed before the record is erased.
    if (UIProgressBar* bar = it->ProgressBar()) {
        Engine::Current().Destroy(&bar->GetGameObject());
    }
    allFillBars_.erase(it);
    Refresh();
}

void InGameCanvas::ClearNumberDetails() {
    while (!allFillBars_.empty()) {
        // The bar pointer is taken first because popping destroys the record; the record and its
        // subscription are then gone before the bar is destroyed.
        UIProgressBar* bar = allFillBars_.back().ProgressBar();
        allFillBars_.pop_back();
        if (bar != nullptr) {
            Engine::Current().Destroy(&bar->GetGameObject());
        }
    }
    Refresh();
}

void InGameCanvas::Refresh() {
    // Details without a reference sort under kEmptyId. The stable sort keeps bars with equal ids
    // in the order they had, so they do not swap places between refreshes.
    std::stable_sort(allFillBars_.begin(), allFillBars_.end(),
                     [](const NumberDetailFillBar& a, const NumberDetailFillBar& b) {
                         const auto id = [](const NumberDetailFillBar& r) {
                             const PlayerReferencePtr& ref =
                                 r.NumberDetail().GameplayPlayerReference();
                             return ref != nullptr ? ref->Id() : GameplayPlayerReference::kEmptyId;
                         };
                         return id(a) < id(b);
                     });
    if (GameObject* parent = fillBarParent_.Get()) {
        // Moving each bar to the end in list order leaves the children in that order: from C, A, B
        // the moves end at A, B, C.
        for (const NumberDetailFillBar& record : allFillBars_) {
            if (UIProgressBar* bar = record.ProgressBar()) {
                MoveToLastChild(bar->GetGameObject(), *parent);
            }
        }
    }
    UpdateBars();
}

const NumberDetailFillBar* InGameCanvas::GetDetail(const CubeNumberDetail& detail) const {
    const auto it = std::find_if(
        allFillBars_.begin(), allFillBars_.end(),
        [&detail](const NumberDetailFillBar& b) { return &b.NumberDetail() == &detail; });
    // Points into the vector, so adding, removing or sorting bars can invalidate it or make it
    // show another record.
    return it != allFillBars_.end() ? &*it : nullptr;
}

void InGameCanvas::UpdateBars() {
    int total = 0;
    for (const NumberDetailFillBar& record : allFillBars_) {
        total += record.NumberDetail().CurrentNumber();
    }
    if (total == 0) {
        return;
    }
    const CubeGameplayManager* arena = CubeGameplayManager::Instance();
    const CubeNumberDetail* human = arena != nullptr ? arena->PlayerDetail() : nullptr;
    if (Text* share = shareText_.Get(); share != nullptr && human != nullptr) {
        // Rounded down: the number reaches the mark's 95 only when the level is won.
        share->text = std::to_string(human->CurrentNumber() * 100 / total) + "%";
    }
    // Each bar covers its own share and every share after it, so later bars, drawn on top,
    // leave a segment of each earlier one visible.
    float running = 0.0f;
    for (auto it = allFillBars_.rbegin(); it != allFillBars_.rend(); ++it) {
        running +=
            static_cast<float>(it->NumberDetail().CurrentNumber()) / static_cast<float>(total);
        if (UIProgressBar* bar = it->ProgressBar()) {
            bar->SetValue(running);
        }
    }
}

void InGameCanvas::OnCubeNumberChanged(int /*number*/) {
    // The event's number is not used; progress is read from the arena. Only the target changes
    // here, and without an arena it stays as it was.
    if (const CubeGameplayManager* arena = arena_.Get()) {
        targetFillAmount_ = std::clamp(arena->LevelProgress(), 0.0f, 1.0f);
    }
}

void InGameCanvas::OnCubeUpgradeLevelChanged(int level) {
    if (Text* caption = levelOnText_.Get()) {
        // Levels count from 0, so level 0 reads "LEVEL 1".
        caption->text = "LEVEL " + std::to_string(level + 1);
    }
}

void InGameCanvas::PlayerDetailChanged(CubeNumberDetail& detail) {
    Image* fill = fillImage_.Get();
    const PlayerReferencePtr& reference = detail.GameplayPlayerReference();
    if (fill != nullptr && reference != nullptr) {
        fill->color = reference->UIColor();
    }
    UpdateBars();
}

std::string InGameCanvas::ShareCaption() const {
    const Text* share = shareText_.Get();
    return share != nullptr ? share->text : std::string();
}

std::string InGameCanvas::LevelCaption() const {
    const Text* caption = levelOnText_.Get();
    return caption != nullptr ? caption->text : std::string();
}

void InGameCanvas::OnStart() {
    CubeGameplayManager* arena = CubeGameplayManager::Instance();
    // Without an arena nothing is subscribed, and the meter stays at its initial 0.
    if (arena == nullptr) {
        return;
    }
    arena_ = arena;
    Keep(arena->OnCubeNumberChanged.Subscribe([this](int number) { OnCubeNumberChanged(number); }));
    Keep(arena->OnCubeUpgradeOnChanged.Subscribe(
        [this](int level) { OnCubeUpgradeLevelChanged(level); }));
    // Sets the starting target from the arena's progress; the 0 is only a filler for the unused
    // argument.
    OnCubeNumberChanged(0);
    OnCubeUpgradeLevelChanged(arena->CurrentUpgradeOn());
    Keep(arena->FollowPlayerDetail(
        [this](CubeNumberDetail& detail) { PlayerDetailChanged(detail); }));
}

void InGameCanvas::OnUpdate() {
    // Once the meter reaches its target exactly, the slider is no longer written.
    if (currentFillAmount_ == targetFillAmount_) {
        return;
    }
    const float dt = Engine::Current().GetTime().DeltaTime();
    // Each frame closes a share of the remaining gap: at 0.025 seconds that is 0.2, so 0 heading
    // for 1 moves to 0.2 and then 0.36. The clamp keeps a frame of 0.125 seconds or longer from
    // overshooting.
    currentFillAmount_ +=
        (targetFillAmount_ - currentFillAmount_) * std::clamp(kMeterSpeed * dt, 0.0f, 1.0f);
    if (Slider* slider = currentLevelProgressSlider_.Get()) {
        slider->SetValue(currentFillAmount_);
    }
}

}  // namespace cf
