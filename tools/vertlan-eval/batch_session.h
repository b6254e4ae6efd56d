// The `--batch` mode of vertlan-eval: requests read from a stream, each run on the engine.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "tools/vertlan-eval/batch_protocol.h"

// Runs one request on the engine, with the error state cleared first, and gives its answer line.
std::string answerRequest(const batch::Request& request);

// The answer line to one input line, malformed or not.
std::string answerLine(std::string_view line);

// How a batch run ended: at the end of its input, or at the first read or write that failed.
struct BatchEnd {
    enum Reason { INPUT_ENDED, READ_FAILED, WRITE_FAILED };
    Reason reason = INPUT_ENDED;
    int error = 0;  // the errno of the failure
};

// Answers every line of `in` on `out` until the end of input, a read error or a write error;
// a line ends with LF or CR LF.
BatchEnd runBatch(std::FILE* in, std::FILE* out);
