#pragma once

#include <vector>

#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"

namespace cf {

template <typename T>
std::vector<T*> Engine::FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    for (Scene* scene : scenes_->AllForSearch()) {
        for (GameObject* root : scene->Roots()) {
            root->GetComponentsInChildren(out, includeInactive);
        }
    }
    return out;
}

template <typename T>
T* Engine::FindObjectOfType(bool includeInactive) {
    for (Scene* scene : scenes_->AllForSearch()) {
        for (GameObject* root : scene->Roots()) {
            if (T* t = root->GetComponentInChildren<T>(includeInactive)) {
                return t;
            }
        }
    }
    return nullptr;
}

}  // namespace cf
