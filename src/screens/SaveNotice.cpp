#include "screens/SaveNotice.h"

#include <algorithm>
#include <utility>

#include "core/SettingsKeys.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/store/SettingsStore.h"

namespace cf {

std::string SaveNotice::MessageFor(const SettingsStore& store) {
    if (store.SaveProblem() != SettingsStore::Problem::None) {
        return kCannotSave;
    }
    if (const auto& damage = store.Damage()) {
        // Every player who has won a level has these; name those the damage took.
        const struct {
            std::string_view key;
            const char* what;
        } kinds[] = {{keys::kTotalLevelsPlayed, "levels won"},
                     {keys::kCash, "cash"},
                     {keys::kGem, "gems"},
                     {keys::kHasPlayerSelectedColor, "colour"}};
        std::string lost;
        for (const auto& kind : kinds) {
            if (std::find(damage->keptKeys.begin(), damage->keptKeys.end(), kind.key) ==
                damage->keptKeys.end()) {
                lost += (lost.empty() ? "" : ", ") + std::string(kind.what);
            }
        }
        return lost.empty() ? "Saved progress was damaged; all of it that matters was kept"
                            : "Saved progress was damaged; lost: " + lost;
    }
    return "";
}

void SaveNotice::SetBanner(GameObject* banner, Text* label) {
    banner_ = banner;
    label_ = label;
}

void SaveNotice::OnStart() {
    if (GameObject* banner = banner_.Get()) {
        banner->SetActive(false);
    }
}

void SaveNotice::OnUpdate() {
    SettingsStore& store = Engine::Current().Settings();
    if (store.NoticeOwed()) {
        store.NoticeShown();
        if (std::string message = MessageFor(store); !message.empty()) {
            Show(std::move(message));
            return;
        }
    }
    if (remaining_ <= 0.0f) {
        return;
    }
    remaining_ -= Engine::Current().GetTime().UnscaledDeltaTime();
    if (remaining_ <= 0.0f) {
        shown_.clear();
        if (GameObject* banner = banner_.Get()) {
            banner->SetActive(false);
        }
    }
}

void SaveNotice::Show(std::string text) {
    shown_ = std::move(text);
    remaining_ = kShowSeconds;
    if (Text* label = label_.Get()) {
        label->text = shown_;
    }
    if (GameObject* banner = banner_.Get()) {
        banner->SetActive(true);
    }
}

}  // namespace cf
