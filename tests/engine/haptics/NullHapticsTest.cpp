/*
 * Sends requests through the engine's haptics interface and reads them back from the backend,
 * which keeps them in order with their arguments until cleared.
 */
#include <gtest/gtest.h>

#include "engine/app/Engine.h"
#include "engine/haptics/Haptics.h"
#include "engine/haptics/NullHaptics.h"

namespace rr {
namespace {

TEST(NullHaptics, RecordsEveryRequestInOrder) {
    Engine engine;
    // The pointer cast gives null for another backend, which the assertion catches before the
    // pointer is used.
    auto* haptics = dynamic_cast<NullHaptics*>(&engine.haptics());
    ASSERT_NE(haptics, nullptr);  // the engine starts with the recording backend

    engine.haptics().PlayPreset(HapticPreset::RigidImpact);
    engine.haptics().PlayConstant(1.0f, 0.5f, 0.3f);
    engine.haptics().Stop();

    const std::vector<HapticCall> expected = {
        HapticCall::Preset(HapticPreset::RigidImpact),
        HapticCall::Constant(1.0f, 0.5f, 0.3f),
        HapticCall::Stop(),
    };
    EXPECT_EQ(haptics->Calls(), expected);
    haptics->Clear();
    EXPECT_TRUE(haptics->Calls().empty());
}

}  // namespace
}  // namespace rr
