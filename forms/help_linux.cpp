#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

#include "forms/help.h"
#include "forms/text.h"

namespace forms {

void DesktopHelpSystem::ShowTopic(const std::string& helpFile, int /*context*/) {
    // A desktop viewer opens the whole file; it has no way to be told a topic.
    // A relative path would be resolved against whatever the working directory
    // happens to be, so only an absolute one is opened.
    const QFileInfo file(ToQt(helpFile));
    if (helpFile.empty() || !file.isAbsolute() || !file.isFile()) return;
    QDesktopServices::openUrl(QUrl::fromLocalFile(file.absoluteFilePath()));
}

}  // namespace forms
