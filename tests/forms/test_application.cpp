// The application object: form creation, the message loop's end, failures
// caught where handlers run, French toolkit texts, fonts, locale changes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <cfenv>
#include <clocale>
#include <cstdint>
#include <cstdlib>

#include "forms/application.h"
#include "forms/button.h"
#include "forms/edit.h"
#include "forms/form.h"
#include "forms/invoke.h"
#include "forms/label.h"
#include "forms/memo.h"
#include "solver/arithmetic.h"
#include "solver/failures.h"
#include "solver/number_text.h"

namespace {

int argc = 1;
char arg0[] = "forms_controls_tests";
char* argv[] = {arg0, nullptr};

// Records what would go to the error box.
struct Reported {
    std::vector<std::pair<std::string, std::string>> failures;
    Reported() {
        forms::SetFailureReporter(
            [this](const std::string& t, const std::string& m) { failures.emplace_back(t, m); });
    }
    ~Reported() { forms::SetFailureReporter({}); }
};

class Window : public forms::TForm {
public:
    forms::TButton* button = new forms::TButton(this);
    Window() {
        resize(200, 100);
        button->setGeometry(10, 10, 100, 25);
        Loaded();
    }
};

// Ends a loop that should have ended by itself, so that a fault fails the
// test instead of hanging it.
void Guard(int ms = 10000) {
    QTimer::singleShot(ms, [] { QCoreApplication::exit(99); });
}

TEST(Invoke, AFailureInAHandlerIsReportedWithTheTitleAndGoesNoFurther) {
    forms::TApplication app(argc, argv);
    app.SetTitle("Dazudozuv");
    Reported reported;
    Window w;
    int after = 0;
    w.button->SetOnClick([&] {
        solver::ParseNumber("abc");
        ++after;
    });
    EXPECT_NO_THROW(w.button->click());
    EXPECT_EQ(after, 0);
    ASSERT_EQ(reported.failures.size(), 1u);
    EXPECT_EQ(reported.failures[0].first, "Dazudozuv");
    EXPECT_EQ(reported.failures[0].second,
              "'abc' n'est pas une valeur en virgule flottante correcte");
    // The window is still usable.
    w.button->SetOnClick([&] { ++after; });
    w.button->click();
    EXPECT_EQ(after, 1);
}

TEST(Invoke, OutOfMemoryIsReportedInFrench) {
    Reported reported;
    forms::Invoke([] { throw std::bad_alloc(); });
    ASSERT_EQ(reported.failures.size(), 1u);
    EXPECT_EQ(reported.failures[0].second, "M\xE9moire insuffisante");
}

TEST(Application, ClosingTheMainFormEndsRunWithZeroAndOthersDoNot) {
    // The pointers outlive the application, which clears them when it ends.
    Window* main = nullptr;
    Window* other = nullptr;
    forms::TApplication app(argc, argv);
    app.CreateForm(main);
    app.CreateForm(other);
    ASSERT_TRUE(main && other);
    EXPECT_EQ(app.MainForm(), main);
    bool runningAfterOtherClosed = false;
    QTimer::singleShot(0, [&] {
        other->show();
        other->close();
        // Reached only if closing the other form left the loop running.
        QTimer::singleShot(20, [&] {
            runningAfterOtherClosed = main->isVisible();
            main->close();
        });
    });
    Guard();
    EXPECT_EQ(app.Run(), 0);
    EXPECT_TRUE(runningAfterOtherClosed);
}

// A label that takes no focus, then a field, then a button.
class TwoControls : public forms::TForm {
public:
    forms::TLabel* label = new forms::TLabel(this);
    forms::TEdit* edit = new forms::TEdit(this);
    forms::TButton* button = new forms::TButton(this);
    TwoControls() {
        resize(200, 100);
        label->SetCaption("Coefficient");
        edit->setGeometry(10, 30, 100, 21);
        button->setGeometry(10, 60, 100, 25);
        Loaded();
    }
};

TEST(Application, RunShowsTheMainFormWithTheFocusInItsFirstControl) {
    TwoControls* main = nullptr;
    forms::TApplication app(argc, argv);
    app.CreateForm(main);
    QWidget* focused = nullptr;
    bool visible = false;
    QTimer::singleShot(0, [&] {
        visible = QTest::qWaitForWindowActive(main) && main->isVisible();

        focused = QApplication::focusWidget();
        main->close();
    });
    Guard();
    EXPECT_EQ(app.Run(), 0);
    EXPECT_TRUE(visible);
    EXPECT_EQ(focused, main->edit) << "the first control that takes the focus";
}

TEST(Application, FormsAreDestroyedWithTheApplication) {
    Window* form = nullptr;
    QPointer<Window> watch;
    {
        forms::TApplication app(argc, argv);
        app.CreateForm(form);
        watch = form;
        ASSERT_TRUE(watch);
    }
    EXPECT_FALSE(watch);
    EXPECT_EQ(form, nullptr);
    EXPECT_EQ(forms::Application(), nullptr);
}

// A window whose construction leaves the silent setting behind, and the
// processor rounding upwards with a 53-bit significand, as foreign code may
// (graphics drivers are known to lower the x87 precision).
class Careless : public forms::TForm {
public:
    Careless() {
        solver::RestoreArithmetic({solver::ArithmeticMode::Silent, true, false, false});
        std::fesetround(FE_UPWARD);
        std::uint16_t controlWord;
        asm volatile("fnstcw %0" : "=m"(controlWord));
        controlWord = std::uint16_t((controlWord & ~0x0300) | 0x0200);  // precision: double
        asm volatile("fldcw %0" : : "m"(controlWord));
    }
};

TEST(Application, CreatingAFormKeepsTheArithmeticSetting) {
    if (solver::kSoftwareExtended)
        GTEST_SKIP() << "the software extended type has no processor setting";
    solver::InitArithmetic();
    const solver::ArithmeticState before = solver::CurrentArithmetic();
    Careless* form = nullptr;
    forms::TApplication app(argc, argv);
    app.CreateForm(form);
    EXPECT_EQ(solver::CurrentArithmetic(), before);
    EXPECT_TRUE(solver::ProcessorInNormalState());
    // Both settings, seen in the processor's own arithmetic.
    volatile long double one = 1;
    volatile long double below64Bits = 0x1p-60L;     // lost with a 53-bit significand
    volatile long double belowHalfAnUlp = 0x1p-70L;  // kept when rounding upwards
    EXPECT_NE(one + below64Bits, one) << "the 64-bit significand again";
    EXPECT_EQ(one + belowHalfAnUlp, one) << "rounding to nearest again";
}

TEST(Application, QtTextsAreFrench) {
    forms::TApplication app(argc, argv);
    QLineEdit edit;
    QPlainTextEdit memo;
    memo.setReadOnly(true);
    memo.setPlainText("x");
    for (QMenu* menu : {edit.createStandardContextMenu(), memo.createStandardContextMenu()}) {
        QStringList texts;
        for (QAction* a : menu->actions()) texts << a->text().section('\t', 0, 0).remove('&');
        EXPECT_TRUE(texts.contains("Copier")) << texts.join(", ").toStdString();
        EXPECT_TRUE(texts.contains(QString::fromUtf8("Tout sélectionner")))
            << texts.join(", ").toStdString();
        delete menu;
    }
}

struct FontCase {
    const char* asked;
    const char* installed;
};

class Fonts : public ::testing::TestWithParam<FontCase> {};

// A widget given a font of a missing family, as the windows' layouts give
// theirs, gets the same font in the stand-in family; its children inherit it.
TEST_P(Fonts, MissingFamiliesGetMetricCompatibleOnes) {
    forms::TApplication app(argc, argv);
    QWidget widget;
    QWidget* child = new QWidget(&widget);
    QFont font(QString::fromLatin1(GetParam().asked));
    font.setPixelSize(13);
    font.setBold(true);
    widget.setFont(font);
    EXPECT_EQ(widget.font().family(), GetParam().installed);
    EXPECT_EQ(QFontInfo(widget.font()).family(), GetParam().installed);
    EXPECT_EQ(widget.font().pixelSize(), 13);
    EXPECT_TRUE(widget.font().bold());
    EXPECT_EQ(QFontInfo(child->font()).family(), GetParam().installed);
}

TEST(Fonts, AnInstalledFamilyKeepsItsOwnFonts) {
    forms::TApplication app(argc, argv);
    QWidget widget;
    widget.setFont(QFont(QStringLiteral("Liberation Serif")));
    EXPECT_EQ(widget.font().family(), "Liberation Serif");
    EXPECT_EQ(QFontInfo(widget.font()).family(), "Liberation Serif");
}

INSTANTIATE_TEST_SUITE_P(Families, Fonts,
                         ::testing::Values(FontCase{"MS Sans Serif", "Liberation Sans"},
                                           FontCase{"Verdana", "DejaVu Sans"},
                                           FontCase{"Courier New", "Liberation Mono"},
                                           FontCase{"Comic Sans MS", "Comic Neue"}));

// Fields and result areas take their window's font;
// the application's default font, which notices, menus and tooltips use, is
// the same before and after.
TEST(Application, FieldsTakeTheirWindowsFontAndLeaveTheDefaultFontAlone) {
    forms::TApplication app(argc, argv);
    const QFont defaultFont = QApplication::font();
    forms::TForm window;
    QFont font(QStringLiteral("Courier New"));
    font.setPixelSize(23);
    window.setFont(font);

    auto* edit = new forms::TEdit(&window);
    EXPECT_EQ(QApplication::font(), defaultFont);
    auto* memo = new forms::TMemo(&window);
    EXPECT_EQ(QApplication::font(), defaultFont);
    auto* orphan = new forms::TEdit;

    EXPECT_EQ(edit->font(), window.font());
    EXPECT_EQ(memo->font(), window.font());
    EXPECT_EQ(memo->document()->defaultFont(), window.font());
    EXPECT_EQ(QFont(), defaultFont);
    EXPECT_EQ(orphan->font(), defaultFont);
    EXPECT_EQ(QFontInfo(edit->font()).family(), "Liberation Mono");
    delete orphan;
}

TEST(Application, TooltipsWakeUpAfterHalfASecond) {
    forms::TApplication app(argc, argv);
    EXPECT_EQ(QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay), 500);
    EXPECT_EQ(forms::HintHidePause(), 2500);
}

// The environment's locale, set for one test.
class Locale : public ::testing::Test {
protected:
    std::string saved = std::getenv("LC_ALL") ? std::getenv("LC_ALL") : "";
    void TearDown() override {
        ::setenv("LC_ALL", saved.c_str(), 1);
        std::setlocale(LC_ALL, "");
        solver::ReadNumberSettings();
    }
    static void Announce() {
        QEvent change(QEvent::LocaleChange);
        QCoreApplication::sendEvent(QCoreApplication::instance(), &change);
    }
};

TEST_F(Locale, ALocaleChangeReadsTheSeparatorAgain) {
    forms::TApplication app(argc, argv);
    ::setenv("LC_ALL", "C", 1);
    Announce();
    EXPECT_EQ(solver::DecimalSeparator(), '.');
    ::setenv("LC_ALL", "fr_FR.UTF-8", 1);
    EXPECT_EQ(solver::DecimalSeparator(), '.') << "nothing changes before the announcement";
    Announce();
    EXPECT_EQ(solver::DecimalSeparator(), ',');
    EXPECT_EQ(solver::ParseNumber("0,5"), 0.5L);
    ::setenv("LC_ALL", "C", 1);
    Announce();
    EXPECT_EQ(solver::DecimalSeparator(), '.');
}

}  // namespace

// A window with one label in a character height of its own.
class Labelled : public forms::TForm {
public:
    forms::TLabel* label = new forms::TLabel(this);
    Labelled() {
        resize(300, 100);
        label->move(10, 10);
        label->SetCaption("Forme mod\xE8le");
        label->setProperty("fontHeight", QVariant(-32));
        Loaded();
    }
};

TEST(Application, EveryWindowsLabelsHaveTheirCaptionsSizeInTheirFontOnceShown) {
    // The references outlive the application, which clears them as it ends.
    Labelled* main = nullptr;
    Labelled* hidden = nullptr;
    forms::TApplication app(argc, argv);
    app.CreateForm(main);
    app.CreateForm(hidden);  // created hidden, like the canonical-form window
    EXPECT_EQ(main->label->font().pixelSize(), 32);
    EXPECT_EQ(main->label->size(), main->label->sizeHint());

    hidden->Show();
    QApplication::processEvents();
    EXPECT_EQ(hidden->label->font().pixelSize(), 32);
    EXPECT_EQ(hidden->label->size(), hidden->label->sizeHint());
    EXPECT_EQ(hidden->label->size(), main->label->size());

    hidden->label->SetCaption("X");
    EXPECT_EQ(hidden->label->size(), hidden->label->sizeHint())
        << "a new caption is measured at once";
    EXPECT_EQ(hidden->label->width(), hidden->label->fontMetrics().horizontalAdvance(u'X'));
    hidden->Close();
}
