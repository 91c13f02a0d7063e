#pragma once

#include <functional>
#include <string>
#include <vector>

#include <glm/vec4.hpp>
#include "platform/core/Ref.h"

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/UICanvasElement.h"

namespace cf {

/// One boost on sale for the coming level.
struct PreGameOffer {
    std::string key;
    std::string title;
    int price = 0;
    /// Paid in gems instead of cash.
    bool gems = false;
    /// Bought for this level already (kept across a restart).
    std::function<bool()> isBought;
    /// Why the boost cannot apply now (every peg taken, the upgrade at its maximum); empty
    /// when it can. An unavailable boost is shown so and never sold.
    std::function<std::string()> unavailable;
    /// Applies the boost and remembers that it was bought; the price is taken by the screen.
    std::function<void()> apply;
};

/// The widgets that show one offer.
struct PreGameOfferView {
    Button* button = nullptr;
    /// The boost's title on the upper line, its price or state on the lower one: one line of
    /// both does not fit a phone's width at a readable size.
    Text* caption = nullptr;
    Text* detail = nullptr;
    /// The button's face, coloured by the offer's state.
    Image* face = nullptr;
};

/// What a boost button says about its offer.
enum class PreGameOfferState { Available, Unaffordable, Unavailable, Bought };

/// The colours of the offer states and of the message line.
struct PreGameLook {
    glm::vec4 available{1.0f};
    /// Unaffordable and unavailable offers alike: greyed.
    glm::vec4 greyed{1.0f};
    glm::vec4 bought{1.0f};
    glm::vec4 refusal{1.0f};
    glm::vec4 done{1.0f};
};

/// The screen before a level: boosts bought with cash for this level, and "Play". The game
/// is paused while it is shown.
class PreGameCanvas : public UICanvasElement {
public:
    void Activate() override;
    void Deactivate() override;
    CanvasType Type() const override { return CanvasType::PreGameCanvas; }

    void SetOffers(std::vector<PreGameOffer> offers);
    const std::vector<PreGameOffer>& Offers() const { return offers_; }
    void SetViews(std::vector<PreGameOfferView> views, Text* message, Text* cash,
                  PreGameLook look = {});
    PreGameOfferState StateOf(const PreGameOffer& offer) const;
    /// What starts the level once "Play" is pressed.
    void SetPlayAction(std::function<void()> play) { play_ = std::move(play); }

    /// Buys offer `index` when it can apply, the cash allows and it is not bought yet; says
    /// why not otherwise.
    void OnBoostPressed(int index);
    void OnPlayPressed();
    const std::string& Message() const { return message_; }

private:
    void Refresh();
    void Say(std::string message, bool refusal = true);

    std::vector<PreGameOffer> offers_;
    std::vector<PreGameOfferView> views_;
    Ref<Text> messageText_;
    Ref<Text> cashText_;
    PreGameLook look_;
    std::string message_;
    std::function<void()> play_;
    bool paused_ = false;
};

}  // namespace cf
