// GoogleTest entry point for the window tests: one QApplication for the whole
// run, on the offscreen platform unless the caller chose another, with the
// guard that fails a test left waiting on a modal box it did not expect.
#include <gtest/gtest.h>

#include <QApplication>

#include "modal_guard.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    test_support::InstallModalGuard();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
