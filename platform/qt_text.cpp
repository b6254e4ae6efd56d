#include "platform/qt_text.h"

#include <QStringDecoder>
#include <algorithm>
#include <array>
#include <cstring>
#include <utility>
#include <vector>

namespace platform::qt {

namespace {

// The code page as a table of its 256 characters, read once from Qt's converter. Qt 6.4 has
// it only through ICU and only under this name (encodingForName does not find it).
struct CodePage {
    std::array<char16_t, 256> toUnicode{};
    std::vector<std::pair<char16_t, unsigned char>> fromUnicode;  // sorted by character

    CodePage() {
        QStringDecoder decode("windows-1251");
        for (int b = 0; b < 256; ++b) {
            const char byte = static_cast<char>(b);
            QString c = decode.isValid() ? decode(QByteArrayView(&byte, 1)) : QString();
            decode.resetState();
            toUnicode[b] = c.size() == 1 ? c[0].unicode() : fallback(b);
        }
        for (int b = 0; b < 256; ++b) {
            if (toUnicode[b] != u'\uFFFD')
                fromUnicode.push_back({toUnicode[b], static_cast<unsigned char>(b)});
        }
        std::sort(fromUnicode.begin(), fromUnicode.end());
    }

    // Without the converter at least ASCII and the Russian letters survive.
    static char16_t fallback(int b) {
        if (b < 0x80) return static_cast<char16_t>(b);
        if (b >= 0xC0) return static_cast<char16_t>(0x410 + (b - 0xC0));
        if (b == 0xA8) return u'\u0401';
        if (b == 0xB8) return u'\u0451';
        return u'\uFFFD';
    }

    char encode(char32_t c) const {
        if (c < 0x80) return static_cast<char>(c);
        auto it = std::lower_bound(fromUnicode.begin(), fromUnicode.end(),
                                   std::pair<char16_t, unsigned char>(static_cast<char16_t>(c), 0));
        if (c > 0xFFFF || it == fromUnicode.end() || it->first != c) return '?';
        return static_cast<char>(it->second);
    }
};

const CodePage& codePage() {
    static const CodePage page;
    return page;
}

}  // namespace

QString fromCp1251(std::string_view bytes) {
    const CodePage& page = codePage();
    QString out(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        out[static_cast<qsizetype>(i)] =
            QChar(page.toUnicode[static_cast<unsigned char>(bytes[i])]);
    }
    return out;
}

QString fromCp1251(const char* text) {
    return text == nullptr ? QString() : fromCp1251(std::string_view(text, std::strlen(text)));
}

std::string toCp1251(const QString& text) {
    const CodePage& page = codePage();
    std::string out;
    out.reserve(static_cast<std::size_t>(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        // A pair of surrogates is one character outside the code page: one '?'.
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            ++i;
            c = 0x10000;
        }
        out += page.encode(c);
    }
    return out;
}

}  // namespace platform::qt
