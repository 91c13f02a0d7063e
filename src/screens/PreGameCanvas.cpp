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

}  // namespace

void PreGameCanvas::Activate() {
    GetGameObject().SetActive(true);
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

void PreGameCanvas::SetViews(std::vector<PreGameOfferView> views, Text* message, Text* cash) {
    views_ = std::move(views);
    messageText_ = message;
    cashText_ = cash;
    Refresh();
}

void PreGameCanvas::Say(std::string message) {
    message_ = std::move(message);
    if (Text* text = messageText_.Get()) {
        text->text = message_;
    }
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
        const bool bought = offer.isBought && offer.isBought();
        view.caption->text =
            offer.title + (bought ? "  BOUGHT" : "  " + Money(static_cast<float>(offer.price)));
    }
    if (Text* cash = cashText_.Get()) {
        const CurrencyManager* currency = CurrencyManager::Instance();
        cash->text = "Cash: " + Money(currency != nullptr ? currency->Cash() : 0.0f);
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
    CurrencyManager* currency = CurrencyManager::Instance();
    const float price = static_cast<float>(offer.price);
    if (currency == nullptr || currency->Cash() < price) {
        const float cash = currency != nullptr ? currency->Cash() : 0.0f;
        Say("Not enough cash: it costs " + Money(price) + ", you have " + Money(cash));
        return;
    }
    // One transaction: a kill in the middle neither takes cash for nothing nor leaves a free
    // boost.
    Engine::Current().Settings().Transaction([&] {
        if (offer.apply) {
            offer.apply();
        }
        currency->IncrementCash(-price, offer.key);
        currency->SaveNow();
    });
    Say(offer.title + ": bought!");
    Refresh();
}

void PreGameCanvas::OnPlayPressed() {
    if (play_) {
        play_();
    }
}

}  // namespace cf
