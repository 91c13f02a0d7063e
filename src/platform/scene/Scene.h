#pragma once

#include <string>
#include <vector>

namespace cf {

class GameObject;

/// A loaded scene: a name, its place in the scene list and its root objects.
class Scene {
public:
    Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}

    const std::string& Name() const { return name_; }
    /// Position in the scene list; -1 for the scene that outlives loads.
    int BuildIndex() const { return buildIndex_; }
    bool IsLoaded() const { return loaded_; }
    const std::vector<GameObject*>& Roots() const { return roots_; }

private:
    friend class Engine;
    friend class SceneManager;
    friend class Transform;
    friend class GameObject;
    std::string name_;
    int buildIndex_ = -1;
    bool loaded_ = true;
    bool unloading_ = false;
    std::vector<GameObject*> roots_;
};

}  // namespace cf
