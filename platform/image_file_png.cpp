#include <QImage>
#include <QString>

#include "platform/image_file.h"

namespace platform {

bool writePngFile(const std::string& path, const WindowPixels& image) {
    QImage picture(image.width, image.height, QImage::Format_RGB32);
    for (std::int32_t y = 0; y < image.height; ++y) {
        const std::uint32_t* source = image.pixels + static_cast<std::size_t>(y) * image.stride;
        auto* target = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (std::int32_t x = 0; x < image.width; ++x) {
            const std::uint32_t c = source[x];  // 0x00BBGGRR
            target[x] = qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
        }
    }
    return picture.save(QString::fromStdString(path), "PNG");
}

}  // namespace platform
