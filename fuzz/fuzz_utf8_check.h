// Whether a text is well-formed UTF-8, decided apart from the code under test (by Qt's decoder):
// messages and converted texts must be, so that a terminal shows them as they are.
#pragma once

#include <QByteArray>
#include <QString>
#include <string_view>

inline bool isUtf8(std::string_view text) {
    const QByteArray bytes(text.data(), qsizetype(text.size()));
    return QString::fromUtf8(bytes).toUtf8() == bytes;
}
