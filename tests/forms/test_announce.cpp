// Announcements: the text spoken after a command, and the notification
// object a screen reader presents on its own.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "forms/announce.h"

namespace {

struct Spoken {
    const char* reason;
    std::vector<std::string> lines;
    const char* expected;
};

void PrintTo(const Spoken& row, std::ostream* os) { *os << row.reason; }

const Spoken kSpoken[] = {
    {"two roots: the rule left out, the colons read on",
     {"La valeur de Delta est : 1", "------------------------------",
      "Le syst\xE8me admet 2 solutions:", "sol1 = 1", "et :", "sol2 = 2"},
     "La valeur de Delta est : 1. Le syst\xE8me admet 2 solutions: sol1 = 1. et : sol2 = 2."},
    {"double root: the leading blank of \" sol = \" dropped",
     {"La valeur de Delta est : 0", "------------------------------",
      "Le syst\xE8me admet une solution double :", " sol = -1"},
     "La valeur de Delta est : 0. Le syst\xE8me admet une solution double : sol = -1."},
    {"a notice ending in \"...\" needs no full stop",
     {"Delta Negatif ! Pas de Solutions...", "La valeur de Delta est : -4",
      "------------------------------"},
     "Delta Negatif ! Pas de Solutions... La valeur de Delta est : -4."},
    {"nothing written", {}, ""},
    {"only a rule", {"------------------------------"}, ""},
};

class SpokenLines : public ::testing::TestWithParam<Spoken> {};

TEST_P(SpokenLines, ReadsLikeSentences) {
    EXPECT_EQ(forms::SpokenLines(GetParam().lines), GetParam().expected) << GetParam().reason;
}

INSTANTIATE_TEST_SUITE_P(Cases, SpokenLines, ::testing::ValuesIn(kSpoken));

TEST(Announce, ShowsANotificationThatTakesNoRoomNoFocusAndNoClicks) {
    QWidget window;
    auto* field = new QLineEdit(&window);
    window.show();
    field->setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    forms::Announce(&window, "sol1 = 1.");
    auto* notification = window.findChild<forms::TNotification*>();
    ASSERT_TRUE(notification);
    EXPECT_TRUE(notification->isVisible());
    EXPECT_TRUE(notification->size().isEmpty());
    EXPECT_EQ(notification->focusPolicy(), Qt::NoFocus);
    EXPECT_TRUE(notification->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_EQ(QApplication::focusWidget(), field);

    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(notification);
    ASSERT_TRUE(iface);
    EXPECT_EQ(iface->role(), QAccessible::Notification);
    EXPECT_EQ(iface->text(QAccessible::Name), "sol1 = 1.");

    // Hidden again a moment later, ready to start showing for the next one.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !notification->isVisible(); },
                                forms::TNotification::kShownMs * 3));
}

TEST(Announce, EachAnnouncementStartsShowingAnewInTheSameObject) {
    QWidget window;
    window.show();
    forms::Announce(&window, "un");
    auto* notification = window.findChild<forms::TNotification*>();
    ASSERT_TRUE(notification);

    // Hidden and shown again: that is what a screen reader reacts to.
    int hides = 0, shows = 0;
    struct Counter : QObject {
        int *hides, *shows;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Hide) ++*hides;
            if (e->type() == QEvent::Show) ++*shows;
            return false;
        }
    } counter;
    counter.hides = &hides;
    counter.shows = &shows;
    notification->installEventFilter(&counter);
    forms::Announce(&window, "deux");
    EXPECT_EQ(hides, 1);
    EXPECT_EQ(shows, 1);
    EXPECT_EQ(window.findChildren<forms::TNotification*>().size(), 1);
    EXPECT_EQ(notification->accessibleName(), "deux");
}

TEST(Announce, AnEmptyTextSaysNothing) {
    QWidget window;
    forms::Announce(&window, "");
    EXPECT_FALSE(window.findChild<forms::TNotification*>());
}

}  // namespace
