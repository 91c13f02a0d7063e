#pragma once

#include <functional>
#include <string>
#include <vector>

#include "arena/GameplayPlayerReference.h"
#include "platform/core/Ref.h"
#include "platform/core/Task.h"
#include "platform/scene/Component.h"
#include "platform/ui/Text.h"
#include "worldmap/StateController.h"
#include "worldmap/TransitionCanvas.h"

namespace cf {

/// What the map scene is built with.
struct WorldMapFlowSettings {
    /// The regions in map order.
    std::vector<Ref<StateController>> regions;
    /// The region taken by the win that opened the map, or -1.
    int captured = -1;
    /// The player's colour, which a taken region turns to.
    PlayerReferencePtr player;
    /// Attacks when the player holds no region yet.
    Ref<StateController> home;
    Ref<Text> caption;
    /// The line under the caption that names the next battle, and what it says as the store
    /// stands (empty when there is none).
    Ref<Text> nextBattle;
    std::function<std::string()> nextBattleText;
    /// Each region's rival in map order, which holds it again after a restart.
    std::vector<PlayerReferencePtr> rivals;
    /// Shown once a tap may leave.
    Ref<GameObject> continueHint;
    Ref<TransitionCanvas> transition;
    /// Every region is the player's: the exit screen offers a new campaign.
    bool allTaken = false;
    /// Run once the taken region shows the player's colour.
    std::function<void()> onCaptureShown;
    /// Run after the closing wipe: the next level's boot.
    std::function<void()> onLeave;
};

/// The world map between two levels. A region just taken is fought for on the versus screen
/// (the player's nearest region against its rival), then the camera closes in while the
/// player's colour fills it. A tap then wipes the screen and moves on.
class WorldMapFlow : public Component {
public:
    /// Seconds the camera rests on the taken region before its fill.
    static constexpr float kShowSeconds = 0.2f;
    /// Seconds of the camera's blend to the taken region.
    static constexpr float kCloseInSeconds = 0.8f;

    explicit WorldMapFlow(WorldMapFlowSettings settings = {}) : settings_(std::move(settings)) {}

    /// The battle (if any) has been shown; a tap now leaves.
    bool IsReady() const { return ready_; }
    int Captured() const { return settings_.captured; }
    /// The texts shown: the caption and the next battle's line.
    std::string Caption() const;
    std::string NextBattle() const;
    /// The colour id each region's tile shows now, in map order (-1 for none).
    std::vector<int> ShownOwners() const;
    /// The exit screen's restart: every region is offered anew.
    void OnRestart();

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    Task<> Run();
    Task<> Leave();
    /// Offers the exit screen when every region is taken; from now on a tap may leave.
    void Ready();
    StateController* Attacker(const StateController& target) const;
    void SetCaption(const std::string& text);
    void ShowNextBattle();

    WorldMapFlowSettings settings_;
    bool ready_ = false;
    bool leaving_ = false;
    Task<> running_;
};

}  // namespace cf
