/*
 * Derived fixtures call this SetUp before their own setup and this TearDown after their own
 * cleanup, so the runtime and its folder exist for as long as they need them.
 */
#pragma once
// HeadlessWorld: a gtest fixture with a fresh headless Runtime (1/60 s frames) and its own temporary
// data folder, removed after the test.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "engine/core/runtime.h"

class HeadlessWorld : public ::testing::Test {
protected:
    void SetUp() override {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/vantage-test-XXXXXX";
        // mkdtemp replaces the X's in place, so it needs the string's own writable buffer.
        char* made = ::mkdtemp(pattern.data());
        ASSERT_NE(made, nullptr) << "cannot make a temporary data folder";
        dataDir = made;
        engine::RuntimeOptions options;
        options.headless = true;
        options.frameTime = 1.0f / 60.0f;
        options.dataDir = dataDir;
        runtime = std::make_unique<engine::Runtime>(options);
    }

    void TearDown() override {
        // The runtime goes before its folder is deleted. An empty dataDir means no folder was
        // made, so nothing is removed.
        runtime.reset();
        if (!dataDir.empty()) {
            std::error_code ec;
            std::filesystem::remove_all(dataDir, ec);
        }
    }

    void Step(int frames = 1) { runtime->StepFrames(frames); }
    void StepSeconds(float seconds) { runtime->StepSeconds(seconds); }

    std::unique_ptr<engine::Runtime> runtime;
    std::string dataDir;
};
