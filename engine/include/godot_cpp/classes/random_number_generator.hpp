#pragma once

#include <godot_cpp/classes/ref_counted.hpp>

namespace godot {

// PCG32 generator; a new one is seeded by the engine (the runtime's seed source).
class RandomNumberGenerator : public RefCounted {
    GDCLASS(RandomNumberGenerator, RefCounted)

public:
    RandomNumberGenerator();

    void set_seed(uint64_t p_seed);
    uint64_t get_seed();
    void set_state(uint64_t p_state);
    uint64_t get_state() const;

    uint32_t randi();
    double randf();
    double randf_range(double p_from, double p_to);
    double randfn(double p_mean = 0.0, double p_deviation = 1.0);
    int32_t randi_range(int32_t p_from, int32_t p_to);
    void randomize();

protected:
    static void _bind_methods();

private:
    uint64_t seed = 0;
    uint64_t state = 0;
    // Set with the seed.
    uint64_t increment = 0;

    uint32_t next();
    uint32_t bounded(uint32_t p_bound);
};

} // namespace godot
