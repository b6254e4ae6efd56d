// Catches inputs that take too long: libFuzzer's own -timeout counts whole seconds, while an
// evaluation has to stay far below that (100 ms unless the guard is given its own limit). By
// default a slow input ends the run; with VERTLAN_FUZZ_KEEP_SLOW set to a folder it is written
// there and the run goes on, so that one run can collect every slow input it meets (scripts/fuzz.sh
// --keep-slow). A guard that only notes slowness never ends the run: it writes the input to
// VERTLAN_FUZZ_NOTED, when set. The time is the thread's processor time, not the wall clock's: what
// an evaluation costs, whatever else the machine runs meanwhile, so that a busy machine does not
// fail a run.
#pragma once

#include <time.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>

class SlowInputGuard {
  public:
    enum Slowness { FAILS, IS_NOTED };

    static constexpr long long DEFAULT_LIMIT_MS = 100;

    SlowInputGuard(const std::uint8_t* data, std::size_t size, Slowness slowness = FAILS,
                   long long limitMs = DEFAULT_LIMIT_MS)
        : data_(data),
          size_(size),
          slowness_(slowness),
          limitMs_(limitMs),
          start_(threadMilliseconds()) {}
    SlowInputGuard(const SlowInputGuard&) = delete;
    SlowInputGuard& operator=(const SlowInputGuard&) = delete;
    ~SlowInputGuard() {
        const double elapsed = threadMilliseconds() - start_;
        if (elapsed <= static_cast<double>(limitMs_)) return;
        const auto ms = static_cast<long long>(elapsed);
        const char* keep =
            std::getenv(slowness_ == FAILS ? "VERTLAN_FUZZ_KEEP_SLOW" : "VERTLAN_FUZZ_NOTED");
        if (slowness_ == FAILS && (keep == nullptr || *keep == '\0')) {
            std::fprintf(stderr, "slow input: %lld ms (limit %lld ms)\n", ms, limitMs_);
            std::abort();
        }
        if (keep == nullptr || *keep == '\0') {
            std::fprintf(stderr, "slow input: %lld ms, noted\n", ms);
            return;
        }
        const std::string_view bytes(reinterpret_cast<const char*>(data_), size_);
        const std::string path =
            std::string(keep) + "/slow-" + std::to_string(std::hash<std::string_view>{}(bytes));
        if (std::FILE* out = std::fopen(path.c_str(), "wb")) {
            std::fwrite(data_, 1, size_, out);
            std::fclose(out);
        }
        std::fprintf(stderr, "slow input: %lld ms (limit %lld ms), kept as %s\n", ms, limitMs_,
                     path.c_str());
    }

  private:
    static double threadMilliseconds() {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
    }
    const std::uint8_t* data_;
    std::size_t size_;
    Slowness slowness_;
    long long limitMs_;
    double start_;
};
