// A fuzz target's entry run on kept inputs, without libFuzzer: every file named, and every file
// in each folder named, in name order, each cut to -max_len=N bytes as libFuzzer cuts it. The
// ordinary test build runs each target so on its seeds and on every input a fuzzer ever found
// (fuzz/corpus/, fuzz/found/), so that a crash, a sanitizer report or a broken property found
// once stays found. Slowness is the fuzz runs' to judge (scripts/fuzz.sh): here a slow input is
// only listed, as tests assert no times.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

int main(int argc, char** argv) {
    std::size_t maxLength = SIZE_MAX;
    // -shard=K/N replays every N-th input from the K-th on, so that a slow target's inputs can
    // be replayed by N tests side by side.
    std::size_t shard = 0, shards = 1;
    std::vector<std::filesystem::path> inputs;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument.starts_with("-max_len=")) {
            maxLength = std::strtoull(argument.c_str() + 9, nullptr, 10);
        } else if (argument.starts_with("-shard=")) {
            char* slash = nullptr;
            shard = std::strtoull(argument.c_str() + 7, &slash, 10);
            if (*slash == '/')
                shards = std::max<std::size_t>(1, std::strtoull(slash + 1, nullptr, 10));
        } else if (std::filesystem::is_directory(argument)) {
            for (const auto& entry : std::filesystem::directory_iterator(argument)) {
                if (entry.is_regular_file()) inputs.push_back(entry.path());
            }
        } else if (std::filesystem::exists(argument)) {
            inputs.push_back(argument);
        }
    }
    std::sort(inputs.begin(), inputs.end());
    if (inputs.empty()) {
        std::fprintf(stderr, "no inputs to replay\n");
        return 1;
    }
    std::vector<std::filesystem::path> mine;
    for (std::size_t i = shard; i < inputs.size(); i += shards) mine.push_back(inputs[i]);
    inputs = std::move(mine);
    // Slow inputs are listed in a folder of the test's own, not failed on.
    const std::filesystem::path slow = std::filesystem::current_path() / "replay-slow";
    std::filesystem::create_directories(slow);
    setenv("VERTLAN_FUZZ_KEEP_SLOW", slow.c_str(), 0);
    if (LLVMFuzzerInitialize != nullptr) LLVMFuzzerInitialize(&argc, &argv);
    for (const std::filesystem::path& input : inputs) {
        std::ifstream in(input, std::ios::binary);
        std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
        if (bytes.size() > maxLength) bytes.resize(maxLength);
        // Named first, so that a crash shows which input it was.
        std::fprintf(stderr, "%s\n", input.c_str());
        LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
    }
    std::printf("replayed %zu inputs\n", inputs.size());
    return 0;
}
