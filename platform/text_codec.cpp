#include "platform/text_codec.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringDecoder>

namespace platform {

// Qt 6.4 knows code page 1251 only through ICU, so the converters are made by name:
// QStringConverter::encodingForName does not find it there.
constexpr const char* CP1251_NAME = "windows-1251";

std::string cp1251ToUtf8(std::string_view cp1251) {
    QStringDecoder decode(CP1251_NAME);
    const QString text = decode(QByteArrayView(cp1251.data(), qsizetype(cp1251.size())));
    const QByteArray utf8 = text.toUtf8();
    return std::string(utf8.constData(), std::size_t(utf8.size()));
}

std::string utf8ToCp1251(std::string_view utf8) {
    // Each character is looked up in the code page's own table, which Qt's decoder gives: the
    // encoder would drop the characters it takes for ignorable (U+034F, U+200B, U+FEFF) and
    // write SUB for the others, so that a text would no longer have one byte per character.
    // QString::fromUtf8 turns each invalid sequence into U+FFFD, which the code page lacks too.
    static const QHash<char32_t, char> table = [] {
        QHash<char32_t, char> bytes;
        for (int byte = 0; byte < 256; ++byte) {
            const char c = static_cast<char>(byte);
            QStringDecoder decode(CP1251_NAME);
            const QList<uint> decoded = QString(decode(QByteArrayView(&c, 1))).toUcs4();
            // A byte the code page leaves undefined decodes to U+FFFD and stands for nothing.
            if (decoded.size() == 1 && decoded[0] != 0xFFFD) bytes.insert(char32_t(decoded[0]), c);
        }
        return bytes;
    }();
    const QString text = QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
    std::string out;
    out.reserve(std::size_t(text.size()));
    for (const uint character : text.toUcs4()) out += table.value(char32_t(character), '?');
    return out;
}

}  // namespace platform
