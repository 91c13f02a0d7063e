#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <glm/vec2.hpp>

#include "platform/engine/Engine.h"

namespace cf {

/// How a session runs: where it keeps its data and what screen it has.
struct SessionConfig {
    std::string dataDir;
    bool headless = true;
    glm::ivec2 screen{540, 960};
    float dt = 1.0f / 60.0f;
    std::uint32_t seed = 0x5eedu;
    /// The level the boot starts, by scene name; none: the one the store's progress picks.
    std::optional<std::string> level;
};

/// One run of the game: the engine with the player's store and analytics log in the data
/// directory, the game's scenes registered, and the first scene loaded as at a player's start.
class GameSession {
public:
    explicit GameSession(SessionConfig config);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    /// Opens the store and the analytics log and loads the first scene; false (with `error`
    /// naming what failed) when the data directory cannot be used or the chosen level is
    /// not in the level list.
    bool Boot(std::string& error);
    /// The steps of `Boot` in order, for a caller that must not run them in one go (the web
    /// page, which keeps each task short): the store and the log, the content, the first scene.
    bool OpenData(std::string& error);
    bool LoadContent(std::string& error);
    void Start();
    /// Advances one frame of the configured frame time.
    void Frame();
    /// Advances one frame of the given length (the window's real frame time).
    void Frame(float dt);

    Engine& GetEngine() { return engine_; }
    /// Runs after every frame (the window draws what a script's frames show).
    void SetAfterFrame(std::function<void()> afterFrame) { afterFrame_ = std::move(afterFrame); }

private:
    /// Sets the progress counters so that the boot picks the chosen level.
    bool ChooseLevel(const std::string& name, std::string& error);

    SessionConfig config_;
    Engine engine_;
    std::function<void()> afterFrame_;
};

}  // namespace cf
