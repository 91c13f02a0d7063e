#include "screens/SpecialShotOffer.h"

#include <utility>

#include "combat/SpecialShotLoadout.h"
#include "core/GameManager.h"
#include "platform/core/Ref.h"
#include "screens/SpecialItemCanvas.h"
#include "screens/UICanvasManager.h"

namespace cf {

void OfferSpecialShot(GameManager& game, UICanvasManager& screens, SpecialShotLoadout& loadout,
                      std::function<void(SpecialShotType)> onChosen) {
    auto* choice = screens.GetCanvasOfType<SpecialItemCanvas>();
    if (choice == nullptr) {
        return;
    }
    Ref<SpecialShotLoadout> loadoutRef(&loadout);
    choice->SetChoiceAction([loadoutRef, onChosen = std::move(onChosen)](SpecialShotType type) {
        if (SpecialShotLoadout* l = loadoutRef.Get()) {
            l->Choose(type);
        }
        onChosen(type);
    });
    Ref<UICanvasManager> manager(&screens);
    game.Keep(game.OnGameStateChanged().Subscribe([manager, loadoutRef](GameState state) {
        UICanvasManager* s = manager.Get();
        const SpecialShotLoadout* l = loadoutRef.Get();
        if (state == GameState::InGame && s != nullptr && l != nullptr &&
            l->Chosen() == SpecialShotType::None) {
            s->ActivateCanvas<SpecialItemCanvas>(false);
        }
    }));
}

void StartPlayAfterPreGame(GameManager& game, UICanvasManager& screens, bool specialShot) {
    if (specialShot && screens.ActivateCanvas<SpecialItemCanvas>(false) != nullptr) {
        return;
    }
    game.SetGameState(GameState::InGame);
}

}  // namespace cf
