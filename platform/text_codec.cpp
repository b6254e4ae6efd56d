#include "platform/text_codec.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringDecoder>
#include <QStringEncoder>

namespace platform {

// Qt 6.4 knows code page 1251 only through ICU, so the converters are made by name:
// QStringConverter::encodingForName does not find it there.
constexpr const char* CP1251_NAME = "windows-1251";
constexpr char SUBSTITUTE = 0x1A;

std::string cp1251ToUtf8(std::string_view cp1251) {
    QStringDecoder decode(CP1251_NAME);
    const QString text = decode(QByteArrayView(cp1251.data(), qsizetype(cp1251.size())));
    const QByteArray utf8 = text.toUtf8();
    return std::string(utf8.constData(), std::size_t(utf8.size()));
}

std::string utf8ToCp1251(std::string_view utf8) {
    // QString::fromUtf8 turns each invalid sequence into U+FFFD, which the code page lacks too.
    const QString text = QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
    QStringEncoder encode(CP1251_NAME);
    const QByteArray bytes = encode(text);
    std::string out(bytes.constData(), std::size_t(bytes.size()));
    // The encoder writes the control byte SUB for a character the code page lacks; the program
    // shows '?' there. Every character is one byte, so output and characters pair off.
    const QList<uint> characters = text.toUcs4();
    if (std::size_t(characters.size()) != out.size()) return out;
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (out[i] == SUBSTITUTE && characters[qsizetype(i)] != uint(SUBSTITUTE)) out[i] = '?';
    }
    return out;
}

}  // namespace platform
