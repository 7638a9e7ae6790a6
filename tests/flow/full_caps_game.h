#pragma once

// The full-caps arena started in a runtime of its own, seeded so that its runs repeat, for the tests that
// watch its frames.

#include "flow/full_caps_arena.h"

#include <gtest/gtest.h>

class FullCapsGame : public ::testing::Test {
protected:
    engine::Runtime runtime{seeded()};
    flow::arena::FullCapsArena arena{runtime};

    void SetUp() override {
        runtime.set_echo(false);
        ASSERT_TRUE(runtime.load_extension(&rovanel_library_init));
        arena.start();
    }

private:
    static engine::RuntimeOptions seeded() {
        engine::RuntimeOptions options;
        options.seed = 1;
        return options;
    }
};
