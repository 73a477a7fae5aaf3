/*
 * Declares a RandomSource over std::mt19937, which repeats the same default sequence until seed()
 * is called.
 */
#pragma once

#include "platform/platform.h"

#include <random>

namespace platform {

class MersenneRandom final : public RandomSource {
public:
    void seed(float seconds) override;
    float next() override;

private:
    std::mt19937 engine_;
};

} // namespace platform
