// batch_line_generator: writes the seeded request lines of `vertlan-eval --batch` to stdout, for
// the byte-identical answers check and for comparing two builds or two platforms by hand:
//   batch_line_generator [--seed N] [--lines N] | vertlan-eval --batch | sha256sum
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tests/tools/batch_lines.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

int main(int argc, char** argv) {
    unsigned long long seed = 1;
    unsigned long long lines = 100000;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--seed") == 0) {
            seed = std::strtoull(argv[i + 1], nullptr, 10);
        } else if (std::strcmp(argv[i], "--lines") == 0) {
            lines = std::strtoull(argv[i + 1], nullptr, 10);
        } else {
            std::fputs("usage: batch_line_generator [--seed N] [--lines N]\n", stderr);
            return 2;
        }
    }
    if (argc % 2 == 0) {
        std::fputs("usage: batch_line_generator [--seed N] [--lines N]\n", stderr);
        return 2;
    }
#ifdef _WIN32
    _setmode(_fileno(stdout), _O_BINARY);  // "\n" ends a line, on every platform
#endif
    for (unsigned long long k = 0; k < lines; ++k) {
        const std::string text = batch_lines::line(seed, k);
        std::fwrite(text.data(), 1, text.size(), stdout);
        std::fputc('\n', stdout);
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
}
