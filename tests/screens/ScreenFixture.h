#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "combat/TurretPeg.h"
#include "combat/TurretPegManager.h"
#include "content/templates/FlowScreenTemplates.h"
#include "content/templates/ScreenTemplates.h"
#include "economy/UpgradeLibrary.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/UiSelectable.h"
#include "platform/ui/UiSystem.h"
#include "screens/InGameCanvas.h"
#include "screens/SpecialItemCanvas.h"
#include "screens/SuccessGameCanvas.h"
#include "screens/UICanvasManager.h"
#include "screens/UnlockCanvas.h"
#include "support/TestLevel.h"

namespace cf::test {

/// A level with the screen manager and the HUD, unlock, special turret and success screens built
/// from their templates; the arena is built only by the tests that need it.
struct ScreenLevel : TestLevel {
    // Order matters inside the build: the manager is given its list once all four screens exist,
    // and the peg is created before the peg manager, whose settings hold a pointer to it.
    ScreenLevel() {
        engine.BeginBuild();
        GameObject& root = engine.CreateObject("Screens");
        manager = &root.AddComponent<UICanvasManager>();
        hud = engine.Instantiate(MakeInGameCanvasTemplate(), &root).GetComponent<InGameCanvas>();
        unlock = engine.Instantiate(MakeUnlockCanvasTemplate(), &root).GetComponent<UnlockCanvas>();
        special = engine.Instantiate(MakeSpecialItemCanvasTemplate(), &root)
                      .GetComponent<SpecialItemCanvas>();
        success = engine.Instantiate(MakeSuccessGameCanvasTemplate(), &root)
                      .GetComponent<SuccessGameCanvas>();
        manager->SetCanvases({hud, unlock, special, success});
        GameObject& pegs = engine.CreateObject("Pegs");
        TurretPeg& peg = engine.CreateObject("Peg0", &pegs)
                             .AddComponent<TurretPeg>(TurretPegSettings{.SaveTag = "Peg_0"});
        pegManager = &pegs.AddComponent<TurretPegManager>(TurretPegManagerSettings{{&peg}});
        engine.EndBuild();
    }

    // The key serves as both upgrade string and title, and tests store a level in the settings
    // under the same key. A turret upgrade also gets a turret template, which adds nothing to its
    // object.
    std::shared_ptr<ScriptableTurretUpgrade> AddUpgrade(const std::string& key, bool turret,
                                                        int maxLevel = 5) {
        UpgradeButtonLook look;
        look.upgradeString = key;
        look.title = key;
        TurretUpgradeData data;
        data.UpgradeString = key;
        data.UITemplate = MakeUpgradeButtonTemplate(look);
        data.IsTurret = turret;
        if (turret) {
            data.TurretTemplate = Template("Turret", [](GameObject&) {});
        }
        data.MaxLevel = maxLevel;
        return Upgrades().Add(std::move(data));
    }

    // Names run from the bottom of the stack to the top, so a screen opened over the HUD comes
    // second.
    std::vector<std::string> StackNames() const {
        std::vector<std::string> names;
        for (const UICanvasElement* canvas : manager->CurrentCanvasStack()) {
            names.emplace_back(CanvasTypeName(canvas->Type()));
        }
        return names;
    }

    /// A press by object name, as the headless script does it; false when nothing is there.
    bool Press(const std::string& name) {
        UiSelectable* target = Ui().FindActivePressable(name);
        if (target == nullptr) {
            return false;
        }
        // The result tells only that a target was found. A locked button still counts as pressed
        // and returns true, so tests check the effect separately.
        target->Press();
        return true;
    }

    // These pointers are borrowed from objects in the engine's scene and are not deleted here.
    UICanvasManager* manager = nullptr;
    InGameCanvas* hud = nullptr;
    UnlockCanvas* unlock = nullptr;
    SpecialItemCanvas* special = nullptr;
    SuccessGameCanvas* success = nullptr;
    /// One peg, free until a turret is queued for it.
    TurretPegManager* pegManager = nullptr;
};

}  // namespace cf::test
