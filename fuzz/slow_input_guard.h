// Ends the fuzzing run when one input takes too long: libFuzzer's own -timeout counts whole
// seconds, while an evaluation has to stay far below that.
#pragma once

#include <chrono>
#include <cstdio>
#include <cstdlib>

class SlowInputGuard {
  public:
    SlowInputGuard() : start_(std::chrono::steady_clock::now()) {}
    SlowInputGuard(const SlowInputGuard&) = delete;
    SlowInputGuard& operator=(const SlowInputGuard&) = delete;
    ~SlowInputGuard() {
        const auto elapsed = std::chrono::steady_clock::now() - start_;
        if (elapsed > LIMIT) {
            const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count();
            std::fprintf(stderr, "slow input: %lld ms (limit %lld ms)\n",
                         static_cast<long long>(ms), static_cast<long long>(LIMIT.count()));
            std::abort();
        }
    }

  private:
    static constexpr std::chrono::milliseconds LIMIT{100};
    std::chrono::steady_clock::time_point start_;
};
