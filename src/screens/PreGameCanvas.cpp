#include "screens/PreGameCanvas.h"

#include "core/GameManager.h"
#include "economy/CurrencyManager.h"
#include "economy/MoneyConverter.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/store/SettingsStore.h"

namespace cf {
namespace {

std::string Money(float value) {
    return MoneyConverter::ReturnIdleMoneyString(value, 2, "", true);
}

/// What the offer is paid with that the player holds.
float Held(const PreGameOffer& offer) {
    const CurrencyManager* currency = CurrencyManager::Instance();
    if (currency == nullptr) {
        return 0.0f;
    }
    return offer.gems ? currency->Gem() : currency->Cash();
}

/// An amount of what the offer is paid with: cash as money, gems counted.
std::string Amount(const PreGameOffer& offer, float value) {
    if (!offer.gems) {
        return Money(value);
    }
    const int gems = static_cast<int>(value);
    return std::to_string(gems) + (gems == 1 ? " gem" : " gems");
}

std::string WhyUnavailable(const PreGameOffer& offer) {
    return offer.unavailable ? offer.unavailable() : std::string();
}

}  // namespace

void PreGameCanvas::Activate() {
    GetGameObject().SetActive(true);
    // The flag keeps one pause per showing: a second Activate adds none, and Deactivate removes
    // one only if it was taken.
    if (GameManager* game = GameManager::Instance(); game != nullptr && !paused_) {
        game->AddPause(this);
        paused_ = true;
    }
    Refresh();
}

void PreGameCanvas::Deactivate() {
    GetGameObject().SetActive(false);
    if (GameManager* game = GameManager::Instance(); game != nullptr && paused_) {
        game->RemovePause(this);
    }
    paused_ = false;
}

void PreGameCanvas::SetOffers(std::vector<PreGameOffer> offers) {
    offers_ = std::move(offers);
    Refresh();
}

void PreGameCanvas::SetViews(std::vector<PreGameOfferView> views, Text* message, Text* cash,
                             PreGameLook look) {
    views_ = std::move(views);
    messageText_ = message;
    cashText_ = cash;
    look_ = look;
    Refresh();
}

void PreGameCanvas::Say(std::string message, bool refusal) {
    message_ = std::move(message);
    if (Text* text = messageText_.Get()) {
        text->text = message_;
        text->color = refusal ? look_.refusal : look_.done;
    }
}

PreGameOfferState PreGameCanvas::StateOf(const PreGameOffer& offer) const {
    if (offer.isBought && offer.isBought()) {
        return PreGameOfferState::Bought;
    }
    if (!WhyUnavailable(offer).empty()) {
        return PreGameOfferState::Unavailable;
    }
    return Held(offer) < static_cast<float>(offer.price) ? PreGameOfferState::Unaffordable
                                                         : PreGameOfferState::Available;
}

void PreGameCanvas::Refresh() {
    for (std::size_t i = 0; i < views_.size(); ++i) {
        const PreGameOfferView& view = views_[i];
        const bool shown = i < offers_.size();
        if (view.button != nullptr) {
            view.button->GetGameObject().SetActive(shown);
        }
        if (!shown || view.caption == nullptr) {
            continue;
        }
        const PreGameOffer& offer = offers_[i];
        // Each state reads in words and colour: green once bought, greyed with the
        // cash still missing when it cannot be paid, greyed with the reason when it cannot
        // apply.
        const PreGameOfferState state = StateOf(offer);
        const float price = static_cast<float>(offer.price);
        std::string detail = Amount(offer, price);
        glm::vec4 face = look_.available;
        switch (state) {
            case PreGameOfferState::Bought:
                detail = "BOUGHT";
                face = look_.bought;
                break;
            case PreGameOfferState::Unavailable:
                detail = WhyUnavailable(offer);
                face = look_.greyed;
                break;
            case PreGameOfferState::Unaffordable:
                detail =
                    Amount(offer, price) + " (need " + Amount(offer, price - Held(offer)) + ")";
                face = look_.greyed;
                break;
            case PreGameOfferState::Available:
                break;
        }
        view.caption->text = offer.title;
        if (view.detail != nullptr) {
            view.detail->text = detail;
        }
        if (view.face != nullptr) {
            view.face->color = face;
        }
    }
    if (Text* cash = cashText_.Get()) {
        const CurrencyManager* currency = CurrencyManager::Instance();
        cash->text = "Cash: " + Money(currency != nullptr ? currency->Cash() : 0.0f) +
                     "   Gems: " + Money(currency != nullptr ? currency->Gem() : 0.0f);
    }
}

void PreGameCanvas::OnBoostPressed(int index) {
    if (index < 0 || index >= static_cast<int>(offers_.size())) {
        return;
    }
    const PreGameOffer& offer = offers_[static_cast<std::size_t>(index)];
    if (offer.isBought && offer.isBought()) {
        Say(offer.title + " is already yours for this level");
        return;
    }
    if (const std::string why = WhyUnavailable(offer); !why.empty()) {
        Say(offer.title + " is unavailable: " + why);
        Refresh();
        return;
    }
    CurrencyManager* currency = CurrencyManager::Instance();
    const float price = static_cast<float>(offer.price);
    if (currency == nullptr || Held(offer) < price) {
        Say(std::string("Not enough ") + (offer.gems ? "gems" : "cash") + ": it costs " +
            Amount(offer, price) + ", you have " + Amount(offer, Held(offer)));
        return;
    }
    // One transaction: a kill in the middle neither takes cash for nothing nor leaves a free
    // boost.
    Engine::Current().Settings().Transaction([&] {
        if (offer.apply) {
            offer.apply();
        }
        if (offer.gems) {
            currency->IncrementGem(-price, offer.key);
        } else {
            currency->IncrementCash(-price, offer.key);
        }
        currency->SaveNow();
    });
    Say(offer.title + ": bought!", false);
    Refresh();
}

void PreGameCanvas::OnPlayPressed() {
    if (play_) {
        play_();
    }
}

}  // namespace cf
