#pragma once
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/Engine.h"
#include "engine/log/Log.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace rr::test {

/// A fresh engine whose persistent data folder is a per-test temporary folder, with the log
/// captured and kept off the terminal.
class SessionTest : public ::testing::Test {
protected:
    SessionTest() {
        Log::SetEcho(false);
        engine.application().SetPersistentDataPath(dir.Path().string());
    }
    ~SessionTest() override { Log::SetEcho(true); }

    /// Adds a component on a new object of the test scene, with its authored fields set by
    /// `author` before its OnCreate runs.
    template <typename T, typename Author>
    T& Spawn(const std::string& name, Author author) {
        T* component = nullptr;
        engine.world().Build([&] {
            component = &scene.CreateObject(name).template AddComponent<T>();
            author(*component);
        });
        return *component;
    }
    template <typename T>
    T& Spawn(const std::string& name) {
        return Spawn<T>(name, [](T&) {});
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            engine.Tick(0.02f);
    }

    // The folder outlives the engine: components save into it while they are torn down.
    TempDir dir;
    LogCapture log;
    Engine engine;
    HeadlessPlatform platform{engine};
    Scene& scene = engine.world().CreateScene("Test");
};

}  // namespace rr::test
