#include "forms/fonts.h"

#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QFontDatabase>
#include <QHash>
#include <QStringList>
#include <QWidget>

namespace forms {
namespace {

// Sees every font set on a widget (the change is announced to the widget
// while it is set) and moves a missing family to its stand-in.
class StandInFamilies : public QObject {
public:
    StandInFamilies(QHash<QString, QString> standIns, QObject* parent)
        : QObject(parent), standIns_(std::move(standIns)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FontChange && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            // An inherited font already carries its parent's stand-in.
            if (widget->testAttribute(Qt::WA_SetFont)) {
                const auto standIn = standIns_.constFind(widget->font().family());
                if (standIn != standIns_.constEnd()) {
                    QFont font = widget->font();
                    font.setFamily(*standIn);
                    widget->setFont(font);
                }
            }
        }
        return false;
    }

private:
    const QHash<QString, QString> standIns_;
};

}  // namespace

void InstallFontSubstitutes() {
    static const struct {
        const char* family;
        const char* standIn;
    } kStandIns[] = {
        {"MS Sans Serif", "Liberation Sans"},
        {"Verdana", "DejaVu Sans"},
        {"Courier New", "Liberation Mono"},
        {"Comic Sans MS", "Comic Neue"},
    };
    const QStringList installed = QFontDatabase::families();
    const auto isInstalled = [&](const char* family) {
        return installed.contains(QString::fromLatin1(family), Qt::CaseInsensitive);
    };
    QHash<QString, QString> standIns;
    for (const auto& s : kStandIns)
        if (!isInstalled(s.family) && isInstalled(s.standIn))
            standIns.insert(QString::fromLatin1(s.family), QString::fromLatin1(s.standIn));
    if (!standIns.isEmpty())
        qApp->installEventFilter(new StandInFamilies(std::move(standIns), qApp));
}

}  // namespace forms
