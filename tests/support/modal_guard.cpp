#include "modal_guard.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <QTimer>

namespace test_support {
namespace {

// What the box says: its title and the texts of its labels.
std::string Describe(QWidget* box) {
    QStringList texts;
    for (const QLabel* label : box->findChildren<QLabel*>())
        if (!label->text().isEmpty()) texts << label->text();
    return "title \"" + box->windowTitle().toStdString() + "\", text \"" +
           texts.join(" | ").toStdString() + "\"";
}

class ModalGuard : public QObject {
public:
    ModalGuard(std::chrono::milliseconds limit, QObject* parent)
        : QObject(parent), limit_(limit.count()) {
        timer_.setInterval(100);
        connect(&timer_, &QTimer::timeout, this, &ModalGuard::Check);
        timer_.start();
    }

private:
    void Check() {
        QWidget* box = QApplication::activeModalWidget();
        if (!box || !box->isVisible()) {
            box_ = nullptr;
            return;
        }
        if (box != box_) {
            box_ = box;
            openSince_.start();
            return;
        }
        if (openSince_.elapsed() < limit_) return;
        ADD_FAILURE() << "A modal box that the test did not expect was still open after " << limit_
                      << " ms, so it was closed: " << Describe(box);
        box_ = nullptr;
        if (auto* dialog = qobject_cast<QDialog*>(box))
            dialog->reject();
        else
            box->close();
    }

    const qint64 limit_;
    QTimer timer_;
    QPointer<QWidget> box_;
    QElapsedTimer openSince_;
};

}  // namespace

void InstallModalGuard(std::chrono::milliseconds limit) { new ModalGuard(limit, qApp); }

}  // namespace test_support
