// Number-text conversions recorded from outside the code that makes them and replayed on their
// own: the benchmark takes those of the literal algorithm for the rounding floor that no
// evaluation by text rewriting can go below.
//
// The benchmark is linked with --wrap for the double overloads of std::to_chars (with a
// precision) and std::from_chars, so every call passes a recorder first. A recording is the
// sequence of calls, with the values written and the texts read; replaying it makes the same
// calls again and nothing else.
#pragma once

#include <charconv>
#include <cstddef>
#include <string>
#include <vector>

struct Conversion {
    bool write = false;  // to_chars of `value`, else from_chars of `text`
    double value = 0.0;
    std::chars_format format = std::chars_format::fixed;
    int precision = 6;
    std::string text;
};

struct ConversionCounts {
    std::size_t writes = 0;
    std::size_t reads = 0;
};

// Conversions made between start and stop are appended to the list; elsewhere none is kept.
void startRecording(std::vector<Conversion>& into);
void stopRecording();

ConversionCounts countConversions(const std::vector<Conversion>& recorded);

// Makes every recorded conversion again, in order.
void replayConversions(const std::vector<Conversion>& recorded);
