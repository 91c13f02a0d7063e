#pragma once

#include <functional>
#include <string>
#include <vector>

namespace cf {

class Scene;

/// A scene load or unload under way. Progress moves over a few frames; a load whose
/// activation is held stops at 0.9. Completion handlers run on the main thread.
class SceneLoad {
public:
    float Progress() const { return progress_; }
    bool IsDone() const { return done_; }
    /// Whether the load may activate its scene once it has reached 0.9.
    bool allowSceneActivation = true;
    /// Adds a completion handler; one added after completion runs at once.
    void OnCompleted(std::function<void(SceneLoad&)> handler);

private:
    friend class SceneManager;
    std::string sceneName_;
    int buildIndex_ = -1;
    bool single_ = false;
    bool unload_ = false;
    float progress_ = 0.0f;
    bool done_ = false;
    std::vector<std::function<void(SceneLoad&)>> handlers_;
};

}  // namespace cf
