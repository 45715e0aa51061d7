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
    QString chosenFilter;
    QString path = QFileDialog::getSaveFileName(parent, ToQt(title), folder + u'/' + suggestedName,
                                                ToQt(filter), &chosenFilter);
    if (path.isEmpty()) return path;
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
