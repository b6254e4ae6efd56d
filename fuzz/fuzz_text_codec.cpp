// The conversion between the terminal's UTF-8 and the program's code page 1251, both ways, on
// any bytes. UTF-8 made from code page bytes is well formed and reads back as the same bytes,
// save a byte the code page leaves undefined, which becomes '?'; code page text made from any
// bytes has one byte per character decoded (each invalid sequence one) and reads back as itself.
// Up to 4,096 bytes: a formula of 1023 characters that each take up to 4 bytes of UTF-8.
#include <QList>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_require.h"
#include "fuzz/fuzz_utf8_check.h"
#include "fuzz/slow_input_guard.h"
#include "platform/text_codec.h"

namespace {

// U+FFFD, what a byte the code page leaves undefined decodes to.
constexpr std::string_view REPLACEMENT = "\xEF\xBF\xBD";

void requireCodePageRoundTrip(std::string_view cp1251) {
    const std::string utf8 = platform::cp1251ToUtf8(cp1251);
    require(isUtf8(utf8), "code page text converted to UTF-8 that is not well formed");
    const std::string back = platform::utf8ToCp1251(utf8);
    require(back.size() == cp1251.size(), "code page text read back at another length");
    for (std::size_t i = 0; i < back.size(); ++i) {
        if (back[i] == cp1251[i]) continue;
        require(back[i] == '?' && platform::cp1251ToUtf8(cp1251.substr(i, 1)) == REPLACEMENT,
                "a code page byte read back as another");
    }
}

void requireUtf8Conversion(std::string_view utf8) {
    const std::string cp1251 = platform::utf8ToCp1251(utf8);
    const QString decoded = QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
    require(cp1251.size() == std::size_t(decoded.toUcs4().size()),
            "not one code page byte per character");
    require(platform::utf8ToCp1251(platform::cp1251ToUtf8(cp1251)) == cp1251,
            "converted text does not read back as itself");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const SlowInputGuard guard(data, size);
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    requireCodePageRoundTrip(bytes);
    requireUtf8Conversion(bytes);
    return 0;
}
