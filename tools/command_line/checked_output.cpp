#include "tools/command_line/checked_output.h"

#include <cerrno>
#include <cstring>

#include "tools/command_line/command_line.h"

namespace cli {

namespace {

// How much of an over-long argument a message shows.
constexpr std::size_t SHOWN_BYTES = 24;

}  // namespace

bool CheckedOutput::check(bool succeeded) {
    if (error_ == 0 && (!succeeded || std::ferror(stream_) != 0)) {
        // A stream that failed without saying why is an input/output error.
        error_ = !succeeded && errno != 0 ? errno : EIO;
    }
    return error_ == 0;
}

bool CheckedOutput::write(std::string_view bytes) {
    if (error_ != 0) return false;
    errno = 0;
    return check(std::fwrite(bytes.data(), 1, bytes.size(), stream_) == bytes.size());
}

bool CheckedOutput::flush() {
    if (error_ != 0) return false;
    errno = 0;
    return check(std::fflush(stream_) == 0);
}

std::string streamErrorText(const char* name, const char* what, int error) {
    return std::string(name) + ": " + what + ": " + std::strerror(error) + "\n";
}

std::string tooLongProblem(std::string_view name, std::string_view given, std::size_t bytes,
                           std::size_t limit) {
    std::string_view shown = given;
    if (shown.size() > SHOWN_BYTES) {
        // Cut before a whole character, so that the message shows no half of one.
        std::size_t cut = SHOWN_BYTES;
        while (cut > 0 && (static_cast<unsigned char>(given[cut]) & 0xC0) == 0x80) --cut;
        shown = given.substr(0, cut);
    }
    return std::string(name) + " " + quoted(shown) + (shown.size() < given.size() ? "..." : "") +
           " is " + std::to_string(bytes) + " bytes in code page 1251, more than the " +
           std::to_string(limit) + " the engine takes";
}

}  // namespace cli
