// Files written whole or not at all. The contents go to a temporary file
// beside the target, every write, the flush and the file's status are
// checked, and only then is the temporary file renamed over the target. On
// any failure the temporary file is removed: no partial file is left, and a
// file that was there keeps every byte.
//
//   const QString why = forms::SaveWhole(path, svg.Document());
//   if (!why.isEmpty()) ...  // the system's reason, e.g. "No space left on device"
#pragma once

#include <QByteArray>
#include <QString>

class QImage;

namespace forms {

// Writes `data` to `path`; returns an empty string once the file is in
// place, or why it could not be written.
QString SaveWhole(const QString& path, const QByteArray& data);

// Encodes `image` in `format` ("PNG") and writes it the same way.
QString SaveImageWhole(const QString& path, const QImage& image, const char* format);

}  // namespace forms
