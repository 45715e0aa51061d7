#include "forms/file_dialog.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

#include "forms/text.h"

namespace forms {

QString PromptForSaveFile(QWidget* parent, const std::string& title, const QString& suggestedName,
                          const std::string& filter) {
    static QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    QString path = QFileDialog::getSaveFileName(parent, ToQt(title), folder + u'/' + suggestedName,
                                                ToQt(filter));
    if (path.isEmpty()) return path;
    folder = QFileInfo(path).absolutePath();
    if (QFileInfo(path).suffix().isEmpty()) {
        // "Images PNG (*.png)" -> ".png"
        const auto match = QRegularExpression(QStringLiteral("\\*(\\.\\w+)")).match(ToQt(filter));
        if (match.hasMatch()) path += match.captured(1);
    }
    return path;
}

}  // namespace forms
