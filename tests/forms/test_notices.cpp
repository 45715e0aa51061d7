// The notice box, driven with real key and mouse events while it is open.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <optional>
#include <utility>
#include <vector>

#include "forms/error_box.h"
#include "forms/help.h"
#include "forms/message_form.h"
#include "modal_helper.h"

namespace {

using forms::MsgDlgType;
using forms::TMessageForm;
using forms_test::ForceClose;
using forms_test::KeyTarget;
using forms_test::WhenModal;

QLabel* Message(TMessageForm* form) { return form->findChild<QLabel*>("Message"); }

QImage StyleIcon(TMessageForm* form, QStyle::StandardPixmap which) {
    const int size = form->style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, form);
    return form->style()->standardIcon(which, nullptr, form).pixmap(size, size).toImage();
}

// What a test saw of the box while it was open.
struct Seen {
    QString title, text;
    QImage icon;
    std::vector<QString> buttons;
    Qt::WindowModality modality = Qt::NonModal;
    Qt::WindowFlags flags;
    QRect geometry;
    bool okIsDefault = false;
};

Seen Look(TMessageForm* form) {
    Seen seen;
    seen.title = form->windowTitle();
    seen.text = Message(form)->text();
    seen.icon = form->findChild<QLabel*>("Image")->pixmap().toImage();
    for (auto* button : form->findChildren<QAbstractButton*>())
        seen.buttons.push_back(button->text());
    seen.modality = form->windowModality();
    seen.flags = form->windowFlags();
    seen.geometry = form->frameGeometry();
    seen.okIsDefault = form->findChild<QPushButton*>("OK")->isDefault();
    return seen;
}

Seen ShowAndLook(const std::function<void()>& show) {
    Seen seen;
    WhenModal([&](TMessageForm* form) {
        seen = Look(form);
        form->done(QDialog::Accepted);
    });
    show();
    return seen;
}

struct KindCase {
    const char* why;
    MsgDlgType type;
    const char* title;
    QStyle::StandardPixmap icon;
};

class NoticeKind : public ::testing::TestWithParam<KindCase> {};

TEST_P(NoticeKind, TitleIconAndTextFollowTheKind) {
    const KindCase& c = GetParam();
    QImage expectedIcon;
    WhenModal([&](TMessageForm* form) { expectedIcon = StyleIcon(form, c.icon); });
    const Seen seen =
        ShowAndLook([&] { forms::MessageDlg("Le syst\xE8me n'a pas de solution", c.type, 0); });

    EXPECT_EQ(seen.title, QString::fromUtf8(c.title));
    EXPECT_EQ(seen.text, QString::fromUtf8("Le système n'a pas de solution"));
    ASSERT_FALSE(seen.icon.isNull());
    EXPECT_EQ(seen.icon, expectedIcon);
    EXPECT_EQ(seen.modality, Qt::ApplicationModal);
}

INSTANTIATE_TEST_SUITE_P(Kinds, NoticeKind,
                         ::testing::Values(KindCase{"warning", MsgDlgType::Warning, "Avertissement",
                                                    QStyle::SP_MessageBoxWarning},
                                           KindCase{"information", MsgDlgType::Information,
                                                    "Information",
                                                    QStyle::SP_MessageBoxInformation}),
                         [](const auto& info) { return forms_test::CaseName(info.param.why); });

TEST(Notice, WarningAndInformationIconsDiffer) {
    const Seen warning = ShowAndLook([] { forms::MessageDlg("x", MsgDlgType::Warning, 0); });
    const Seen information =
        ShowAndLook([] { forms::MessageDlg("x", MsgDlgType::Information, 0); });
    EXPECT_NE(warning.icon, information.icon);
}

TEST(Notice, HasOnlyAnOkButtonThatIsDefaultAndNoHelpButton) {
    const Seen seen = ShowAndLook([] { forms::MessageDlg("x", MsgDlgType::Information, 1); });
    EXPECT_EQ(seen.buttons, std::vector<QString>{"OK"});
    EXPECT_TRUE(seen.okIsDefault);
    EXPECT_FALSE(seen.flags.testFlag(Qt::WindowContextHelpButtonHint));
    EXPECT_TRUE(seen.flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(seen.flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(seen.flags.testFlag(Qt::WindowMaximizeButtonHint));
}

TEST(Notice, TextThatLooksLikeMarkupIsShownAsTyped) {
    const Seen seen =
        ShowAndLook([] { forms::MessageDlg("<b>1 & 2</b>", MsgDlgType::Warning, 0); });
    EXPECT_EQ(seen.text, "<b>1 & 2</b>");
}

// How a user closes a box; every way must end the modal call.
enum class Way { Enter, KeypadEnter, Escape, Click, CloseBox };
const char* const kWayNames[] = {"Enter", "KeypadEnter", "Escape", "Click", "CloseBox"};

void CloseBy(Way way, TMessageForm* form) {
    switch (way) {
        case Way::Enter:
            QTest::keyClick(KeyTarget(form), Qt::Key_Return);
            break;
        case Way::KeypadEnter:
            QTest::keyClick(KeyTarget(form), Qt::Key_Enter, Qt::KeypadModifier);
            break;
        case Way::Escape:
            QTest::keyClick(KeyTarget(form), Qt::Key_Escape);
            break;
        case Way::Click:
            QTest::mouseClick(form->findChild<QPushButton*>("OK"), Qt::LeftButton);
            break;
        // The title bar's close box and Alt+F4 both reach the box as a close
        // request from the window system.
        case Way::CloseBox:
            form->close();
            break;
    }
}

enum class Box { Notice, ErrorBox };
const char* const kBoxNames[] = {"Notice", "ErrorBox"};

class Closing : public ::testing::TestWithParam<std::tuple<Box, Way>> {};

TEST_P(Closing, EachWayClosesTheBox) {
    const auto [box, way] = GetParam();
    bool stayedOpen = true;
    WhenModal([&, way = way](TMessageForm* form) {
        CloseBy(way, form);
        stayedOpen = ForceClose(form);
    });
    if (box == Box::Notice)
        forms::MessageDlg("Delta est n\xE9gatif", MsgDlgType::Warning, 0);
    else
        forms::ShowErrorBox("Dazudozuv", "Erreur");
    EXPECT_FALSE(stayedOpen);
}

INSTANTIATE_TEST_SUITE_P(Ways, Closing,
                         ::testing::Combine(::testing::Values(Box::Notice, Box::ErrorBox),
                                            ::testing::Values(Way::Enter, Way::KeypadEnter,
                                                              Way::Escape, Way::Click,
                                                              Way::CloseBox)),
                         [](const auto& info) {
                             return std::string(kBoxNames[int(std::get<0>(info.param))]) + "_" +
                                    kWayNames[int(std::get<1>(info.param))];
                         });

TEST(Notice, OtherKeysDoNotCloseIt) {
    std::vector<bool> open;
    WhenModal([&](TMessageForm* form) {
        for (Qt::Key key : {Qt::Key_A, Qt::Key_Tab, Qt::Key_F1, Qt::Key_Delete}) {
            QTest::keyClick(KeyTarget(form), key);
            open.push_back(form->isVisible());
        }
        ForceClose(form);
    });
    forms::MessageDlg("x", MsgDlgType::Information, 0);
    EXPECT_EQ(open, std::vector<bool>(4, true));
}

TEST(Notice, CtrlCCopiesTheFramedTextAndLeavesTheBoxOpen) {
    QGuiApplication::clipboard()->setText("before");
    bool open = false;
    WhenModal([&](TMessageForm* form) {
        QTest::keyClick(KeyTarget(form), Qt::Key_C, Qt::ControlModifier);
        open = form->isVisible();
        ForceClose(form);
    });
    forms::MessageDlg("Aide indisponible pour le moment !", MsgDlgType::Information, 1);
    EXPECT_TRUE(open);
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              "---------------------------\r\n"
              "Information\r\n"
              "---------------------------\r\n"
              "Aide indisponible pour le moment !\r\n"
              "---------------------------\r\n"
              "OK\r\n"
              "---------------------------\r\n");
}

class RecordingHelp : public forms::HelpSystem {
public:
    void ShowTopic(const std::string& file, int context) override {
        requests.emplace_back(file, context);
    }
    std::vector<std::pair<std::string, int>> requests;
};

struct HelpCase {
    const char* why;
    int context;
    Qt::KeyboardModifiers modifiers;
    bool requested;
};

class HelpKey : public ::testing::TestWithParam<HelpCase> {};

TEST_P(HelpKey, F1AsksForTheTopicOnlyWithAHelpContext) {
    const HelpCase& c = GetParam();
    RecordingHelp help;
    forms::SetHelpSystem(&help);
    forms::SetApplicationHelpFile("C:\\Aide\\syst\xE8me.hlp");
    WhenModal([&](TMessageForm* form) {
        QTest::keyClick(KeyTarget(form), Qt::Key_F1, c.modifiers);
        ForceClose(form);
    });
    forms::MessageDlg("Aide indisponible pour le moment !", MsgDlgType::Information, c.context);
    forms::SetHelpSystem(nullptr);

    using Requests = std::vector<std::pair<std::string, int>>;
    const Requests expected =
        c.requested ? Requests{{"C:\\Aide\\syst\xE8me.hlp", c.context}} : Requests{};
    EXPECT_EQ(help.requests, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Contexts, HelpKey,
    ::testing::Values(HelpCase{"the help notice", 1, Qt::NoModifier, true},
                      HelpCase{"another topic", 7, Qt::NoModifier, true},
                      HelpCase{"a notice without help", 0, Qt::NoModifier, false},
                      HelpCase{"Shift+F1 is not F1", 1, Qt::ShiftModifier, false}),
    [](const auto& info) { return forms_test::CaseName(info.param.why); });

TEST(Notice, IsCentredOnTheScreen) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    for (const char* text : {"x",
                             "Le syst\xE8me n'admet pas de solution r\xE9"
                             "elle"}) {
        const Seen seen = ShowAndLook([&] { forms::MessageDlg(text, MsgDlgType::Warning, 0); });
        EXPECT_LE(std::abs(seen.geometry.center().x() - screen.center().x()), 1)
            << text << " " << seen.geometry.x() << "," << seen.geometry.y() << " "
            << seen.geometry.width() << "x" << seen.geometry.height() << " screen "
            << screen.width() << "x" << screen.height();
        EXPECT_LE(std::abs(seen.geometry.center().y() - screen.center().y()), 1) << text;
    }
}

TEST(Notice, IsSizedToItsTextAndWrapsAtHalfTheScreenWidth) {
    const int half = QGuiApplication::primaryScreen()->availableGeometry().width() / 2;
    std::string longText;
    for (int i = 0; i < 60; ++i)
        longText +=
            "solution r\xE9"
            "elle ";
    int shortWidth = 0, longWidth = 0, longLines = 0;
    QString longShown;
    QFont messageFont;
    WhenModal([&](TMessageForm* form) {
        shortWidth = Message(form)->width();
        form->done(0);
    });
    forms::MessageDlg("Delta", MsgDlgType::Warning, 0);
    WhenModal([&](TMessageForm* form) {
        longWidth = Message(form)->width();
        longShown = Message(form)->text();
        messageFont = Message(form)->font();
        longLines = longShown.count(u'\n') + 1;
        form->done(0);
    });
    forms::MessageDlg(longText, MsgDlgType::Warning, 0);

    EXPECT_LT(shortWidth, half / 4);
    EXPECT_LE(longWidth, half);
    EXPECT_GT(longWidth, half * 3 / 4);
    EXPECT_GT(longLines, 2);
    // Each line is as full as half the screen allows: it fits, and with the
    // next line's first word it would not.
    const QStringList lines = longShown.split(u'\n');
    const QFontMetricsF metrics(messageFont);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        EXPECT_LE(metrics.horizontalAdvance(lines[i]), half) << lines[i].toStdString();
        if (i + 1 < lines.size()) {
            EXPECT_GT(metrics.horizontalAdvance(lines[i] + u' ' + lines[i + 1].section(u' ', 0, 0)),
                      half)
                << lines[i].toStdString();
        }
    }
    // Wrapping only breaks lines; every word is still shown.
    EXPECT_EQ(longShown.split(QRegularExpression("\\s+"), Qt::SkipEmptyParts).join(' '),
              QString::fromLatin1(longText.c_str()).trimmed());
}

}  // namespace
