#pragma once

#include <string>

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/ui/Text.h"

namespace cf {

class GameObject;
class SettingsStore;

/// A banner that tells the player, once each time, that progress can't be saved right now
/// (play goes on: the store keeps it in memory and saves it when it can), or that saved
/// progress was damaged and what of it was lost. It shows for a few seconds of real time.
class SaveNotice : public Component {
public:
    static constexpr float kShowSeconds = 5.0f;
    static constexpr const char* kCannotSave = "Progress can't be saved right now";

    /// What the banner says about the store's state, empty when it owes the player nothing.
    static std::string MessageFor(const SettingsStore& store);

    /// The text shown now, empty while hidden.
    const std::string& Shown() const { return shown_; }

    /// Authored references: the banner (shown and hidden whole) and its text.
    void SetBanner(GameObject* banner, Text* label);

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    void Show(std::string text);

    Ref<GameObject> banner_;
    Ref<Text> label_;
    std::string shown_;
    float remaining_ = 0.0f;
};

}  // namespace cf
