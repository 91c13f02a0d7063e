#pragma once

#include <functional>
#include <typeinfo>
#include <vector>

#include "core/CanvasType.h"
#include "core/LiveInstances.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "screens/UICanvasElement.h"

namespace cf {

/// Knows every screen of its scene and keeps the stack of open ones: opening a screen hides
/// those below it, closing the top one shows the one below again.
///
/// Unlike the other managers it registers itself unconditionally at creation, replacing an
/// earlier registration, and its accessor finds only an active manager.
class UICanvasManager : public Component, public LiveInstances<UICanvasManager> {
public:
    /// The registered manager, else the first made of the active ones in the loaded scenes
    /// (looking at the managers alone, never at every object), registered.
    static UICanvasManager* Instance();

    /// Authored: every screen of the scene, in lookup order.
    void SetCanvases(const std::vector<UICanvasElement*>& canvases);
    /// Authored: the currency display and the settings overlay, which live beside the stack.
    void SetCurrencyCanvas(UICanvasElement* canvas) { currencyCanvas_ = canvas; }
    void SetConstantCanvas(Component* canvas) { constantCanvas_ = canvas; }
    UICanvasElement* CurrencyCanvas() const { return currencyCanvas_.Get(); }
    Component* ConstantCanvas() const { return constantCanvas_.Get(); }

    /// Every screen still alive, in authored order.
    std::vector<UICanvasElement*> AllCanvases() const;
    /// The open screens, bottom first.
    std::vector<UICanvasElement*> CurrentCanvasStack() const;

    /// The first screen whose run-time type is exactly T (a subclass does not match).
    template <typename T>
    T* GetCanvasOfType() const {
        return static_cast<T*>(
            Find([](const UICanvasElement& c) { return typeid(c) == typeid(T); }));
    }
    /// Opens the screen of type T: hides the stack (emptying it when `clearStack`, as
    /// `DeactivateAllCanvas` does), pushes the screen and shows it, holding its presses for
    /// `UICanvasElement::kPressGrace`. A screen already on the stack is returned untouched.
    template <typename T>
    T* ActivateCanvas(bool clearStack) {
        return static_cast<T*>(Open(GetCanvasOfType<T>(), clearStack));
    }
    /// Hides the screen of type T, drops it from the stack if there, and shows the top again.
    template <typename T>
    void DeactivateCanvas() {
        Close(GetCanvasOfType<T>());
    }

    /// The same three operations by kind, for callers that cannot name the screen class. The
    /// first screen reporting `type` answers.
    UICanvasElement* GetCanvas(CanvasType type) const;
    UICanvasElement* ActivateCanvas(CanvasType type, bool clearStack);
    void DeactivateCanvas(CanvasType type);

    /// Hides every stacked screen and keeps the stack.
    void HideAllCanvas();
    /// Shows every stacked screen, not only the top one.
    void ShowAllHiddenCanvas();
    /// Hides every stacked screen, empties the stack and tells each screen it was dropped.
    void DeactivateAllCanvas();

protected:
    void OnCreate() override;

private:
    UICanvasElement* Find(const std::function<bool(const UICanvasElement&)>& match) const;
    UICanvasElement* Open(UICanvasElement* canvas, bool clearStack);
    void Close(UICanvasElement* canvas);
    bool IsStacked(const UICanvasElement* canvas) const;
    static void Register(UICanvasManager* manager);

    Ref<UICanvasElement> currencyCanvas_;
    Ref<Component> constantCanvas_;
    std::vector<Ref<UICanvasElement>> allCanvases_;
    std::vector<Ref<UICanvasElement>> currentCanvasStack_;

    // Ids never resolve in another engine's registry, so a test's next engine starts with none.
    static inline Ref<UICanvasManager> instance_;
};

}  // namespace cf
