#include "arena/CubeGameplayManager.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <optional>
#include <string>
#include <utility>

#include "arena/ArenaTurret.h"
#include "arena/GameplayCube.h"
#include "arena/ObjectReferenceManager.h"
#include "arena/Rounding.h"
#include "core/GameManager.h"
#include "core/ProcessState.h"
#include "core/SettingsKeys.h"
#include "economy/ScriptableTurretUpgrade.h"
#include "feedback/AudioManager.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Bounds.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

namespace cf {

namespace {

// Captures spread at 10 units per second of scaled time, hop-only ripples at 20.
constexpr float kCaptureRippleSpeed = 10.0f;
constexpr float kJumpRippleSpeed = 20.0f;

// Not the opposite of IsEndGame: without a GameManager both are false, so the level cannot be won
// but the meter still fills.
bool IsInGame() {
    const GameManager* game = GameManager::Instance();
    return game != nullptr && game->CurrentGameState() == GameState::InGame;
}

bool IsEndGame() {
    const GameManager* game = GameManager::Instance();
    return game != nullptr && game->CurrentGameState() == GameState::EndGame;
}

}  // namespace

// grid_ reads the cell size from settings_, not from the moved parameter, so settings_ must stay
// declared before grid_.
CubeGameplayManager::CubeGameplayManager(ArenaSettings settings)
    : settings_(std::move(settings)), grid_(settings_.gridSizeXZ) {}

CubeGameplayManager::~CubeGameplayManager() = default;

void CubeGameplayManager::OnCreate() {
    if (!RegisterSingleton()) {
        return;
    }
    std::vector<GameplayCube*> cubes;
    GetGameObject().GetComponentsInChildren(cubes, true);
    for (GameplayCube* cube : cubes) {
        cube->FiledIn(*this);
    }
    // The cube list must be in place before any detail is made, because MakeCubeNumberDetail
    // counts over AllCubes().
    grid_.SetCubes(std::move(cubes));
    // Every cube follows the player's colour from its start.
    OnPlayerDetailChanged.Reserve(AllCubes().size());
    if (AllCubes().empty()) {
        const Scene* scene = GetGameObject().GetScene();
        LogError("Arena '" + GetGameObject().Name() + "' in scene '" +
                 (scene != nullptr ? scene->Name() : std::string("?")) +
                 "' has no cubes: there is nothing to capture in this level");
    }

    ObjectReferenceManager* references = ObjectReferenceManager::Instance();
    if (references == nullptr) {
        LogError("Arena '" + GetGameObject().Name() +
                 "' found no ObjectReferenceManager: no colour can be counted");
    }
    territory_.SetEmptyDetail(&MakeCubeNumberDetail(
        references != nullptr ? references->EmptyPlayerReference() : nullptr, false));
    Keep(Process().progression.onPlayerColorNumberChanged.Subscribe(
        [this](int color) { SetColor(color); }));
    SetColor(GameManager::PlayerColor());

    GenerateGrid();

    int upgradeOn = Engine::Current().Settings().GetInt(keys::kUpgradeOn, 0);
    if (upgradeOn < 0) {
        // No threshold belongs to a negative level: the meter could never be tested.
        LogError("Settings key \"" + std::string(keys::kUpgradeOn) + "\" holds " +
                 std::to_string(upgradeOn) + ", below 0: the upgrade level starts at 0");
        upgradeOn = 0;
    }
    // Also writes the level straight back to the settings, so a negative stored value is replaced
    // by 0.
    SetCurrentUpgradeOn(upgradeOn);
}

// Grid.

void CubeGameplayManager::GenerateGrid() {
    std::vector<glm::vec3> positions;
    positions.reserve(AllCubes().size());
    for (const GameplayCube* cube : AllCubes()) {
        positions.push_back(cube->GetTransform().Position());
    }
    std::vector<MeshRenderer*> renderers;
    const auto footprint = [&renderers](GameplayCube* cube) -> std::optional<float> {
        renderers.clear();
        cube->GetGameObject().GetComponentsInChildren(renderers, true);
        if (renderers.empty()) {
            return std::nullopt;
        }
        Bounds bounds = renderers.front()->WorldBounds();
        for (std::size_t i = 1; i < renderers.size(); ++i) {
            bounds.Encapsulate(renderers[i]->WorldBounds());
        }
        const glm::vec3 size = bounds.Size();
        return size.x + size.z;
    };
    for (const CubeGrid::Misfiled& m : grid_.Generate(positions, footprint)) {
        LogError("Tried to create a position for cube " + m.cube->GetGameObject().Name() +
                 " at position " + std::to_string(m.x) + ":" + std::to_string(m.y) + "!");
    }
    for (std::size_t i = 0; i < positions.size(); ++i) {
        if (const GameplayCube* cube = AllCubes()[i]; cube->GameplayPlayerReference()) {
            grid_.SetOwner(cube, positions[i], cube->GameplayPlayerReference().get());
        }
    }
}

void CubeGameplayManager::CubeOwnerChanged(const GameplayCube& cube) {
    grid_.SetOwner(&cube, cube.GetTransform().Position(), cube.GameplayPlayerReference().get());
}

std::vector<GameplayCube*> CubeGameplayManager::GetCubesOfDistance(glm::vec3 position,
                                                                   float maxDistance) const {
    std::vector<GameplayCube*> found;
    grid_.GetCubesOfDistance(position, maxDistance, found);
    return found;
}

void CubeGameplayManager::ActivateCubes() {
    for (GameplayCube* cube : AllCubes()) {
        cube->GetGameObject().SetActive(true);
    }
}

// Each removal is a full pass over the cube lists, so it is skipped while the arena itself is
// being destroyed and the grid goes with it.
void CubeGameplayManager::ForgetCube(GameplayCube& cube) {
    if (!GetGameObject().IsPendingDestroy()) {
        grid_.Forget(&cube);
    }
}

// One group of start cubes sharing a routine. It takes cubes until the routine resumes, another
// routine starts or the frame changes; Ref is used because a cube can be destroyed during the
// wait.
struct CubeGameplayManager::StartCaptures {
    std::vector<Ref<GameplayCube>> cubes;
    RoutineHandle routine;
    long frame = 0;
    bool began = false;
};

bool CubeGameplayManager::QueueStartCapture(GameplayCube& cube) {
    // The shared routine stops with this arena, so only a cube that goes with it may join.
    if (cube.GetTransform().Parent() != &GetGameObject()) {
        return false;
    }
    Engine& engine = Engine::Current();
    const long frame = engine.GetTime().FrameCount();
    // Joining keeps the pass order only while no other routine has started since the batch.
    const bool canJoin = openStartCaptures_ != nullptr && !openStartCaptures_->began &&
                         openStartCaptures_->frame == frame &&
                         engine.Routines().IsNewest(openStartCaptures_->routine);
    // If 400 cubes start back to back, the first opens a batch and 399 join it; another routine
    // started after the 100th makes the 101st open a second batch.
    if (!canJoin) {
        auto batch = std::make_shared<StartCaptures>();
        batch->frame = frame;
        batch->routine = StartRoutine(CaptureStartCubes(batch));
        if (!batch->routine) {
            openStartCaptures_ = nullptr;
            return false;
        }
        openStartCaptures_ = std::move(batch);
    }
    // The routine already exists but reads the list only after its wait, so cubes added now are
    // still served.
    openStartCaptures_->cubes.emplace_back(&cube);
    return true;
}

// Takes the batch by value: the shared pointer in the coroutine keeps the list alive after
// openStartCaptures_ has moved on to another batch.
Routine CubeGameplayManager::CaptureStartCubes(std::shared_ptr<StartCaptures> batch) {
    co_await WaitSeconds{0.0f};
    // Closes the batch before the loop, so a cube started by one of these captures cannot grow the
    // vector being walked.
    batch->began = true;
    // A newer batch may have taken this place during the wait and must stay open.
    if (openStartCaptures_ == batch) {
        openStartCaptures_ = nullptr;
    }
    for (const Ref<GameplayCube>& queued : batch->cubes) {
        if (GameplayCube* cube = queued.Get()) {
            cube->TakeQueuedStartCapture();
        }
    }
}

// Territory.

CubeNumberDetail& CubeGameplayManager::MakeCubeNumberDetail(PlayerReferencePtr reference,
                                                            bool doAddNumberDetail) {
    // A new detail starts with the cubes its colour already holds. The count comes first because
    // the reference is moved from in the next statement.
    const int count = Territory::CountHeld(reference, AllCubes());
    CubeNumberDetail& detail =
        territory_.MakeDetail(std::move(reference), doAddNumberDetail, count);
    ShowOnHud(detail);
    return detail;
}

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
    // Hidden only once a reference is found, so a failed lookup leaves the old bar up. If the new
    // colour is the current one, its bar is taken away and shown again.
    if (CubeNumberDetail* player = PlayerDetail()) {
        HideFromHud(*player);
    }
    // Choosing a colour that already counts in this level (the default one, confirmed on the
    // first run) keeps its detail: a second detail would split one colour's cubes over two
    // counts, and captures would land on the one the HUD no longer shows.
    if (CubeNumberDetail* existing = GetNumberDetail(reference)) {
        ShowOnHud(*existing);
        SetPlayerDetail(existing);
        return;
    }
    SetPlayerDetail(&MakeCubeNumberDetail(std::move(reference), true));
}

Subscription CubeGameplayManager::FollowPlayerDetail(
    std::function<void(CubeNumberDetail&)> handler) {
    Subscription subscription = OnPlayerDetailChanged.Subscribe(handler);
    if (CubeNumberDetail* player = PlayerDetail()) {
        handler(*player);
    }
    return subscription;
}

void CubeGameplayManager::SetPlayerDetail(CubeNumberDetail* detail) {
    territory_.SetPlayerDetail(detail);
    // The event carries a reference, so a null detail is stored without telling subscribers.
    if (detail != nullptr) {
        OnPlayerDetailChanged.Raise(*detail);
    }
}

void CubeGameplayManager::IncrementCubeNumber(const PlayerReferencePtr& reference, int number) {
    CubeNumberDetail* detail = territory_.Add(reference, number);
    if (detail == nullptr) {
        return;
    }
    if (!Territory::IsNeutral(reference)) {
        // The win comes before the meter: Win switches the state to EndGame, and
        // IncrementCurrentCubeValue then returns early, so the winning capture opens no offer over
        // the victory.
        if (Territory::ReachesVictory(*detail, AllCubes().size()) && IsInGame()) {
            Win();
        }
        IncrementCurrentCubeValue(number);
    } else if (detail->CurrentNumber() <= 0) {
        HideFromHud(*detail);
    }
}

// Callers must have checked IsInGame, which also shows that the GameManager exists. The state
// changes before the wave so that captures from it fail that same check and cannot win a second
// time.
void CubeGameplayManager::Win() {
    GameManager::Instance()->SetGameState(GameState::EndGame);
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlaySoundNow("Powerup");
    }
    // The human's own cubes hop and the others in the grid are captured, provided the arena's own
    // position lies inside the grid. A cube 20 units away follows after 2 seconds.
    ExplodeGround(GetTransform().Position(), 100000.0f, true, false, CaptureSource::Victory);
    for (ArenaTurret* turret : AllTurrets()) {
        turret->StopShooting();
    }
}

std::function<void(CubeNumberDetail&, bool)>& CubeGameplayManager::HudDisplay() {
    // One function shared by all arenas. While it is empty, showing and hiding still update the
    // territory.
    static std::function<void(CubeNumberDetail&, bool)> display;
    return display;
}

void CubeGameplayManager::ShowOnHud(CubeNumberDetail& detail) {
    territory_.Show(detail);
    if (HudDisplay()) {
        HudDisplay()(detail, true);
    }
}

void CubeGameplayManager::HideFromHud(CubeNumberDetail& detail) {
    territory_.Hide(detail);
    if (HudDisplay()) {
        HudDisplay()(detail, false);
    }
}

// Turrets.

void CubeGameplayManager::AddTurret(ArenaTurret& turret) {
    // Held as a Ref, so a destroyed turret drops out of AllTurrets() instead of leaving a dangling
    // pointer.
    allTurrets_.push_back(Ref<ArenaTurret>(&turret));
}

std::vector<ArenaTurret*> CubeGameplayManager::AllTurrets() const {
    return LiveObjects(allTurrets_);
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

// Upgrade meter.

void CubeGameplayManager::SetCurrentCubeOn(float value) {
    meter_.SetCubeOn(value);
    CubeOnChanged(value);
}

// Reached from SetCurrentCubeOn and through the Effects interface handed to the meter, so both
// kinds of change notify the same subscribers. Half-even rounding turns 2.5 into 2 and 3.5 into 4.
void CubeGameplayManager::CubeOnChanged(float value) {
    OnCubeNumberChanged.Raise(RoundHalfEven(value));
}

void CubeGameplayManager::SetCurrentUpgradeOn(int value) {
    meter_.SetUpgradeOn(value);
    UpgradeOnChanged(value);
}

void CubeGameplayManager::UpgradeOnChanged(int value) {
    Engine::Current().Settings().SetInt(keys::kUpgradeOn, value);
    OnCubeUpgradeOnChanged.Raise(value);
}

int CubeGameplayManager::IncomeLevel() {
    const ObjectReferenceManager* references = ObjectReferenceManager::Instance();
    if (references == nullptr || !references->IncomeUpgrade()) {
        return 0;
    }
    // Every capture asks; the store is read again only once something was written to it.
    SettingsStore& store = Engine::Current().Settings();
    const ScriptableTurretUpgrade* upgrade = references->IncomeUpgrade().get();
    return meter_.IncomeLevel(upgrade, store.Revision(),
                              [&] { return store.GetInt(upgrade->UpgradeString(), 0); });
}

void CubeGameplayManager::IncrementCurrentCubeValue(int value) {
    if (IsEndGame()) {
        return;
    }
    SetCurrentCubeOn(CurrentCubeOn() + UpgradeMeter::Gain(IncomeLevel(), value));
    // May call TryOffer, CubeOnChanged and UpgradeOnChanged on this object before it returns, so
    // the new meter value is written first.
    meter_.MakeEarnedOffers(*this);
}

bool CubeGameplayManager::ActivateUpgradeSet(int setNum) {
    return TryOffer(setNum) == UpgradeMeter::OfferResult::Offered;
}

UpgradeMeter::OfferResult CubeGameplayManager::TryOffer(int setNum) {
    const std::vector<UpgradeSet>& sets = settings_.allUpgradeSets;
    if (sets.empty()) {
        LogError("Arena '" + GetGameObject().Name() + "' has no upgrade sets: upgrade level " +
                 std::to_string(setNum) + " offers nothing");
        return UpgradeMeter::OfferResult::CannotOffer;
    }
    if (!presenter_) {
        LogError("Arena '" + GetGameObject().Name() + "' has no unlock screen: upgrade level " +
                 std::to_string(setNum) + " offers nothing");
        return UpgradeMeter::OfferResult::CannotOffer;
    }
    const UpgradeSet& set = sets[UpgradeMeter::SetIndex(setNum, sets.size())];
    if (GameManager* game = GameManager::Instance()) {
        // The pause must precede the presenter, which can run the callback before it returns: the
        // callback lifts the pause, and one added afterwards would stay in place.
        game->AddPause(this);
    }
    meter_.SetOfferOpen(true);
    // The screen may outlive the arena, so the callback holds a Ref and does nothing once the
    // arena is gone.
    const bool offered = presenter_(set, [self = Ref<CubeGameplayManager>(this)] {
        if (CubeGameplayManager* arena = self.Get()) {
            arena->OnUpgradeCompleted();
        }
    });
    // A false result means the callback has already run, so the offer is marked closed again; a
    // shown one stays open after this returns.
    meter_.SetOfferOpen(offered);
    return offered ? UpgradeMeter::OfferResult::Offered : UpgradeMeter::OfferResult::NothingOffered;
}

void CubeGameplayManager::OnUpgradeCompleted() {
    if (GameManager* game = GameManager::Instance()) {
        game->RemovePause(this);
    }
    // The screen finishes closing (and forgets this callback) after calling it; the next
    // threshold already passed is offered on the next frame.
    if (meter_.CompleteOffer()) {
        StartRoutine(MakeEarnedOffersNextFrame());
    }
}

Routine CubeGameplayManager::MakeEarnedOffersNextFrame() {
    co_await WaitNextFrame{};
    // The level can end during the one-frame wait, so the state is checked again.
    if (!IsEndGame()) {
        meter_.MakeEarnedOffers(*this);
    }
}

// Only the stored keys go: the running meter keeps its level, and its next level change writes
// kUpgradeOn again. An arena created while the key is absent starts at 0.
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

void CubeGameplayManager::SetUpgradeOfferPresenter(UpgradeOfferPresenter presenter) {
    presenter_ = std::move(presenter);
}

// Area effects.

float CubeGameplayManager::ExplodeGround(glm::vec3 position, float size, bool jumpExtras,
                                         bool snapToNearestCubeFirst, CaptureSource source) {
    glm::vec3 centre(position.x, CubeY(), position.z);
    int gx = 0;
    int gy = 0;
    if (snapToNearestCubeFirst && TryGetGridPosition(position, gx, gy)) {
        // A four-by-four block: two cells towards lower indices, one towards higher.
        const GameplayCube* nearest = nullptr;
        float nearestDistance = 0.0f;
        for (int x = gx - 2; x <= gx + 1; ++x) {
            for (int y = gy - 2; y <= gy + 1; ++y) {
                for (const GameplayCube* cube : CubesInCell(x, y)) {
                    const float d = glm::length(cube->GetTransform().Position() - centre);
                    // Only a strictly nearer cube replaces the current one, so among equal
                    // distances the first in scan order is kept.
                    if (nearest == nullptr || d < nearestDistance) {
                        nearest = cube;
                        nearestDistance = d;
                    }
                }
            }
        }
        if (nearest != nullptr) {
            centre = nearest->GetTransform().Position();
        }
    }

    const CubeNumberDetail* human = PlayerDetail();
    const PlayerReferencePtr humanReference =
        human != nullptr ? human->GameplayPlayerReference() : nullptr;
    float longest = 0.0f;
    for (GameplayCube* cube : GetCubesOfDistance(centre, size)) {
        const glm::vec3 p = cube->GetTransform().Position();
        const float dx = centre.x - p.x;
        const float dy = centre.y - CubeY();
        const float dz = centre.z - p.z;
        // Cubes 2 and 5 units away start at 0.2 and 0.5 seconds, and the call then returns 0.5.
        const float delay = std::sqrt(dx * dx + dy * dy + dz * dz) / kCaptureRippleSpeed;
        longest = std::max(longest, delay);
        if (jumpExtras && humanReference && cube->GameplayPlayerReference() == humanReference) {
            cube->DoJump(0.5f, delay);
        } else {
            cube->ColorizeThis(humanReference, delay, true, source);
        }
    }
    return longest;
}

float CubeGameplayManager::JumpActivate(glm::vec3 position, float size) {
    float longest = 0.0f;
    for (GameplayCube* cube : GetCubesOfDistance(position, size)) {
        const glm::vec3 p = cube->GetTransform().Position();
        // A cube 4 units away hops after 0.2 seconds, half the delay a capture ripple gives it.
        const float delay = std::hypot(position.x - p.x, position.z - p.z) / kJumpRippleSpeed;
        longest = std::max(longest, delay);
        cube->DoJump(1.0f, delay);
    }
    return longest;
}

}  // namespace cf
