// The upgrade meter filled by captures, and the upgrade offers it earns.
#include <string>

#include "arena/CubeGameplayManager.h"
#include "arena/ObjectReferenceManager.h"
#include "arena/Rounding.h"
#include "core/GameManager.h"
#include "core/SettingsKeys.h"
#include "economy/ScriptableTurretUpgrade.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"

namespace cf {

// Cubes needed to leave each level: 100 for the first offer, 250 for the second, 350 for each
// later one. The keys must run from 0 without gaps, since IsMaxLevel compares the level with the
// map's size and the lookups use at(), which throws on a missing key.
const std::map<int, int>& CubeGameplayManager::UpgradeLevelCubeNumber() {
    static const std::map<int, int> thresholds = {{0, 100}, {1, 250}, {2, 350}, {3, 350},
                                                  {4, 350}, {5, 350}, {6, 350}, {7, 350},
                                                  {8, 350}, {9, 350}, {10, 350}};
    return thresholds;
}

// The meter keeps its fraction, which income bonuses produce; only the value sent to listeners is
// rounded.
void CubeGameplayManager::SetCurrentCubeOn(float value) {
    currentCubeOn_ = value;
    OnCubeNumberChanged.Raise(RoundHalfEven(value));
}

void CubeGameplayManager::SetCurrentUpgradeOn(int value) {
    currentUpgradeOn_ = value;
    Engine::Current().Settings().SetInt(keys::kUpgradeOn, value);
    OnCubeUpgradeOnChanged.Raise(value);
}

bool CubeGameplayManager::IsMaxLevel() const {
    return currentUpgradeOn_ >= static_cast<int>(UpgradeLevelCubeNumber().size());
}

// The maximum is tested first because level 11 has no entry for at() to find. The result can pass
// 1 while an offer is open: 130 cubes at level 0 give 1.3.
float CubeGameplayManager::LevelProgress() const {
    if (IsMaxLevel()) {
        return 1.0f;
    }
    return currentCubeOn_ / static_cast<float>(UpgradeLevelCubeNumber().at(currentUpgradeOn_));
}

int CubeGameplayManager::IncomeLevel() {
    const ObjectReferenceManager* references = ObjectReferenceManager::Instance();
    if (references == nullptr || !references->IncomeUpgrade()) {
        return 0;
    }
    // Every capture asks; the store is read again only once something was written to it.
    SettingsStore& store = Engine::Current().Settings();
    const ScriptableTurretUpgrade* upgrade = references->IncomeUpgrade().get();
    // The cached level is kept only while both the upgrade and the store's revision are the same
    // as at the last read.
    if (upgrade != incomeUpgrade_ || store.Revision() != incomeRevision_) {
        incomeLevel_ = store.GetInt(upgrade->UpgradeString(), 0);
        incomeUpgrade_ = upgrade;
        incomeRevision_ = store.Revision();
    }
    return incomeLevel_;
}

// Each income level adds a fifth: at level 2 one cube is worth 2 / 5 + 1 = 1.4. A negative value
// takes away at the same rate, so a cube passing between two counted colours leaves the meter as
// it was.
void CubeGameplayManager::IncrementCurrentCubeValue(int value) {
    const GameManager* game = GameManager::Instance();
    if (game != nullptr && game->CurrentGameState() == GameState::EndGame) {
        return;
    }
    SetCurrentCubeOn(currentCubeOn_ +
                     (static_cast<float>(IncomeLevel()) / 5.0f + 1.0f) * static_cast<float>(value));
    MakeEarnedOffers();
}

void CubeGameplayManager::MakeEarnedOffers() {
    // One offer is open at a time: a threshold passed meanwhile waits for its completion.
    if (offerOpen_ || makingOffers_) {
        return;
    }
    // Raising events or presenting an offer can lead back into this method; the flag makes such a
    // nested call return and leaves the work to this loop.
    makingOffers_ = true;
    // The surplus carries over: 380 at level 0 pays 100 and leaves 280 at level 1. If the offer
    // opens, the loop stops there, although 280 already covers the next 250.
    while (!offerOpen_ && !IsMaxLevel() &&
           currentCubeOn_ >= static_cast<float>(UpgradeLevelCubeNumber().at(currentUpgradeOn_))) {
        SetCurrentCubeOn(currentCubeOn_ -
                         static_cast<float>(UpgradeLevelCubeNumber().at(currentUpgradeOn_)));
        // When a set has nothing to offer, the following sets are tried without further payment,
        // each raising the level by one. CannotOffer ends the search as well, since a missing
        // presenter or set list would fail the same way again.
        for (int attempt = 0; attempt < kMaxOfferAttempts; ++attempt) {
            const OfferResult result = TryOffer(currentUpgradeOn_);
            SetCurrentUpgradeOn(currentUpgradeOn_ + 1);
            if (result != OfferResult::NothingOffered) {
                break;
            }
        }
    }
    makingOffers_ = false;
}

bool CubeGameplayManager::ActivateUpgradeSet(int setNum) {
    return TryOffer(setNum) == OfferResult::Offered;
}

CubeGameplayManager::OfferResult CubeGameplayManager::TryOffer(int setNum) {
    const std::vector<UpgradeSet>& sets = settings_.allUpgradeSets;
    if (sets.empty()) {
        LogError("Arena '" + GetGameObject().Name() + "' has no upgrade sets: upgrade level " +
                 std::to_string(setNum) + " offers nothing");
        return OfferResult::CannotOffer;
    }
    if (!presenter_) {
        LogError("Arena '" + GetGameObject().Name() + "' has no unlock screen: upgrade level " +
                 std::to_string(setNum) + " offers nothing");
        return OfferResult::CannotOffer;
    }
    const int count = static_cast<int>(sets.size());
    // Levels beyond the last set start over, and negative numbers wrap too: with 3 sets, 4 gives
    // set 1 and -1 gives set 2.
    const UpgradeSet& set = sets[static_cast<std::size_t>(((setNum % count) + count) % count)];
    if (GameManager* game = GameManager::Instance()) {
        game->AddPause(this);
    }
    offerOpen_ = true;
    // The callback holds a Ref instead of `this`, so completing an offer after the arena is gone
    // does nothing.
    const bool offered = presenter_(set, [self = Ref<CubeGameplayManager>(this)] {
        if (CubeGameplayManager* arena = self.Get()) {
            arena->OnUpgradeCompleted();
        }
    });
    offerOpen_ = offered;
    return offered ? OfferResult::Offered : OfferResult::NothingOffered;
}

// The pause is lifted even when no offer is marked open; the rest runs only for an open one, so a
// repeated completion cannot schedule another offer.
void CubeGameplayManager::OnUpgradeCompleted() {
    if (GameManager* game = GameManager::Instance()) {
        game->RemovePause(this);
    }
    if (!offerOpen_) {
        return;
    }
    offerOpen_ = false;
    if (makingOffers_) {
        return;  // completed while being offered: the running loop goes on by itself
    }
    // The screen finishes closing (and forgets this callback) after calling it; the next
    // threshold already passed is offered on the next frame.
    if (!IsMaxLevel() &&
        currentCubeOn_ >= static_cast<float>(UpgradeLevelCubeNumber().at(currentUpgradeOn_))) {
        StartRoutine(MakeEarnedOffersNextFrame());
    }
}

Routine CubeGameplayManager::MakeEarnedOffersNextFrame() {
    co_await WaitNextFrame{};
    // The game may have ended during the wait, so the state is read again. MakeEarnedOffers tests
    // the threshold afresh.
    const GameManager* game = GameManager::Instance();
    if (game == nullptr || game->CurrentGameState() != GameState::EndGame) {
        MakeEarnedOffers();
    }
}

// Only the store is cleared; the level and meter in memory keep their values. Empty upgrade slots
// in a set are skipped.
void CubeGameplayManager::ClearAllSavedUpgrades() {
    SettingsStore& store = Engine::Current().Settings();
    for (const UpgradeSet& set : settings_.allUpgradeSets) {
        for (const auto* upgrade : {set.Upgrade1.get(), set.Upgrade2.get(), set.Upgrade3.get()}) {
            if (upgrade != nullptr) {
                store.DeleteKey(upgrade->UpgradeString());
            }
        }
    }
    store.DeleteKey(keys::kUpgradeOn);
}

// Until a presenter is set, TryOffer logs an error and reports CannotOffer.
void CubeGameplayManager::SetUpgradeOfferPresenter(UpgradeOfferPresenter presenter) {
    presenter_ = std::move(presenter);
}

}  // namespace cf
