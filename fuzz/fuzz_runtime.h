#pragma once

#include <engine/runtime.hpp>

// The one runtime a fuzzer runs in, its project folder the readers' test project, so that references resolve.
engine::Runtime &fuzz_runtime();
