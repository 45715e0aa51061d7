// The main window, driven the way a user drives it: its declared layout,
// its keyboard, its four commands, failures and the end of the program.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAccessible>
#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <clocale>
#include <cstdlib>

#include "app/Unit1.h"
#include "forms/announce.h"
#include "forms/application.h"
#include "forms/help.h"
#include "forms/invoke.h"
#include "forms/message_form.h"
#include "program_fixture.h"
#include "solver/number_text.h"
#include "solver/texts.h"

namespace {

int argc = 1;
char arg0[] = "app_tests";
char* argv[] = {arg0, nullptr};

using app_test::WhenModal;

QString MessageOf(QWidget* box) {
    auto* label = box->findChild<QLabel*>("Message");
    return label ? label->text() : QString();
}

// A key where a user's key goes: to the focused control of the box.
void KeyInBox(QWidget* box, Qt::Key key) {
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus && focus->window() == box ? focus : box, key);
}

class MainWindow : public ::testing::Test {
protected:
    forms::TApplication app{argc, argv};
    TForm1* form = nullptr;

    void SetUp() override {
        solver::InitArithmetic();
        solver::SetDecimalSeparator(',');
        app.SetTitle("Dazudozuv");
        app.CreateForm(Form1);
        form = Form1;
        ASSERT_TRUE(form);
        form->Show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    }
    void TearDown() override { solver::ReadNumberSettings(); }

    static QWidget* Focused() { return QApplication::focusWidget(); }
    static void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }
    // Types the three coefficients, moving from field to field with Tab.
    void Type(const char* a, const char* b, const char* c) {
        form->Edit1->setFocus(Qt::TabFocusReason);
        for (const char* text : {a, b, c}) {
            QTest::keyClicks(Focused(), text);
            Key(Qt::Key_Tab);
        }
        form->Edit3->setFocus(Qt::MouseFocusReason);
    }
    std::vector<std::string> Lines() const { return form->Memo1->Lines(); }
};

struct Row {
    const char* name;
    const char* className;
    int x, y, w, h;
    const char* caption;  // UTF-8
};

// The controls in creation order. Labels size themselves to their captions,
// so their width and height are checked against the caption's size in the
// label's font instead of the designed values given here.
constexpr Row kLayout[] = {
    {"Label1", "forms::TLabel", 16, 8, 269, 13,
     "Entrez ici les paramètres de l'équation du second degré : "},
    {"Label2", "forms::TLabel", 72, 36, 28, 13, "X²  +  "},
    {"Label3", "forms::TLabel", 160, 36, 28, 13, "X   +  "},
    {"Label4", "forms::TLabel", 256, 36, 18, 13, "=  0"},
    {"Shape2", "forms::TShape", 16, 64, 361, 1, ""},
    {"Label7", "forms::TLabel", 16, 72, 80, 13, "Résultat ici :"},
    {"SpeedButton1", "forms::TSpeedButton", 320, 8, 49, 41, "?"},
    {"Edit1", "forms::TEdit", 16, 32, 49, 21, ""},
    {"Edit2", "forms::TEdit", 104, 32, 49, 21, ""},
    {"Edit3", "forms::TEdit", 200, 32, 49, 21, ""},
    {"Button1", "forms::TButton", 256, 128, 121, 25, "Ré-initialiser"},
    {"Button2", "forms::TButton", 256, 88, 121, 25, "Résoudre"},
    {"Button3", "forms::TButton", 256, 160, 121, 25, "Quitter"},
    {"Memo1", "forms::TMemo", 16, 88, 233, 113, ""},
};

QString CaptionOf(QWidget* w) {
    if (auto* label = qobject_cast<forms::TLabel*>(w)) return label->caption();
    if (auto* button = qobject_cast<QAbstractButton*>(w)) return button->text();
    if (auto* edit = qobject_cast<QLineEdit*>(w)) return edit->text();
    if (auto* memo = qobject_cast<QPlainTextEdit*>(w)) return memo->toPlainText();
    return {};
}

TEST_F(MainWindow, EveryControlIsAtItsDesignedPlaceInCreationOrder) {
    QStringList order;
    for (QObject* child : form->children())
        if (child->isWidgetType()) order << child->objectName();
    QStringList expected;
    for (const Row& row : kLayout) expected << row.name;
    EXPECT_EQ(order, expected);

    for (const Row& row : kLayout) {
        SCOPED_TRACE(row.name);
        auto* w = form->findChild<QWidget*>(row.name);
        ASSERT_TRUE(w);
        EXPECT_STREQ(w->metaObject()->className(), row.className);
        EXPECT_EQ(w->pos(), QPoint(row.x, row.y));
        EXPECT_EQ(CaptionOf(w), QString::fromUtf8(row.caption));
        if (auto* label = qobject_cast<forms::TLabel*>(w)) {
            EXPECT_EQ(w->size(), QSize(label->fontMetrics().horizontalAdvance(label->text()),
                                       label->fontMetrics().height()));
            EXPECT_NEAR(w->width(), row.w, row.w / 5 + 2) << "the substitute font is far off";
        } else {
            EXPECT_EQ(w->size(), QSize(row.w, row.h));
        }
    }
}

TEST_F(MainWindow, LabelsDoNotRunIntoTheFieldsThatFollowThem) {
    EXPECT_LE(form->Label2->geometry().right(), form->Edit2->geometry().left());
    EXPECT_LE(form->Label3->geometry().right(), form->Edit3->geometry().left());
    EXPECT_LE(form->Label1->geometry().right(), form->SpeedButton1->geometry().left());
}

TEST_F(MainWindow, TheWindowHasItsCaptionPlaceSizeAndColour) {
    EXPECT_EQ(form->windowTitle(), QString::fromUtf8("Dazudozuv Second Degré  (ax²+bx+c)=0"));
    EXPECT_EQ(form->Caption(), "Dazudozuv Second Degr\xE9  (ax\xB2+bx+c)=0");
    EXPECT_EQ(form->frameGeometry().topLeft(), QPoint(273, 214));
    EXPECT_EQ(form->size(), QSize(386, 210));
    EXPECT_EQ(form->minimumSize(), form->maximumSize()) << "fixed size";
    EXPECT_EQ(form->palette().color(QPalette::Window), QColor(247, 244, 244));
    const Qt::WindowFlags flags = form->windowFlags();
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(form->DefaultButton(), form->Button2);
    EXPECT_EQ(form->SpeedButton1->toolTip(), "Aide");
    EXPECT_TRUE(form->SpeedButton1->autoRaise());
    EXPECT_TRUE(form->Memo1->isReadOnly());
}

struct FontRow {
    const char* name;
    const char* family;  // the installed stand-in
    int pixels;
    bool bold;
    QColor color;
};

TEST_F(MainWindow, ControlsHaveTheirFontsAndColours) {
    const FontRow rows[] = {
        {"Label1", "Liberation Sans", 11, false, Qt::black},
        {"Edit1", "Liberation Sans", 11, false, Qt::black},
        {"Button2", "Liberation Sans", 11, false, Qt::black},
        {"Label7", "DejaVu Sans", 11, true, Qt::black},
        {"SpeedButton1", "Comic Neue", 37, false, Qt::blue},
        {"Memo1", "Liberation Mono", 11, false, Qt::black},
    };
    for (const FontRow& row : rows) {
        SCOPED_TRACE(row.name);
        auto* w = form->findChild<QWidget*>(row.name);
        ASSERT_TRUE(w);
        const QFontInfo info(w->font());
        EXPECT_EQ(info.family(), row.family);
        EXPECT_EQ(info.pixelSize(), row.pixels);
        EXPECT_EQ(info.bold(), row.bold);
        const QPalette::ColorRole role = qobject_cast<QAbstractButton*>(w) ? QPalette::ButtonText
                                         : qobject_cast<QLabel*>(w)        ? QPalette::WindowText
                                                                           : QPalette::Text;
        EXPECT_EQ(w->palette().color(role), row.color);
    }
}

TEST_F(MainWindow, EveryControlHasAFrenchAccessibleName) {
    const std::pair<const char*, const char*> names[] = {
        {"Edit1", "Coefficient a"}, {"Edit2", "Coefficient b"}, {"Edit3", "Coefficient c"},
        {"Memo1", "Résultat"},      {"SpeedButton1", "Aide"},   {"Button1", "Ré-initialiser"},
        {"Button2", "Résoudre"},    {"Button3", "Quitter"},     {"Label7", "Résultat ici :"},
    };
    for (const auto& [name, accessible] : names) {
        auto* w = form->findChild<QWidget*>(name);
        ASSERT_TRUE(w) << name;
        EXPECT_EQ(w->accessibleName(), QString::fromUtf8(accessible)) << name;
    }
    for (QWidget* w : form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        EXPECT_FALSE(w->accessibleName().isEmpty()) << w->objectName().toStdString();
}

TEST_F(MainWindow, TheFocusStartsInEdit1AndTabCyclesThroughSevenControls) {
    EXPECT_EQ(Focused(), form->Edit1);
    const std::vector<QWidget*> forward = {form->Edit1,   form->Edit2,   form->Edit3, form->Button1,
                                           form->Button2, form->Button3, form->Memo1, form->Edit1};
    std::vector<QWidget*> seen{Focused()};
    for (std::size_t i = 1; i < forward.size(); ++i) {
        Key(Qt::Key_Tab);
        seen.push_back(Focused());
    }
    EXPECT_EQ(seen, forward);
    std::vector<QWidget*> back{Focused()};
    for (std::size_t i = 1; i < forward.size(); ++i) {
        Key(Qt::Key_Backtab);
        back.push_back(Focused());
    }
    EXPECT_EQ(back, std::vector<QWidget*>(forward.rbegin(), forward.rend()));
}

TEST_F(MainWindow, TheTypicalRequestGivesSixLines) {
    Type("1", "-3", "2");
    Key(Qt::Key_Return);
    const std::vector<std::string> expected = {"La valeur de Delta est : 1",
                                               solver::texts::kSeparatorLine,
                                               "Le syst\xE8me admet 2 solutions:",
                                               "sol1 = 1",
                                               "et :",
                                               "sol2 = 2"};
    EXPECT_EQ(Lines(), expected);
    std::string text;
    for (const auto& line : expected) text += line + "\r\n";
    EXPECT_EQ(form->Memo1->Text(), text);
    EXPECT_EQ(Focused(), form->Edit3) << "the program never moves the focus";
}

TEST_F(MainWindow, EachSolveEmptiesTheResultAreaFirst) {
    Type("1", "-3", "2");
    Key(Qt::Key_Return);
    ASSERT_EQ(Lines().size(), 6u);
    Key(Qt::Key_Return);
    EXPECT_EQ(Lines().size(), 6u) << "the same six lines, not twelve";
    form->Edit2->setText("2");
    form->Edit3->setText("1");
    Key(Qt::Key_Return);
    ASSERT_EQ(Lines().size(), 4u) << "only the double root's lines";
    EXPECT_EQ(Lines().front(), "La valeur de Delta est : 0");
    EXPECT_EQ(Lines()[2], solver::texts::kDoubleSolution);
}

// Escape does nothing in the window, whichever control has the focus: the
// window takes it, so that nothing else (a cancel rule of the toolkit, a
// dialog-type window closing itself) acts on it.
TEST_F(MainWindow, EscapeIsTakenByTheWindowAndDoesNothing) {
    form->Edit1->setText("1");
    form->Edit2->setText("-3");
    form->Edit3->setText("2");
    for (QWidget* control :
         std::initializer_list<QWidget*>{form->Edit1, form->Edit2, form->Edit3, form->Button1,
                                         form->Button2, form->Button3, form->Memo1}) {
        SCOPED_TRACE(control->objectName().toStdString());
        control->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(Focused(), control);
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(control, &escape);
        EXPECT_TRUE(escape.isAccepted()) << "Escape passed on beyond the window";
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(control, &release);
        QApplication::processEvents();
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(Focused(), control);
    }
    EXPECT_TRUE(Lines().empty()) << "no command ran";
    EXPECT_EQ(form->Edit1->text(), "1");
}

TEST_F(MainWindow, EnterInEachFieldSolvesAndEnterWithAModifierDoesNot) {
    for (forms::TEdit* field : {form->Edit1, form->Edit2, form->Edit3}) {
        form->Button1Click();
        form->Edit1->setText("1");
        form->Edit2->setText("2");
        form->Edit3->setText("1");
        field->setFocus();
        Key(Qt::Key_Return, Qt::ShiftModifier);
        Key(Qt::Key_Return, Qt::ControlModifier);
        EXPECT_TRUE(Lines().empty());
        Key(Qt::Key_Return);
        EXPECT_EQ(Lines().size(), 4u) << field->objectName().toStdString();  // a double root
    }
}

TEST_F(MainWindow, EnterInTheResultAreaAndF1DoNothing) {
    struct Recorder : forms::HelpSystem {
        int requests = 0;
        void ShowTopic(const std::string&, int) override { ++requests; }
    } help;
    forms::SetHelpSystem(&help);
    form->Edit1->setText("1");
    form->Edit2->setText("-3");
    form->Edit3->setText("2");
    form->Memo1->setFocus();
    Key(Qt::Key_Return);
    Key(Qt::Key_Escape);
    form->Edit1->setFocus();
    Key(Qt::Key_F1);
    forms::SetHelpSystem(nullptr);
    EXPECT_TRUE(Lines().empty());
    EXPECT_EQ(help.requests, 0);
    EXPECT_TRUE(form->isVisible());
}

TEST_F(MainWindow, ResetEmptiesTheFieldsAndTheResultArea) {
    Type("1", "-3", "2");
    Key(Qt::Key_Return);
    ASSERT_FALSE(Lines().empty());
    form->Button1->setFocus(Qt::TabFocusReason);
    Key(Qt::Key_Space);
    EXPECT_EQ(form->Edit1->text(), "");
    EXPECT_EQ(form->Edit2->text(), "");
    EXPECT_EQ(form->Edit3->text(), "");
    EXPECT_EQ(form->Memo1->Text(), "");
    EXPECT_EQ(solver::Values().c, 2) << "the solve command's values stay";
}

TEST_F(MainWindow, AFailureShowsTheErrorBoxAndTheFocusComesBack) {
    QString title, message;
    WhenModal([&](QWidget* box) {
        title = box->windowTitle();
        message = MessageOf(box);
        KeyInBox(box, Qt::Key_Return);
    });
    form->Edit2->setFocus();
    Key(Qt::Key_Return);  // all fields empty
    EXPECT_EQ(title, "Dazudozuv");
    EXPECT_EQ(message, "'' n'est pas une valeur en virgule flottante correcte.");
    EXPECT_TRUE(Lines().empty());
    EXPECT_TRUE(QTest::qWaitFor([&] { return Focused() == form->Edit2; }));
    EXPECT_TRUE(form->isVisible());
}

TEST_F(MainWindow, AMillionCharacterFieldGivesItsErrorBox) {
    std::string reported;
    forms::SetFailureReporter([&](const std::string&, const std::string& m) { reported = m; });
    form->Edit1->SetText(std::string(1'000'000, '1') + "x");
    form->Edit1->setFocus();
    Key(Qt::Key_Return);
    forms::SetFailureReporter({});
    EXPECT_EQ(reported.size(), 1'000'001u + std::string(solver::texts::kNotAFloat).size() + 1);
    EXPECT_EQ(form->Edit1->Text().size(), 1'000'001u) << "the field keeps its text";
}

TEST_F(MainWindow, TheResultAreaStaysEmptyWhileTheWarningIsOpen) {
    QString title, message;
    std::size_t linesWhileOpen = 99;
    WhenModal([&](QWidget* box) {
        title = box->windowTitle();
        message = MessageOf(box);
        linesWhileOpen = Lines().size();
        KeyInBox(box, Qt::Key_Escape);
    });
    Type("1", "1", "1");
    Key(Qt::Key_Return);
    EXPECT_EQ(title, "Avertissement");
    EXPECT_EQ(message, "Delta Negatif ! Pas de Solutions...");
    EXPECT_EQ(linesWhileOpen, 0u);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"La valeur de Delta est : -3",
                                                 solver::texts::kSeparatorLine}));
}

// What a screen reader hears after Enter, with the focus left in the field.
QString Announced(const TForm1* form) {
    auto* notification = form->findChild<forms::TNotification*>();
    return notification && notification->isVisible() ? notification->accessibleName() : QString();
}

TEST_F(MainWindow, AfterASolveTheResultIsSpokenWithoutMovingTheFocus) {
    Type("1", "-3", "2");
    Key(Qt::Key_Return);
    EXPECT_EQ(Announced(form),
              QString::fromUtf8("La valeur de Delta est : 1. Le système admet 2 solutions: "
                                "sol1 = 1. et : sol2 = 2."));
    EXPECT_EQ(Focused(), form->Edit3);

    // "Résoudre" clicked with the mouse: the focus stays where it was too.
    form->Edit2->setFocus();
    form->Edit2->SetText("2");
    form->Edit3->SetText("1");
    QTest::mouseClick(form->Button2, Qt::LeftButton);
    EXPECT_EQ(Announced(form),
              QString::fromUtf8("La valeur de Delta est : 0. Le système admet une solution "
                                "double : sol = -1."));
}

TEST_F(MainWindow, WithoutRootsTheNoticeIsSpokenAgainWithTheDiscriminant) {
    WhenModal([](QWidget* box) { KeyInBox(box, Qt::Key_Return); });
    Type("1", "1", "1");
    Key(Qt::Key_Return);
    EXPECT_EQ(Announced(form), "Delta Negatif ! Pas de Solutions... La valeur de Delta est : -3.");
}

TEST_F(MainWindow, AFirstDegreeEquationWithNothingWrittenSpeaksItsNotice) {
    WhenModal([](QWidget* box) { KeyInBox(box, Qt::Key_Return); });
    Type("0", "2", "4");
    Key(Qt::Key_Return);
    EXPECT_EQ(Announced(form), QString::fromUtf8("Equation du Premier Degré (ax+b=0)."));
}

TEST_F(MainWindow, AFailedSolveLeavesTheSpeakingToTheErrorBox) {
    std::vector<std::string> reported;
    forms::SetFailureReporter(
        [&](const std::string&, const std::string& message) { reported.push_back(message); });
    Type("1", "-3", "x");
    Key(Qt::Key_Return);
    forms::SetFailureReporter({});
    EXPECT_EQ(reported.size(), 1u);
    EXPECT_EQ(Announced(form), QString());
}

TEST_F(MainWindow, ScreenReadersSeeAFrameAndEveryReachableControlByAFrenchName) {
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(form);
    ASSERT_TRUE(window);
    EXPECT_EQ(window->role(), QAccessible::Window);  // "frame" on AT-SPI
    EXPECT_EQ(window->text(QAccessible::Name), form->windowTitle());
    for (QWidget* w : form->findChildren<QWidget*>()) {
        const bool reachable = w->focusPolicy() != Qt::NoFocus ||
                               qobject_cast<QAbstractButton*>(w) ||
                               qobject_cast<QAbstractSlider*>(w);
        if (!reachable || !w->isVisibleTo(form)) continue;
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
        ASSERT_TRUE(iface);
        EXPECT_FALSE(iface->text(QAccessible::Name).isEmpty())
            << w->metaObject()->className() << " " << w->objectName().toStdString();
    }
    // The red rule is decoration.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(form->Shape2)->role(), QAccessible::Separator);
}

TEST_F(MainWindow, TheHelpButtonShowsTheHelpNoticeAndF1AsksForTopic1) {
    struct Recorder : forms::HelpSystem {
        std::vector<std::pair<std::string, int>> requests;
        void ShowTopic(const std::string& file, int context) override {
            requests.emplace_back(file, context);
        }
    } help;
    forms::SetHelpSystem(&help);
    app.SetHelpFile("C:\\Program Files\\Fichiers communs\\Microsoft Shared\\sh.hlp");
    QString title, message;
    WhenModal([&](QWidget* box) {
        title = box->windowTitle();
        message = MessageOf(box);
        KeyInBox(box, Qt::Key_F1);
        KeyInBox(box, Qt::Key_Return);
    });
    QTest::mouseClick(form->SpeedButton1, Qt::LeftButton);
    forms::SetHelpSystem(nullptr);
    EXPECT_EQ(title, "Information");
    EXPECT_EQ(message, "Aide indisponible pour le moment !");
    ASSERT_EQ(help.requests.size(), 1u);
    EXPECT_EQ(help.requests[0],
              std::make_pair(std::string("C:\\Program Files\\Fichiers communs\\Microsoft "
                                         "Shared\\sh.hlp"),
                             1));
    EXPECT_TRUE(QTest::qWaitFor([&] { return Focused() == form->Edit1; }))
        << "the flat button never takes the focus";
}

// Ends a loop that should have ended by itself, so that a fault fails the
// test instead of hanging it.
void Guard() {
    QTimer::singleShot(10000, [] { QCoreApplication::exit(99); });
}

TEST_F(MainWindow, QuitterEndsTheProgramWithZero) {
    QTimer::singleShot(0, [&] {
        form->Button3->setFocus(Qt::TabFocusReason);
        Key(Qt::Key_Return);
    });
    Guard();
    EXPECT_EQ(app.Run(), 0);
}

TEST_F(MainWindow, TheCloseBoxEndsTheProgramWithZero) {
    QTimer::singleShot(0, [&] { form->close(); });
    Guard();
    EXPECT_EQ(app.Run(), 0);
}

// The environment's locale, changed for one test.
class MainWindowLocale : public MainWindow {
protected:
    std::string saved = std::getenv("LC_ALL") ? std::getenv("LC_ALL") : "";
    void TearDown() override {
        ::setenv("LC_ALL", saved.c_str(), 1);
        std::setlocale(LC_ALL, "");
        MainWindow::TearDown();
    }
};

TEST_F(MainWindowLocale, ANewSeparatorHoldsForTheNextSolve) {
    ::setenv("LC_ALL", "C", 1);
    QEvent change(QEvent::LocaleChange);
    QCoreApplication::sendEvent(QCoreApplication::instance(), &change);
    ASSERT_EQ(solver::DecimalSeparator(), '.');
    Type("2", "-1", "0");
    Key(Qt::Key_Return);
    EXPECT_EQ(Lines().back(), "sol2 = 0.5");

    ::setenv("LC_ALL", "fr_FR.UTF-8", 1);
    QCoreApplication::sendEvent(QCoreApplication::instance(), &change);
    EXPECT_EQ(solver::DecimalSeparator(), ',');
    Key(Qt::Key_Return);
    EXPECT_EQ(Lines().back(), "sol2 = 0,5");
}

}  // namespace
