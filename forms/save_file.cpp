#include "forms/save_file.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QSaveFile>
#include <functional>

namespace forms {
namespace {

// `write` fills the temporary file and returns false, with its reason, when
// it could not. QSaveFile::commit() alone is not enough: the last buffered
// bytes are written while it closes the file, and a failure there is not
// reported, so a full disk would leave a truncated file in place.
QString WriteWhole(const QString& path, const std::function<bool(QSaveFile&, QString&)>& write) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return file.errorString();
    QString why;
    bool written = write(file, why);
    written = written && file.error() == QFileDevice::NoError;
    written = written && file.flush() && file.error() == QFileDevice::NoError;
    if (!written) {
        if (file.error() != QFileDevice::NoError || why.isEmpty()) why = file.errorString();
        file.cancelWriting();
        return why;  // the temporary file goes with `file`
    }
    if (!file.commit()) return file.errorString();
    return {};
}

}  // namespace

QString SaveWhole(const QString& path, const QByteArray& data) {
    return WriteWhole(
        path, [&data](QSaveFile& file, QString&) { return file.write(data) == data.size(); });
}

// Encoded in memory first: when a write to the file fails in the middle of
// the PNG encoder, libpng's error jump skips the encoder's own clean-up
// (Qt 6.4 leaks its copy of the image then), and the file is no better off.
QString SaveImageWhole(const QString& path, const QImage& image, const char* format) {
    QByteArray encoded;
    QBuffer buffer(&encoded);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (!writer.write(image)) return writer.errorString();
    return SaveWhole(path, encoded);
}

}  // namespace forms
