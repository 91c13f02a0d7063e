#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <string_view>

#include "core/CurrencyType.h"
#include "core/IPooledObject.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"

namespace cf {

class Image;
class Transform;
class UiRect;

/// How a coin looks for one currency: the sprite and the tint of its image.
struct CoinPicture {
    std::string sprite{};
    glm::vec4 color{1.0f};
};

/// Authored parts of the pooled coin.
struct CoinSettings {
    /// Pooled coins go inactive on arrival; others are destroyed.
    bool deactivateOnRemove = true;
    /// Local scale restored at every spawn.
    glm::vec3 startingScale{1.0f};
    CoinPicture gemSprite{};
    CoinPicture coinSprite{};
    /// Shows the picture of the coin's currency.
    Image* coinImage = nullptr;
};

/// One coin of a reward. It bursts outwards, then homes in on its counter of the currency
/// display in screen pixels and credits its value there. It runs on unscaled time, so a
/// paused game still collects it.
class Coin : public Component, public IPooledObject {
public:
    static constexpr float kInitialSpeed = 500.0f;
    /// Below this length (pixels per second) the burst is over and the coin homes in.
    static constexpr float kBurstEndSpeed = 0.5f;
    /// Share of the burst lost per second.
    static constexpr float kBurstDrag = 8.0f;
    /// Share of the way to the top homing speed gained per second.
    static constexpr float kHomingGain = 4.0f;
    /// Top homing speed and speed of a coin never started, in screen heights per second.
    static constexpr float kHomingScreens = 6.0f;
    static constexpr float kSpawnScreens = 2.0f;
    /// Burst on a screen `kBurstReferenceWidth` pixels wide, pixels per second.
    static constexpr float kBurstSpeed = 4500.0f;
    static constexpr float kBurstReferenceWidth = 1080.0f;
    /// Closer than this, in pixels, the coin has arrived.
    static constexpr float kArrivalDistance = 0.05f;

    explicit Coin(CoinSettings settings = {});

    /// Splits a payout over `requestedNumberOfCoins`: every coin gets the whole part of an even
    /// share, and the remainder is what the fractions add up to, rounded half to even.
    static void CalculateCoinSpawnInformation(float totalMoneyToGive, int requestedNumberOfCoins,
                                              float& valueOfEachCoin, float& valueOfRemainderCoin);

    /// A random burst in the screen plane, then `StartMoving`.
    void Launch(CurrencyType currencyType);
    /// Homes in from speed 0 on the display's counter of `currencyType`, with its picture.
    void StartMoving(CurrencyType currencyType);
    /// Also run whenever the coin is enabled.
    void OnObjectSpawn() override;
    /// Credits the coin's value and retires it.
    void RemoveThis();

    /// Raised once per spawn when the coin is disabled (or destroyed) before that was told.
    Event<Coin&>& OnCoinDestroyed() { return onCoinDestroyed_; }

    /// Where the coin flies; nullptr until `StartMoving`.
    Transform* TargetTransform() const;
    void SetTargetTransform(Transform* target);
    const std::string& AnalyticsString() const { return analyticsString_; }
    void SetAnalyticsString(std::string_view id) { analyticsString_ = id; }
    float Value() const { return value_; }
    void SetValue(float value) { value_ = value; }
    /// Homing speed now, pixels per second.
    float Speed() const { return speed_; }
    bool IsLaunched() const { return isLaunched_; }
    /// Burst velocity, pixels per second.
    glm::vec3 AdditionalMovementVector() const { return additionalMovementVector_; }
    CurrencyType GetCurrencyType() const { return currencyType_; }
    /// The coin's place on the screen, in pixels.
    glm::vec2 ScreenPosition() const;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    void MoveBy(glm::vec2 pixels);

    CoinSettings settings_;
    Ref<GameObject> targetTransform_;
    float speed_ = kInitialSpeed;
    std::string analyticsString_;
    float value_ = 0.0f;
    Ref<Image> coinImage_;
    Ref<UiRect> rect_;
    Event<Coin&> onCoinDestroyed_;
    bool isLaunched_ = false;
    glm::vec3 additionalMovementVector_{0.0f};
    bool claimed_ = false;
    CurrencyType currencyType_ = CurrencyType::Coin;
};

}  // namespace cf
