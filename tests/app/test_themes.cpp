// Both windows and the notices under a light, a dark and a high-contrast
// desktop palette: every text reads on its own background (WCAG 2 AA,
// 4.5:1), the windows keep their designed colours with black texts, and the
// context menus follow the desktop. One screenshot of the real main window
// under the dark palette shows the result lines dark on white.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <map>
#include <optional>

#include "app/Unit1.h"
#include "app/Unit2.h"
#include "forms/application.h"
#include "forms/message_form.h"
#include "forms/palette.h"
#include "solver/number_text.h"
#include "solver/solve_command.h"

namespace {

int argc = 1;
char arg0[] = "app_theme_tests";
char* argv[] = {arg0, nullptr};

// A dark Fusion palette, as qt6ct's "darker" scheme or a dark platform
// theme gives it.
QPalette Dark() {
    QPalette p(Qt::white, QColor(53, 53, 53), QColor(75, 75, 75), QColor(25, 25, 25),
               QColor(40, 40, 40), Qt::white, QColor(42, 42, 42));
    p.setColor(QPalette::Highlight, QColor(42, 130, 218));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::ToolTipBase, QColor(53, 53, 53));
    p.setColor(QPalette::ToolTipText, Qt::white);
    return p;
}

// White on black with a cyan selection, as the high-contrast black themes.
QPalette HighContrast() {
    QPalette p(Qt::white, Qt::black, Qt::white, Qt::white, Qt::gray, Qt::white, Qt::black);
    p.setColor(QPalette::Button, Qt::black);
    p.setColor(QPalette::ButtonText, Qt::white);
    p.setColor(QPalette::Highlight, QColor(26, 235, 255));
    p.setColor(QPalette::HighlightedText, Qt::black);
    return p;
}

struct Theme {
    const char* name;
    QPalette (*palette)();
};

void PrintTo(const Theme& row, std::ostream* os) { *os << row.name; }

const Theme kThemes[] = {
    {"light", forms::LightPalette},
    {"dark", Dark},
    {"high_contrast", HighContrast},
};

struct Colours {
    QColor text, background;
};

// The colour behind a control that paints no background of its own.
QColor Behind(const QWidget* widget) {
    for (const QWidget* w = widget->parentWidget(); w; w = w->parentWidget())
        if (w->autoFillBackground() || w->isWindow())
            return w->palette().color(QPalette::Active, w->backgroundRole());
    return Qt::white;
}

// The colours the style draws a control's text with, or nothing for a
// control that shows no text.
std::optional<Colours> TextColours(const QWidget* w) {
    const auto c = [w](QPalette::ColorRole role) {
        return w->palette().color(QPalette::Active, role);
    };
    if (auto* tool = qobject_cast<const QToolButton*>(w); tool && tool->autoRaise())
        return Colours{c(QPalette::ButtonText), Behind(w)};
    if (qobject_cast<const QAbstractButton*>(w))
        return Colours{c(QPalette::ButtonText), c(QPalette::Button)};
    if (qobject_cast<const QLineEdit*>(w)) return Colours{c(QPalette::Text), c(QPalette::Base)};
    if (auto* edit = qobject_cast<const QPlainTextEdit*>(w)) {
        const QPalette& v = edit->viewport()->palette();
        return Colours{v.color(QPalette::Active, QPalette::Text),
                       v.color(QPalette::Active, QPalette::Base)};
    }
    if (auto* label = qobject_cast<const QLabel*>(w); label && !label->text().isEmpty())
        return Colours{c(QPalette::WindowText),
                       w->autoFillBackground() ? c(w->backgroundRole()) : Behind(w)};
    return std::nullopt;
}

// Every control of `window` that shows a text: its contrast.
std::map<std::string, double> Contrasts(const QWidget* window) {
    std::map<std::string, double> contrasts;
    for (const QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window)) continue;
        if (const auto colours = TextColours(w))
            contrasts[w->objectName().toStdString()] =
                forms::ContrastRatio(colours->text, colours->background);
    }
    return contrasts;
}

class Themed : public ::testing::TestWithParam<Theme> {
protected:
    forms::TApplication app{argc, argv};
    QPalette desktop_ = QGuiApplication::palette();

    void SetUp() override {
        solver::InitArithmetic();
        solver::SetDecimalSeparator(',');
        solver::Values() = {};
        QApplication::setPalette(GetParam().palette());
        app.SetTitle("Dazudozuv");
        app.CreateForm(Form1);
        app.CreateForm(Form2);
        Form1->Show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
    }
    void TearDown() override {
        Form2->hide();
        QApplication::setPalette(desktop_);
        solver::ReadNumberSettings();
    }

    // Types into the fields the way a user does and presses Enter.
    static void TypeAndSolve(const char* a, const char* b, const char* c) {
        for (auto [field, text] :
             {std::pair{Form1->Edit1, a}, {Form1->Edit2, b}, {Form1->Edit3, c}}) {
            field->setFocus(Qt::TabFocusReason);
            QTest::keyClicks(field, text);
        }
        QTest::keyClick(Form1->Edit3, Qt::Key_Return);
    }

    static void ExpectReadable(const QWidget* window, std::size_t atLeast) {
        const auto contrasts = Contrasts(window);
        std::string names;
        for (const auto& entry : contrasts) names += entry.first + " ";
        EXPECT_GE(contrasts.size(), atLeast) << window->objectName().toStdString() << ": " << names;
        for (const auto& [name, contrast] : contrasts)
            EXPECT_GE(contrast, forms::kMinimumContrast)
                << window->objectName().toStdString() << "." << name;
    }
};

TEST_P(Themed, EveryTextOfBothWindowsReadsOnItsBackground) {
    TypeAndSolve("2", "3", "1");
    Form2->Show();
    QApplication::processEvents();
    ASSERT_EQ(Form2->Label13->Caption(), "2");
    // Main window: 5 labels, "?", 3 fields, 3 buttons, the result area;
    // canonical form: 18 labels and "Fermer".
    ExpectReadable(Form1, 13);
    ExpectReadable(Form2, 19);
}

TEST_P(Themed, TheWindowsKeepTheirDesignedColoursWithBlackTexts) {
    for (forms::TForm* form :
         {static_cast<forms::TForm*>(Form1), static_cast<forms::TForm*>(Form2)}) {
        EXPECT_EQ(form->palette().color(QPalette::Window), QColor(247, 244, 244));
        EXPECT_EQ(form->palette().color(QPalette::WindowText), QColor(Qt::black));
    }
    EXPECT_EQ(Form1->Edit1->palette().color(QPalette::Base), QColor(Qt::white));
    EXPECT_EQ(Form1->Edit1->palette().color(QPalette::Text), QColor(Qt::black));
    EXPECT_EQ(Form1->Memo1->viewport()->palette().color(QPalette::Base), QColor(Qt::white));
    EXPECT_EQ(Form1->Memo1->viewport()->palette().color(QPalette::Text), QColor(Qt::black));
    EXPECT_EQ(Form1->SpeedButton1->palette().color(QPalette::ButtonText), QColor(Qt::blue));
    EXPECT_EQ(Form1->Shape2->penColor(), QColor(Qt::red));
    EXPECT_EQ(Form1->Edit1->palette().color(QPalette::Highlight),
              forms::LightPalette().color(QPalette::Highlight));
}

TEST_P(Themed, NoticesAndTheErrorBoxRead) {
    const forms::TMessageForm notice("Information", QStyle::SP_MessageBoxInformation,
                                     "Aide indisponible pour le moment !", 1, Form1);
    ExpectReadable(&notice, 2);  // the text and "OK"
    const forms::TMessageForm error("Dazudozuv", QStyle::SP_MessageBoxCritical,
                                    "'' n'est pas une valeur en virgule flottante correcte.", 0,
                                    Form1);
    ExpectReadable(&error, 2);
}

// A theme chosen while the program runs reaches the open windows too.
TEST_P(Themed, AThemeChangedWhileRunningKeepsTheTextsReadable) {
    QApplication::setPalette(Dark());
    ExpectReadable(Form1, 13);
    QApplication::setPalette(GetParam().palette());
    ExpectReadable(Form1, 13);
    EXPECT_EQ(Form1->Label1->palette().color(QPalette::WindowText), QColor(Qt::black));
}

// The result area's context menu is a window of the desktop's: it takes the
// desktop's palette, not the designed one.
TEST_P(Themed, ContextMenusFollowTheDesktop) {
    QPalette menuPalette;
    bool opened = false;
    QTimer::singleShot(50, [&] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            opened = true;
            menuPalette = menu->palette();
            menu->close();
        }
    });
    Form1->Memo1->setFocus();
    QTest::keyClick(Form1->Memo1, Qt::Key_F10, Qt::ShiftModifier);
    ASSERT_TRUE(opened);
    EXPECT_EQ(menuPalette.color(QPalette::Window), GetParam().palette().color(QPalette::Window));
    EXPECT_EQ(menuPalette.color(QPalette::WindowText),
              GetParam().palette().color(QPalette::WindowText));
}

INSTANTIATE_TEST_SUITE_P(Palettes, Themed, ::testing::ValuesIn(kThemes),
                         [](const auto& info) { return std::string(info.param.name); });

// The real main window drawn under the dark palette after a solve: the
// result area is white and its lines are dark.
TEST(ThemedScreenshot, TheResultAreaShowsDarkTextOnWhiteUnderADarkPalette) {
    forms::TApplication app{argc, argv};
    const QPalette desktop = QGuiApplication::palette();
    solver::InitArithmetic();
    solver::SetDecimalSeparator(',');
    QApplication::setPalette(Dark());
    app.CreateForm(Form1);
    Form1->Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
    for (auto [field, text] :
         {std::pair{Form1->Edit1, "1"}, {Form1->Edit2, "-3"}, {Form1->Edit3, "2"}}) {
        field->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(field, text);
    }
    QTest::keyClick(Form1->Edit3, Qt::Key_Return);
    ASSERT_EQ(Form1->Memo1->Lines().size(), 6u);

    const QImage shot = Form1->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRect area = Form1->Memo1->viewport()->geometry().translated(Form1->Memo1->pos());
    std::map<QRgb, int> counts;
    int dark = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor pixel = shot.pixelColor(x, y);
            ++counts[pixel.rgb()];
            if (forms::ContrastRatio(pixel, Qt::white) >= 7) ++dark;
        }
    const auto background =
        std::max_element(counts.begin(), counts.end(),
                         [](const auto& a, const auto& b) { return a.second < b.second; });
    EXPECT_EQ(QColor(background->first), QColor(Qt::white));
    // Six lines of text in an 11-pixel font leave some hundreds of dark
    // pixels; white or light grey text would leave none.
    EXPECT_GT(dark, 300);
    QApplication::setPalette(desktop);
    solver::ReadNumberSettings();
}

}  // namespace
