#pragma once

#include <cstdint>
#include <vector>

#include "platform/render/TopSymbol.h"

namespace cf {

/// The symbols' pictures: one square layer of `side` × `side` coverage bytes per drawn symbol,
/// layer after layer in symbol order, rows running from the face's near edge (local z -0.5) to
/// its far edge. A layer is the whole top face; the shape keeps clear of the cube's rim.
std::vector<std::uint8_t> DrawSymbolAtlas(int side);

/// The coverage (0 to 1) of `symbol` at the point (x, z) of the top face, both -0.5..0.5,
/// antialiased over a pixel `pixel` wide.
float SymbolCoverage(TopSymbol symbol, float x, float z, float pixel);

}  // namespace cf
