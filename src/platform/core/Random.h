#pragma once
// The game's one source of chance; seedable so headless runs and tests repeat exactly.
#include <cstdint>
#include <random>

namespace pelloria {

class Random {
public:
    // Seeds both streams: the game's draws and the figures' motion.
    static void Seed(std::uint64_t seed) {
        Engine().seed(seed);
        MotionEngine().seed(seed ^ 0x9e3779b97f4a7c15ull);
    }
    // Uniform integer in [min, max) (max exclusive); min when the range is empty.
    static int Range(int min, int max) {
        if (max <= min) return min;
        std::uniform_int_distribution<int> d(min, max - 1);
        return d(Engine());
    }
    // Uniform float in [min, max].
    static float Range(float min, float max) {
        std::uniform_real_distribution<float> d(min, max);
        return d(Engine());
    }
    static float Value() { return Range(0.0f, 1.0f); }

    // Uniform integer in [min, max) from a stream of its own, for how figures move (which idle,
    // which equip reaction). A figure idling for longer or shorter never shifts the game's draws
    // (the spin wheel's segment, a random look), so a seeded run repeats whatever the figures do.
    static int MotionRange(int min, int max) {
        if (max <= min) return min;
        std::uniform_int_distribution<int> d(min, max - 1);
        return d(MotionEngine());
    }

private:
    static std::mt19937_64& Engine() {
        static std::mt19937_64 engine{std::random_device{}()};
        return engine;
    }
    static std::mt19937_64& MotionEngine() {
        static std::mt19937_64 engine{std::random_device{}()};
        return engine;
    }
};

}  // namespace pelloria
