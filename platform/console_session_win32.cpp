// The console edge on Windows: UTF-8 arguments from the UTF-16 command line, binary standard
// streams, and a console window fed through WriteConsoleW.
//
// Text for a console goes through a pipe: file descriptors 1 and 2 (where they are a console)
// write into it, and a thread turns what arrives into UTF-16 for the console. So every way the
// program prints (printf, fputs, fwrite) reaches the console correctly, in the order written.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "platform/console_session.h"

// The C runtime's own reading of the UTF-16 command line, which it does for wmain (msvcrt.dll).
struct VertlanStartupInfo {
    int newMode;
};
extern "C" int __wgetmainargs(int* argc, wchar_t*** argv, wchar_t*** environment,
                              int expandWildcards, VertlanStartupInfo* startupInfo);

namespace platform {

namespace {

std::string utf8Of(const wchar_t* text) {
    const int length = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (length <= 1) return {};
    std::string bytes(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, bytes.data(), length, nullptr, nullptr);
    bytes.pop_back();  // the terminating NUL
    return bytes;
}

bool isConsole(int descriptor) {
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(descriptor));
    DWORD mode = 0;
    return handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode) != 0;
}

// How many leading bytes of `bytes` end on a whole UTF-8 character: a character cut at the end
// of one read waits for the rest in the next.
std::size_t wholeCharacters(const std::string& bytes) {
    const std::size_t size = bytes.size();
    for (std::size_t back = 1; back <= 4 && back <= size; ++back) {
        const auto byte = static_cast<unsigned char>(bytes[size - back]);
        if ((byte & 0xC0) == 0x80) continue;  // a continuation byte
        const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
        return length > back ? size - back : size;
    }
    return size;
}

void writeToConsole(HANDLE console, const std::string& utf8) {
    if (utf8.empty()) return;
    const int size = static_cast<int>(utf8.size());
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
    std::wstring text(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, text.data(), length);
    for (DWORD done = 0; done < text.size();) {
        DWORD written = 0;
        if (!WriteConsoleW(console, text.data() + done, DWORD(text.size() - done), &written,
                           nullptr) ||
            written == 0) {
            return;
        }
        done += written;
    }
}

void forwardToConsole(HANDLE pipe, HANDLE console) {
    std::string pending;
    char chunk[4096];
    DWORD got = 0;
    while (ReadFile(pipe, chunk, sizeof chunk, &got, nullptr) && got > 0) {
        pending.append(chunk, got);
        const std::size_t whole = wholeCharacters(pending);
        writeToConsole(console, pending.substr(0, whole));
        pending.erase(0, whole);
    }
    writeToConsole(console, pending);
    CloseHandle(pipe);
}

}  // namespace

struct ConsoleSession::State {
    std::vector<std::string> arguments;
    std::vector<char*> argumentPointers;
    // Descriptors 1 and 2 as they were, where they were a console and now write to the pipe.
    int savedDescriptors[3] = {-1, -1, -1};
    std::thread forwarder;
};

ConsoleSession::ConsoleSession(int& argc, char**& argv) : state_(std::make_unique<State>()) {
    int count = 0;
    wchar_t** wide = nullptr;
    wchar_t** environment = nullptr;
    VertlanStartupInfo startupInfo = {0};
    if (__wgetmainargs(&count, &wide, &environment, 0, &startupInfo) == 0 && wide != nullptr) {
        for (int i = 0; i < count; ++i) state_->arguments.push_back(utf8Of(wide[i]));
        for (std::string& argument : state_->arguments) {
            state_->argumentPointers.push_back(argument.data());
        }
        state_->argumentPointers.push_back(nullptr);
        argc = count;
        argv = state_->argumentPointers.data();
    }

    if (!isConsole(0)) _setmode(0, _O_BINARY);
    std::fflush(stdout);
    std::fflush(stderr);
    _setmode(1, _O_BINARY);
    _setmode(2, _O_BINARY);

    const bool consoles[3] = {false, isConsole(1), isConsole(2)};
    if (!consoles[1] && !consoles[2]) return;
    HANDLE readEnd = nullptr;
    HANDLE writeEnd = nullptr;
    if (!CreatePipe(&readEnd, &writeEnd, nullptr, 0)) return;
    const int pipeDescriptor =
        _open_osfhandle(reinterpret_cast<intptr_t>(writeEnd), _O_WRONLY | _O_BINARY);
    const auto console = reinterpret_cast<HANDLE>(_get_osfhandle(consoles[1] ? 1 : 2));
    HANDLE consoleCopy = nullptr;
    DuplicateHandle(GetCurrentProcess(), console, GetCurrentProcess(), &consoleCopy, 0, FALSE,
                    DUPLICATE_SAME_ACCESS);
    for (int descriptor : {1, 2}) {
        if (!consoles[descriptor]) continue;
        state_->savedDescriptors[descriptor] = _dup(descriptor);
        _dup2(pipeDescriptor, descriptor);
        // Unbuffered, so that standard output and error reach the console in the order written,
        // as they reach a Linux terminal.
        std::setvbuf(descriptor == 1 ? stdout : stderr, nullptr, _IONBF, 0);
    }
    _close(pipeDescriptor);
    state_->forwarder = std::thread([readEnd, consoleCopy] {
        forwardToConsole(readEnd, consoleCopy);
        CloseHandle(consoleCopy);
    });
}

ConsoleSession::~ConsoleSession() {
    if (!state_->forwarder.joinable()) return;
    std::fflush(stdout);
    std::fflush(stderr);
    // Putting the console back closes the pipe's last write end: the forwarder reads to its end.
    for (int descriptor : {1, 2}) {
        const int saved = state_->savedDescriptors[descriptor];
        if (saved < 0) continue;
        _dup2(saved, descriptor);
        _close(saved);
    }
    state_->forwarder.join();
}

}  // namespace platform
