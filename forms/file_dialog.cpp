#include "forms/file_dialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

#include "forms/text.h"

namespace forms {

QString FirstSaveFolder() {
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (!pictures.isEmpty() && QFileInfo(pictures).isDir()) return pictures;
    return QDir::homePath();
}

QString PromptForSaveFile(QWidget* parent, const std::string& title, const QString& suggestedName,
                          const std::string& filter) {
    // The last folder used, for the next save of the same run.
    static QString folder;
    if (folder.isEmpty()) folder = FirstSaveFolder();
    QString chosenFilter;
    QString path = QFileDialog::getSaveFileName(
        parent, ToQt(title), QDir(folder).filePath(suggestedName), ToQt(filter), &chosenFilter);
    if (path.isEmpty()) return path;
    // A name without a folder goes into the folder the dialog showed.
    if (QFileInfo(path).isRelative()) path = QDir(folder).absoluteFilePath(path);
    folder = QFileInfo(path).absolutePath();
    if (QFileInfo(path).suffix().isEmpty()) {
        // "Images PNG (*.png)" -> ".png", from the filter the user chose.
        const QString from = chosenFilter.isEmpty() ? ToQt(filter) : chosenFilter;
        const auto match = QRegularExpression(QStringLiteral("\\*(\\.\\w+)")).match(from);
        if (match.hasMatch()) path += match.captured(1);
    }
    return path;
}

}  // namespace forms
