/*
 * Puts a recording step in front of two standard library conversions and can make the recorded
 * calls again. While a list is set, each wrapped call appends its inputs to it and then goes on to
 * the library, whose result is returned unchanged. The one shared state is the pointer to that
 * list, which replaying leaves alone.
 */
#include "bench/engine/conversion_recorder.h"

#include <benchmark/benchmark.h>

namespace {

// Borrowed from the caller of startRecording, not owned; null means calls pass through unrecorded.
// Access is unsynchronized.
std::vector<Conversion>* g_recording = nullptr;

}  // namespace

// The linker sends every call of these two overloads here (--wrap), and __real_ to the library.
extern "C" {
// The suffix is the mangled signature (char*, char*, double, chars_format, int), so the parameters
// must stay in step with it.
std::to_chars_result __real__ZSt8to_charsPcS_dSt12chars_formati(char* first, char* last,
                                                                double value,
                                                                std::chars_format format,
                                                                int precision);
std::from_chars_result __real__ZSt10from_charsPKcS0_RdSt12chars_format(const char* first,
                                                                       const char* last,
                                                                       double& value,
                                                                       std::chars_format format);

std::to_chars_result __wrap__ZSt8to_charsPcS_dSt12chars_formati(char* first, char* last,
                                                                double value,
                                                                std::chars_format format,
                                                                int precision) {
    if (g_recording != nullptr) {
        g_recording->push_back({true, value, format, precision, {}});
    }
    return __real__ZSt8to_charsPcS_dSt12chars_formati(first, last, value, format, precision);
}

std::from_chars_result __wrap__ZSt10from_charsPKcS0_RdSt12chars_format(const char* first,
                                                                       const char* last,
                                                                       double& value,
                                                                       std::chars_format format) {
    if (g_recording != nullptr) {
        // Copies the whole range offered, not just the part parsed, since the caller may reuse its
        // buffer. The value stays 0.0 because it is an output.
        g_recording->push_back({false, 0.0, format, 0, std::string(first, last)});
    }
    return __real__ZSt10from_charsPKcS0_RdSt12chars_format(first, last, value, format);
}
}

void startRecording(std::vector<Conversion>& into) {
    // Does not clear the list, which must outlive the recording.
    g_recording = &into;
}

void stopRecording() {
    g_recording = nullptr;
}

ConversionCounts countConversions(const std::vector<Conversion>& recorded) {
    ConversionCounts counts;
    // The conditional yields a reference, so the increment lands in the chosen counter.
    for (const Conversion& c : recorded) ++(c.write ? counts.writes : counts.reads);
    return counts;
}

void replayConversions(const std::vector<Conversion>& recorded) {
    char buffer[1024];
    for (const Conversion& c : recorded) {
        if (c.write) {
            const auto written =
                std::to_chars(buffer, buffer + sizeof buffer, c.value, c.format, c.precision);
            benchmark::DoNotOptimize(written.ptr);
        } else {
            // from_chars leaves its output untouched on failure, so this keeps the value defined.
            double value = 0.0;
            std::from_chars(c.text.data(), c.text.data() + c.text.size(), value, c.format);
            benchmark::DoNotOptimize(value);
        }
    }
}
