// Territory counts of the arena and the victory they lead to.
#include <algorithm>
#include <string>

#include "arena/ArenaTurret.h"
#include "arena/CubeGameplayManager.h"
#include "arena/GameplayCube.h"
#include "arena/ObjectReferenceManager.h"
#include "core/GameManager.h"
#include "feedback/AudioManager.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"

namespace cf {

namespace {

// A null reference and an empty one both mean neutral, so callers need not tell the two apart.
bool IsNeutral(const PlayerReferencePtr& reference) {
    return !reference || reference->IsEmpty();
}

bool IsInGame() {
    const GameManager* game = GameManager::Instance();
    return game != nullptr && game->CurrentGameState() == GameState::InGame;
}

}  // namespace

// The detail lives behind a unique_ptr in ownedDetails_, so the returned reference and the raw
// pointers in the other lists stay valid when that vector grows. Its count starts from the cubes
// already held, not from zero, because a colour may be added in the middle of a level.
CubeNumberDetail& CubeGameplayManager::MakeCubeNumberDetail(PlayerReferencePtr reference,
                                                            bool doAddNumberDetail) {
    ownedDetails_.push_back(std::make_unique<CubeNumberDetail>(reference));
    CubeNumberDetail& detail = *ownedDetails_.back();
    if (doAddNumberDetail) {
        allNumberDetails_.push_back(&detail);
    }
    int count = 0;
    for (const GameplayCube* cube : AllCubes()) {
        const PlayerReferencePtr& owner = cube->GameplayPlayerReference();
        if (IsNeutral(reference) ? !owner : (owner && owner->Id() == reference->Id())) {
            ++count;
        }
    }
    // The count is filled in before the HUD hears of the detail, so its first display is already
    // right.
    detail.SetCurrentNumber(count);
    ShowOnHud(detail);
    return detail;
}

// An unregistered colour falls back to colour 0. When that is missing too, or there is no
// ObjectReferenceManager, the method returns before touching the HUD or the current detail.
void CubeGameplayManager::SetColor(int color) {
    const ObjectReferenceManager* references = ObjectReferenceManager::Instance();
    if (references == nullptr) {
        LogError("Arena '" + GetGameObject().Name() + "' cannot take colour " +
                 std::to_string(color) + ": no ObjectReferenceManager in the scene");
        return;
    }
    PlayerReferencePtr reference = references->FindPlayerReference(color);
    if (!reference) {
        LogError("No colour is registered under \"PlayerColor\" " + std::to_string(color) +
                 ": using colour 0");
        reference = references->FindPlayerReference(0);
        if (!reference) {
            LogError("No colour is registered under 0 either: the player keeps their colour");
            return;
        }
    }
    if (playerDetail_ != nullptr) {
        HideFromHud(*playerDetail_);
    }
    // Choosing a colour that already counts in this level (the default one, confirmed on the
    // first run) keeps its detail: a second detail would split one colour's cubes over two
    // counts, and captures would land on the one the HUD no longer shows.
    if (CubeNumberDetail* existing = GetNumberDetail(reference)) {
        ShowOnHud(*existing);
        SetPlayerDetail(existing);
        return;
    }
    // The new detail is counted before SetPlayerDetail raises the change, because cubes that react
    // to it move their counts at once.
    SetPlayerDetail(&MakeCubeNumberDetail(std::move(reference), true));
}

// Details are matched by the reference object itself, not by its Id. The result is null for a
// colour that has no listed detail, and callers must check for it.
CubeNumberDetail* CubeGameplayManager::GetNumberDetail(const PlayerReferencePtr& reference) {
    if (IsNeutral(reference)) {
        return emptyDetail_;
    }
    for (CubeNumberDetail* detail : allNumberDetails_) {
        if (detail->GameplayPlayerReference() == reference) {
            return detail;
        }
    }
    return nullptr;
}

// A handler that subscribes late is called at once with the current detail; without one, its first
// call comes when a detail is set. The handler is not moved into Subscribe because it is still
// needed for that immediate call.
Subscription CubeGameplayManager::FollowPlayerDetail(
    std::function<void(CubeNumberDetail&)> handler) {
    Subscription subscription = OnPlayerDetailChanged.Subscribe(handler);
    if (playerDetail_ != nullptr) {
        handler(*playerDetail_);
    }
    return subscription;
}

void CubeGameplayManager::SetPlayerDetail(CubeNumberDetail* detail) {
    playerDetail_ = detail;
    if (detail != nullptr) {
        OnPlayerDetailChanged.Raise(*detail);
    }
}

// `number` is signed: a capture passes -1 for the previous owner and then 1 for the new one. A
// colour without a detail is ignored, which also leaves the meter alone.
void CubeGameplayManager::IncrementCubeNumber(const PlayerReferencePtr& reference, int number) {
    CubeNumberDetail* detail = GetNumberDetail(reference);
    if (detail == nullptr) {
        return;
    }
    detail->SetCurrentNumber(detail->CurrentNumber() + number);
    if (!IsNeutral(reference)) {
        const float threshold = static_cast<float>(AllCubes().size()) * kVictoryShare;
        // Reaching the threshold exactly is enough. The InGame test keeps later captures, such as
        // those of the victory explosion, from winning a second time.
        if (threshold <= static_cast<float>(detail->CurrentNumber()) && IsInGame()) {
            Win();
        }
        // This comes after the victory test, so once the state is EndGame the winning capture no
        // longer fills the meter or opens an offer.
        IncrementCurrentCubeValue(number);
    } else if (detail->CurrentNumber() <= 0) {
        HideFromHud(*detail);
    }
}

// The caller must have checked that a GameManager exists, as IsInGame does. The state changes
// before the explosion so that captures it causes are counted outside the running game.
void CubeGameplayManager::Win() {
    GameManager::Instance()->SetGameState(GameState::EndGame);
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlaySoundNow("Powerup");
    }
    ExplodeGround(GetTransform().Position(), 100000.0f, true, false, CaptureSource::Victory);
    for (ArenaTurret* turret : AllTurrets()) {
        turret->StopShooting();
    }
}

void CubeGameplayManager::AddTurret(ArenaTurret& turret) {
    allTurrets_.push_back(Ref<ArenaTurret>(&turret));
}

// Turrets are held through Ref, so those whose Ref no longer yields an object are skipped and
// callers get no null entries.
std::vector<ArenaTurret*> CubeGameplayManager::AllTurrets() const {
    std::vector<ArenaTurret*> out;
    for (const Ref<ArenaTurret>& turret : allTurrets_) {
        if (ArenaTurret* t = turret.Get()) {
            out.push_back(t);
        }
    }
    return out;
}

std::vector<ArenaTurret*> CubeGameplayManager::GetAllTurretsOfIndex(int index) const {
    std::vector<ArenaTurret*> out;
    for (ArenaTurret* turret : AllTurrets()) {
        const PlayerReferencePtr& reference = turret->GameplayPlayerReference();
        if (reference != nullptr && reference->Id() == index) {
            out.push_back(turret);
        }
    }
    return out;
}

// One function is shared by all arenas and handed out by reference so that it can be assigned. It
// starts empty, hence the test before each call.
std::function<void(CubeNumberDetail&, bool)>& CubeGameplayManager::HudDisplay() {
    static std::function<void(CubeNumberDetail&, bool)> display;
    return display;
}

// A detail is listed once at most, but the display is called even when it was already listed, so
// showing it again refreshes it.
void CubeGameplayManager::ShowOnHud(CubeNumberDetail& detail) {
    if (std::find(shownDetails_.begin(), shownDetails_.end(), &detail) == shownDetails_.end()) {
        shownDetails_.push_back(&detail);
    }
    if (HudDisplay()) {
        HudDisplay()(detail, true);
    }
}

void CubeGameplayManager::HideFromHud(CubeNumberDetail& detail) {
    std::erase(shownDetails_, &detail);
    if (HudDisplay()) {
        HudDisplay()(detail, false);
    }
}

}  // namespace cf
