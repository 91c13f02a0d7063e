#pragma once

namespace cf {

class Engine;
class GameManager;
struct LevelData;

/// Each new kind of piece is explained once, as play first starts with it on the field: a
/// one-line tip per kind not seen before (`TipSeen_KIND`), all marked seen at once.
void WirePieceTips(Engine& engine, const LevelData& level, GameManager& game);

}  // namespace cf
