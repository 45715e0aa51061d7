// The palette a window is drawn with: texts that read on the designed
// colours whatever the desktop's palette, and the contrast measure itself.
#include <gtest/gtest.h>

#include <QGuiApplication>

#include "forms/form.h"
#include "forms/palette.h"

namespace {

TEST(Contrast, MeasuresTheWcagRatio) {
    EXPECT_NEAR(forms::ContrastRatio(Qt::black, Qt::white), 21.0, 1e-9);
    EXPECT_NEAR(forms::ContrastRatio(Qt::white, Qt::white), 1.0, 1e-9);
    EXPECT_NEAR(forms::ContrastRatio(Qt::white, Qt::black), 21.0, 1e-9);  // symmetric
    // #777777 on white: the classic just-below-AA grey.
    EXPECT_NEAR(forms::ContrastRatio(QColor(0x77, 0x77, 0x77), Qt::white), 4.48, 0.01);
}

// Without a desktop theme Qt draws with its own light palette: a light
// desktop keeps exactly the colours it had.
TEST(FormPalette, TheLightPaletteIsQtsOwn) {
    const QPalette qt = QGuiApplication::palette();
    const QPalette light = forms::LightPalette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            if (role == QPalette::NoRole) continue;
            const auto r = static_cast<QPalette::ColorRole>(role);
            EXPECT_EQ(light.color(group, r), qt.color(group, r))
                << "group " << group << " role " << role;
        }
}

QPalette Dark() {
    QPalette p(Qt::white, QColor(53, 53, 53), QColor(75, 75, 75), QColor(25, 25, 25),
               QColor(40, 40, 40), Qt::white, QColor(42, 42, 42));
    p.setColor(QPalette::Highlight, QColor(42, 130, 218));
    return p;
}

QPalette HighContrastWhite() {
    QPalette p(Qt::black, Qt::white, Qt::white, Qt::black, Qt::gray, Qt::black, Qt::white);
    p.setColor(QPalette::Highlight, QColor(55, 0, 110));
    p.setColor(QPalette::HighlightedText, Qt::white);
    return p;
}

const QColor kDesigned(247, 244, 244);

TEST(FormPalette, ADarkDesktopGivesTheLightTextsOnTheDesignedColour) {
    const QPalette p = forms::FormPalette(Dark(), kDesigned);
    EXPECT_EQ(p.color(QPalette::Window), kDesigned);
    EXPECT_EQ(p.color(QPalette::WindowText), Qt::black);
    EXPECT_EQ(p.color(QPalette::Text), Qt::black);
    EXPECT_EQ(p.color(QPalette::Base), Qt::white);
    EXPECT_EQ(p.color(QPalette::Highlight), forms::LightPalette().color(QPalette::Highlight));
}

TEST(FormPalette, AReadableLightDesktopKeepsItsOwnColours) {
    const QPalette p = forms::FormPalette(HighContrastWhite(), kDesigned);
    EXPECT_EQ(p.color(QPalette::Window), kDesigned);
    EXPECT_EQ(p.color(QPalette::Highlight), QColor(55, 0, 110));
    EXPECT_EQ(p.color(QPalette::Mid), QColor(Qt::gray));
}

// A light desktop palette with one grey text colour, just above or just
// below 4.5:1 on the colour it stands on: kept just above, replaced by the
// light palette's black just below.
struct ThresholdCase {
    const char* reason;
    QPalette::ColorRole role;
    QColor grey;
    bool kept;
};

void PrintTo(const ThresholdCase& c, std::ostream* os) { *os << c.reason; }

class ContrastThreshold : public ::testing::TestWithParam<ThresholdCase> {};

TEST_P(ContrastThreshold, KeepsTheDesktopsTextsFromFourAndAHalfToOne) {
    QPalette desktop = forms::LightPalette();
    desktop.setColor(GetParam().role, GetParam().grey);
    const QPalette p = forms::FormPalette(desktop, kDesigned);
    for (auto group : {QPalette::Active, QPalette::Inactive})
        EXPECT_EQ(p.color(group, GetParam().role),
                  GetParam().kept ? GetParam().grey : QColor(Qt::black));
}

INSTANTIATE_TEST_SUITE_P(
    Greys, ContrastThreshold,
    ::testing::Values(ThresholdCase{"labels: #707070 on the window colour, 4.53",
                                    QPalette::WindowText, QColor(0x70, 0x70, 0x70), true},
                      ThresholdCase{"labels: #717171 on the window colour, 4.46",
                                    QPalette::WindowText, QColor(0x71, 0x71, 0x71), false},
                      ThresholdCase{"fields: #767676 on white, 4.54", QPalette::Text,
                                    QColor(0x76, 0x76, 0x76), true},
                      ThresholdCase{"fields: #777777 on white, 4.48", QPalette::Text,
                                    QColor(0x77, 0x77, 0x77), false},
                      ThresholdCase{"buttons: #6C6C6C on the light grey, 4.57",
                                    QPalette::ButtonText, QColor(0x6C, 0x6C, 0x6C), true},
                      ThresholdCase{"buttons: #6E6E6E on the light grey, 4.43",
                                    QPalette::ButtonText, QColor(0x6E, 0x6E, 0x6E), false}));

TEST(FormPalette, EveryRoleCountsAsSetSoNoControlTakesTheDesktopsInstead) {
    const QPalette p = forms::FormPalette(Dark(), kDesigned);
    for (int role = 0; role < QPalette::NColorRoles; ++role)
        EXPECT_TRUE(p.isBrushSet(QPalette::Active, static_cast<QPalette::ColorRole>(role))) << role;
}

struct Placement {
    const char* reason;
    QRect outer;
    QRect available;
    QPoint expected;
};

void PrintTo(const Placement& row, std::ostream* os) { *os << row.reason; }

const Placement kPlacements[] = {
    {"fits: stays exactly where designed", {273, 214, 386, 210}, {0, 0, 1280, 800}, {273, 214}},
    {"scaled 1280x800 (640x400): moved left and up just enough",
     {273, 214, 386, 210},
     {0, 0, 640, 400},
     {254, 190}},
    {"only the right edge overflows", {420, 226, 397, 118}, {0, 0, 640, 400}, {243, 226}},
    {"above and left of the area: moved in", {-50, -20, 100, 100}, {0, 30, 640, 400}, {0, 30}},
    {"second screen to the right: stays on it",
     {1300, 10, 200, 100},
     {1280, 0, 1024, 768},
     {1300, 10}},
    {"larger than the area: its top-left corner shows",
     {100, 100, 900, 500},
     {0, 0, 640, 400},
     {0, 0}},
};

class PlaceOnScreen : public ::testing::TestWithParam<Placement> {};

TEST_P(PlaceOnScreen, MovesAWindowJustEnoughToBeWhollyVisible) {
    const Placement& c = GetParam();
    EXPECT_EQ(forms::PlaceOnScreen(c.outer, c.available), c.expected) << c.reason;
}

INSTANTIATE_TEST_SUITE_P(Cases, PlaceOnScreen, ::testing::ValuesIn(kPlacements));

}  // namespace
