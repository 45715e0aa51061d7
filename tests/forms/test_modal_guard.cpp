// The window tests' guard (tests/support/modal_guard.h): a box nobody closes
// makes the running test fail, naming the box, and is closed so the test
// goes on; a box the test closes itself does not trouble it.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>

#include "forms/message_form.h"
#include "modal_helper.h"

namespace {

void ShowAnUnexpectedNotice() {
    forms::MessageDlg("Une bo\xEEte que personne n'attend", forms::MsgDlgType::Warning, 0);
}

TEST(ModalGuard, AnUnexpectedBoxFailsTheTestWithItsTitleAndTextAndIsClosed) {
    QElapsedTimer clock;
    clock.start();
    EXPECT_NONFATAL_FAILURE(ShowAnUnexpectedNotice(),
                            "title \"Avertissement\", text \"Une boîte que personne n'attend\"");
    EXPECT_LT(clock.elapsed(), 10'000) << "closed within seconds";
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST(ModalGuard, LeavesAnExpectedBoxToTheTest) {
    bool seen = false;
    forms_test::WhenModal([&](forms::TMessageForm* form) {
        seen = true;
        form->accept();
    });
    forms::MessageDlg("Attendue", forms::MsgDlgType::Information, 0);
    EXPECT_TRUE(seen);
}

}  // namespace
