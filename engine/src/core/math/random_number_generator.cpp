/*
 * Produces repeatable pseudo-random integers, floats, ranges and normally distributed values, and
 * hands out the seeds new generators start from. Every draw goes through next(), which advances
 * state, so results depend on the seed and on the order and number of earlier calls. Each
 * generator has its own state, but the source of seeds is shared by them all.
 */
#include <godot_cpp/classes/random_number_generator.hpp>

#include <godot_cpp/core/class_db.hpp>
#include <godot_cpp/core/math.hpp>
#include <godot_cpp/core/property_info.hpp>

#include "core/math/pcg32.h"
#include "core/math/random_seed.h"

#include <random>

namespace engine::math {

namespace {

// Empty means random seeding. When set, seed_state moves on with each seed handed out, so
// generators differ from one another yet repeat if created in the same order.
std::optional<uint64_t> fixed_seed;
uint64_t seed_state = 0;

uint64_t splitmix64(uint64_t &r_state) {
    // The caller's state advances by a fixed step, and only the copy in z is scrambled.
    uint64_t z = (r_state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

} // namespace

void set_seed_source(std::optional<uint64_t> p_seed) {
    fixed_seed = p_seed;
    // Setting the same seed again replays the sequence from its start. Generators that already
    // exist keep their state.
    seed_state = p_seed.value_or(0);
}

// A fixed seed keeps whole runs reproducible; without one, seed like the engine: randomly.
uint64_t next_random_seed() {
    if (fixed_seed.has_value()) {
        return splitmix64(seed_state);
    }
    std::random_device device;
    // Each call supplies 32 bits, so two fill the seed.
    return (uint64_t(device()) << 32) | uint64_t(device());
}

} // namespace engine::math

namespace godot {

namespace {
constexpr double UNIT_STEPS = double(1 << 24);

} // namespace

RandomNumberGenerator::RandomNumberGenerator() {
    set_seed(engine::math::next_random_seed());
}

void RandomNumberGenerator::set_seed(uint64_t p_seed) {
    seed = p_seed;
    state = 0;
    // The low bit is forced on because the generator reaches its full period only with an odd
    // increment.
    increment = (engine::math::PCG_DEFAULT_INCREMENT << 1u) | 1u;
    // The order is part of the sequence: stepping from 0 leaves state equal to increment, the seed
    // is added, and the second step mixes it in before the first real draw.
    next();
    state += p_seed;
    next();
}

uint64_t RandomNumberGenerator::get_seed() {
    return seed;
}

// Resumes a saved position without touching seed. set_seed() overwrites state, so when restoring
// both, set the seed first.
void RandomNumberGenerator::set_state(uint64_t p_state) {
    state = p_state;
}

uint64_t RandomNumberGenerator::get_state() const {
    return state;
}

uint32_t RandomNumberGenerator::next() {
    const uint64_t old_state = state;
    state = old_state * engine::math::PCG_MULTIPLIER + increment;
    const auto xorshifted = uint32_t(((old_state >> 18u) ^ old_state) >> 27u);
    // The top five bits choose a rotation from 0 to 31.
    const auto rotation = uint32_t(old_state >> 59u);
    // Masking with 31 turns the left shift into 0 when rotation is 0; a shift by 32 would be
    // undefined.
    return (xorshifted >> rotation) | (xorshifted << ((0u - rotation) & 31u));
}

// Rejection keeps every value in [0, p_bound) equally likely.
uint32_t RandomNumberGenerator::bounded(uint32_t p_bound) {
    // This is 2^32 modulo p_bound, which must not be zero. For 10 it is 6, so draws 0 to 5 are
    // retried and the remaining count divides evenly by 10.
    const uint32_t threshold = (0u - p_bound) % p_bound;
    for (;;) {
        const uint32_t value = next();
        if (value >= threshold) {
            return value % p_bound;
        }
    }
}

uint32_t RandomNumberGenerator::randi() {
    return next();
}

// 24 random bits, as many as a float's mantissa holds; dividing by the top step reaches both ends.
double RandomNumberGenerator::randf() {
    return double(next() >> 8u) / (UNIT_STEPS - 1.0);
}

double RandomNumberGenerator::randf_range(double p_from, double p_to) {
    // Both ends can be returned, and a p_from above p_to simply runs the range backwards.
    return p_from + randf() * (p_to - p_from);
}

// Box-Muller; the first draw lies in (0, 1] so its logarithm stays finite.
double RandomNumberGenerator::randfn(double p_mean, double p_deviation) {
    // The radius is drawn before the angle; each sample uses two steps of the generator.
    const double radius_draw = (double(next() >> 8u) + 1.0) / UNIT_STEPS;
    const double angle = Math_TAU * randf();
    return p_mean + p_deviation * Math::sqrt(-2.0 * Math::log(radius_draw)) * Math::cos(angle);
}

// Inclusive at both ends, in either argument order.
int32_t RandomNumberGenerator::randi_range(int32_t p_from, int32_t p_to) {
    const int32_t low = MIN(p_from, p_to);
    const int32_t high = MAX(p_from, p_to);
    // The subtraction is done in 64 bits because the full range does not fit in int32_t. For 1 to
    // 6 the span is 6.
    const uint32_t span = uint32_t(int64_t(high) - int64_t(low)) + 1u;
    // A span that wraps to 0 is the whole 32-bit range.
    const uint32_t offset = span == 0 ? next() : bounded(span);
    return int32_t(int64_t(low) + int64_t(offset));
}

void RandomNumberGenerator::randomize() {
    // Under a fixed seed source this takes the next repeatable seed, so runs still match.
    set_seed(engine::math::next_random_seed());
}

void RandomNumberGenerator::_bind_methods() {
    ClassDB::bind_method(D_METHOD("set_seed", "seed"), &RandomNumberGenerator::set_seed);
    ClassDB::bind_method(D_METHOD("get_seed"), &RandomNumberGenerator::get_seed);
    ClassDB::bind_method(D_METHOD("set_state", "state"), &RandomNumberGenerator::set_state);
    ClassDB::bind_method(D_METHOD("get_state"), &RandomNumberGenerator::get_state);
    ClassDB::bind_method(D_METHOD("randi"), &RandomNumberGenerator::randi);
    ClassDB::bind_method(D_METHOD("randf"), &RandomNumberGenerator::randf);
    ClassDB::bind_method(D_METHOD("randf_range", "from", "to"), &RandomNumberGenerator::randf_range);
    ClassDB::bind_method(D_METHOD("randfn", "mean", "deviation"), &RandomNumberGenerator::randfn, DEFVAL(0.0),
                         DEFVAL(1.0));
    ClassDB::bind_method(D_METHOD("randi_range", "from", "to"), &RandomNumberGenerator::randi_range);
    ClassDB::bind_method(D_METHOD("randomize"), &RandomNumberGenerator::randomize);

    // Properties refer to their accessors by name, so the methods are bound first.
    ADD_PROPERTY(PropertyInfo(Variant::INT, "seed"), "set_seed", "get_seed");
    ADD_PROPERTY(PropertyInfo(Variant::INT, "state"), "set_state", "get_state");
}

} // namespace godot
