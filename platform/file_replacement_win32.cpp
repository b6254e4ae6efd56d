// The Windows form: the path is UTF-8 and is opened through the W calls; the new file takes the
// target's place with MoveFileExW, which replaces an existing file in one step.
#include <windows.h>

#include <string>

#include "platform/file_replacement.h"

namespace platform {

namespace {

std::wstring wide(const std::string& utf8) {
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), nullptr, 0);
    std::wstring text(std::size_t(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), text.data(), length);
    return text;
}

// The path up to its last separator, with it; empty for a name in the current folder.
std::string folderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

HANDLE handleOf(std::intptr_t handle) {
    return reinterpret_cast<HANDLE>(handle);
}

std::string utf8(const wchar_t* text, int length) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string bytes(std::size_t(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, length, bytes.data(), size, nullptr, nullptr);
    return bytes;
}

// The system's reason for `error`, as the Linux tools give strerror's: one line without its
// closing period. In English, as the tools' own words are, where the system has the English
// text; otherwise in the system's language; the number only where it has none at all.
std::string systemReason(DWORD error) {
    constexpr DWORD FLAGS = FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                            FORMAT_MESSAGE_IGNORE_INSERTS | FORMAT_MESSAGE_MAX_WIDTH_MASK;
    wchar_t* text = nullptr;
    DWORD length =
        FormatMessageW(FLAGS, nullptr, error, MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US),
                       reinterpret_cast<LPWSTR>(&text), 0, nullptr);
    if (length == 0)
        length =
            FormatMessageW(FLAGS, nullptr, error, 0, reinterpret_cast<LPWSTR>(&text), 0, nullptr);
    if (length == 0) return "error " + std::to_string(error);
    while (length > 0 && (text[length - 1] == L' ' || text[length - 1] == L'.' ||
                          text[length - 1] == L'\r' || text[length - 1] == L'\n'))
        --length;
    std::string reason = utf8(text, int(length));
    LocalFree(text);
    return reason;
}

}  // namespace

FileReplacement::FileReplacement(std::string path) : path_(std::move(path)) {}

FileReplacement::~FileReplacement() {
    if (handle_ != -1) CloseHandle(handleOf(handle_));
    if (!committed_ && !newFile_.empty()) DeleteFileW(wide(newFile_).c_str());
}

bool FileReplacement::fail(const char* what) {
    const DWORD error = GetLastError();
    failed_ = true;
    problem_ = std::string(what) + ": " + systemReason(error);
    return false;
}

bool FileReplacement::open() {
    // Windows links are rare enough in a picture's path that the name is replaced as given.
    target_ = path_;
    const std::string stem =
        folderOf(target_) + ".vertlan-" + std::to_string(GetCurrentProcessId()) + "-";
    for (unsigned attempt = 0; attempt < 100 && handle_ == -1; ++attempt) {
        const std::string name = stem + std::to_string(GetTickCount() + attempt) + ".tmp";
        const HANDLE file = CreateFileW(wide(name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                        FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            handle_ = reinterpret_cast<std::intptr_t>(file);
            newFile_ = name;
        } else if (GetLastError() != ERROR_FILE_EXISTS) {
            break;
        }
    }
    return handle_ != -1 || fail("cannot create a file in its folder");
}

bool FileReplacement::write(const void* bytes, std::size_t size) {
    if (failed_ || handle_ == -1) return false;
    const char* next = static_cast<const char*>(bytes);
    while (size > 0) {
        const DWORD piece = size > 0x40000000 ? 0x40000000 : DWORD(size);
        DWORD written = 0;
        if (!WriteFile(handleOf(handle_), next, piece, &written, nullptr) || written == 0) {
            return fail("cannot write");
        }
        next += written;
        size -= written;
    }
    return true;
}

bool FileReplacement::commit() {
    if (failed_ || handle_ == -1) return false;
    const HANDLE file = handleOf(handle_);
    handle_ = -1;
    if (!FlushFileBuffers(file)) {
        CloseHandle(file);
        return fail("cannot flush to the disk");
    }
    if (!CloseHandle(file)) return fail("cannot close");
    if (!MoveFileExW(wide(newFile_).c_str(), wide(target_).c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        return fail("cannot put the new file in place");
    }
    committed_ = true;
    return true;
}

}  // namespace platform
