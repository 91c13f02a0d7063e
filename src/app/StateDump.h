#pragma once

#include <optional>

#include <nlohmann/json.hpp>

namespace cf {

class GameSession;

/// The state snapshot of the headless runner: one JSON object; a field whose subsystem is not
/// in the running game is null.
nlohmann::json BuildStateDump(GameSession& session);

/// The game state as its number, or nothing when no level is running.
std::optional<int> CurrentGameState(GameSession& session);

}  // namespace cf
