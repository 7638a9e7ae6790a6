#include "fuzz_runtime.h"

engine::Runtime &fuzz_runtime() {
    static engine::Runtime *runtime = [] {
        engine::RuntimeOptions options;
        options.project_root = ROVANEL_FUZZ_PROJECT;
        options.seed = 1;
        auto *made = new engine::Runtime(options);
        made->set_echo(false);
        return made;
    }();
    // Each input starts with an empty log, so that it does not grow over a long run.
    runtime->clear_log();
    return *runtime;
}
