#include "screens/UICanvasManager.h"

#include <algorithm>
#include <string>

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"

namespace cf {

UICanvasManager* UICanvasManager::Instance() {
    if (UICanvasManager* registered = instance_.Get()) {
        return registered;
    }
    const Engine& engine = Engine::Current();
    UICanvasManager* found = FirstMade([&engine](const UICanvasManager& candidate) {
        return engine.IsInLoadedScene(candidate) && candidate.GetGameObject().ActiveInHierarchy();
    });
    if (found != nullptr) {
        Register(found);
    }
    return found;
}

void UICanvasManager::Register(UICanvasManager* manager) {
    instance_ = Ref<UICanvasManager>(manager);
}

void UICanvasManager::OnCreate() {
    Register(this);
}

void UICanvasManager::SetCanvases(const std::vector<UICanvasElement*>& canvases) {
    allCanvases_.clear();
    for (UICanvasElement* canvas : canvases) {
        allCanvases_.emplace_back(canvas);
    }
}

std::vector<UICanvasElement*> UICanvasManager::AllCanvases() const {
    return LiveObjects(allCanvases_);
}

std::vector<UICanvasElement*> UICanvasManager::CurrentCanvasStack() const {
    return LiveObjects(currentCanvasStack_);
}

UICanvasElement* UICanvasManager::Find(
    const std::function<bool(const UICanvasElement&)>& match) const {
    for (const Ref<UICanvasElement>& canvas : allCanvases_) {
        if (UICanvasElement* live = canvas.Get(); live != nullptr && match(*live)) {
            return live;
        }
    }
    return nullptr;
}

UICanvasElement* UICanvasManager::GetCanvas(CanvasType type) const {
    return Find([type](const UICanvasElement& c) { return c.Type() == type; });
}

UICanvasElement* UICanvasManager::ActivateCanvas(CanvasType type, bool clearStack) {
    UICanvasElement* canvas = GetCanvas(type);
    if (canvas == nullptr) {
        LogError("UICanvasManager '" + GetGameObject().Name() + "': no screen " +
                 std::string(CanvasTypeName(type)) + " among its canvases; nothing opened");
        return nullptr;
    }
    return Open(canvas, clearStack);
}

void UICanvasManager::DeactivateCanvas(CanvasType type) {
    Close(GetCanvas(type));
}

bool UICanvasManager::IsStacked(const UICanvasElement* canvas) const {
    return std::any_of(currentCanvasStack_.begin(), currentCanvasStack_.end(),
                       [canvas](const Ref<UICanvasElement>& c) { return c.Get() == canvas; });
}

UICanvasElement* UICanvasManager::Open(UICanvasElement* canvas, bool clearStack) {
    // A screen missing from this scene's list opens nothing and leaves the stack as it is.
    if (canvas == nullptr) {
        return nullptr;
    }
    if (IsStacked(canvas)) {
        return canvas;
    }
    if (clearStack) {
        DeactivateAllCanvas();
    } else {
        HideAllCanvas();
    }
    currentCanvasStack_.emplace_back(canvas);
    canvas->Activate();
    canvas->ShownByStack(true);
    return canvas;
}

void UICanvasManager::Close(UICanvasElement* canvas) {
    if (canvas == nullptr) {
        return;
    }
    canvas->Deactivate();
    const auto it =
        std::find_if(currentCanvasStack_.begin(), currentCanvasStack_.end(),
                     [canvas](const Ref<UICanvasElement>& c) { return c.Get() == canvas; });
    if (it != currentCanvasStack_.end()) {
        currentCanvasStack_.erase(it);
    }
    // The top is shown again even when the closed screen lay below it or was never stacked.
    if (!currentCanvasStack_.empty()) {
        if (UICanvasElement* top = currentCanvasStack_.back().Get()) {
            top->Activate();
            top->ShownByStack(false);
        }
    }
}

void UICanvasManager::HideAllCanvas() {
    // The loop runs over a copy, so a screen that changes the stack while hiding does not upset
    // it.
    for (UICanvasElement* canvas : CurrentCanvasStack()) {
        canvas->Deactivate();
    }
}

void UICanvasManager::ShowAllHiddenCanvas() {
    for (UICanvasElement* canvas : CurrentCanvasStack()) {
        canvas->Activate();
        canvas->ShownByStack(false);
    }
}

void UICanvasManager::DeactivateAllCanvas() {
    // The list is taken before the clear, which would leave nobody to notify. The notices come
    // last, so a screen opened from one of them lands on the emptied stack and is not wiped with
    // the old entries.
    const std::vector<UICanvasElement*> dropped = CurrentCanvasStack();
    HideAllCanvas();
    currentCanvasStack_.clear();
    for (UICanvasElement* canvas : dropped) {
        canvas->OnDroppedFromStack();
    }
}

}  // namespace cf
