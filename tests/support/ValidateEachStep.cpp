#include <gtest/gtest.h>

#include "platform/engine/Engine.h"

namespace cf::test {
namespace {

/// The suites that exercise the engine's structures hardest check them after every frame.
class ValidateEachStep : public ::testing::Environment {
public:
    void SetUp() override { Engine::ValidateEveryStep(true); }
    void TearDown() override { Engine::ValidateEveryStep(false); }
};

[[maybe_unused]] ::testing::Environment* const g_environment =
    ::testing::AddGlobalTestEnvironment(new ValidateEachStep);

}  // namespace
}  // namespace cf::test
