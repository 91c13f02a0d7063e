#pragma once

namespace cf {

/// Phase of a level: choosing a colour, playing, or the result is in.
enum class GameState { Color = 0, InGame = 1, EndGame = 2 };

}  // namespace cf
