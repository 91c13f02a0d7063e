#include <gtest/gtest.h>

#include "content/wiring/LayerHooks.h"

namespace {

// The game wires its layers at boot; every suite does the same before its first test, so a
// level built by hand reaches the screens, pegs and HUD as a loaded one does.
class WiredLayers : public ::testing::Environment {
public:
    void SetUp() override { cf::WireLayerHooks(); }
};

const ::testing::Environment* const kWiredLayers =
    ::testing::AddGlobalTestEnvironment(new WiredLayers);

}  // namespace
