// The curve window on the real widgets: how the keyboard reaches it from
// both context menus, what it draws after each kind of solve, how it follows
// new solves, hides, moves its view, exports its image and reads to screen
// readers, and that its drawing is legible in light and dark palettes at
// scale factors 1 and 2.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFile>
#include <QFileDialog>
#include <QFontMetricsF>
#include <QMenu>
#include <QPointer>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <QXmlStreamReader>
#include <cmath>
#include <functional>

#include "app/Unit1.h"
#include "app/Unit2.h"
#include "app/Unit3.h"
#include "forms/application.h"
#include "forms/invoke.h"
#include "forms/message_form.h"
#include "forms/text.h"
#include "program_fixture.h"
#include "solver/arithmetic.h"
#include "solver/solve_command.h"

namespace {

using curve::Extended;

class CurveWindow : public app_test::ProgramWindows {
protected:
    void SetUp() override {
        solver::InitArithmetic();
        solver::SetDecimalSeparator(',');
        failures.clear();
        forms::SetFailureReporter([this](const std::string&, const std::string& message) {
            failures.push_back(message);
        });
        if (Form3) Form3->hide();
        Form2->hide();
        FocusMain();
    }

    void TearDown() override { forms::SetFailureReporter({}); }

    static void OpenCurve() {
        ShiftF10(Form1->Memo1, 'c');
        ASSERT_NE(Form3, nullptr);
        ASSERT_TRUE(Form3->isVisible());
    }

    static QString PlotDescription() {
        QAccessibleInterface* plot = QAccessible::queryAccessibleInterface(Form3->Plot1);
        return plot ? plot->text(QAccessible::Description) : QString();
    }

    std::vector<std::string> failures;
};

// First: the window does not exist before it is asked for.
TEST_F(CurveWindow, IsCreatedTheFirstTimeCourbeIsChosenFromTheResultAreasMenu) {
    EXPECT_EQ(Form3, nullptr) << "not created at start-up";
    Solve("1", "-3", "2");
    const auto entries = ShiftF10(Form1->Memo1, 'c');
    EXPECT_EQ(entries,
              (std::vector<std::string>{"Copier", "Tout s\xE9lectionner", "Forme mod\xE8le",
                                        "Courbe", "\xC9tude du trin\xF4me"}));
    ASSERT_NE(Form3, nullptr);
    EXPECT_TRUE(Form3->isVisible());
    EXPECT_FALSE(Form2->isVisible()) << "C takes Courbe, not Forme modèle";
    EXPECT_EQ(Form3->Caption(), "Courbe");
    EXPECT_EQ(Form3->Label1->Caption(), "f(x) = 1\xB7x\xB2 - 3\xB7x + 2");
    EXPECT_EQ(Form1->Memo1->Text(),
              "La valeur de Delta est : 1\r\n------------------------------\r\n"
              "Le syst\xE8me admet 2 solutions:\r\nsol1 = 1\r\net :\r\nsol2 = 2\r\n")
        << "the result area is untouched";

    TForm3* first = Form3;
    ShiftF10(Form1->Memo1, 'c');
    EXPECT_EQ(Form3, first) << "chosen again, the same window is raised";
    EXPECT_TRUE(Form3->isVisible());
}

TEST_F(CurveWindow, OpensFromTheMainWindowsBackgroundMenuByKeyboard) {
    Solve("-1", "0", "4");
    const auto entries = ShiftF10(Form1->Button1, 'c');
    EXPECT_EQ(entries,
              (std::vector<std::string>{"Forme mod\xE8le", "Courbe", "\xC9tude du trin\xF4me"}));
    ASSERT_NE(Form3, nullptr);
    EXPECT_TRUE(Form3->isVisible());
    EXPECT_EQ(Form3->Label1->Caption(), "f(x) = -1\xB7x\xB2 + 4");
    // F still takes the canonical form.
    ShiftF10(Form1->Button1, 'f');
    EXPECT_TRUE(Form2->isVisible());
}

TEST_F(CurveWindow, FollowsEachNewSolveWhileShown) {
    Solve("1", "-3", "2");
    OpenCurve();
    Solve("-1", "0", "4");
    EXPECT_EQ(Form3->Label1->Caption(), "f(x) = -1\xB7x\xB2 + 4");
    EXPECT_EQ(PlotDescription(), forms::ToQt("Parabole tourn\xE9"
                                             "e vers le bas, sommet S (0 ; 4), coupe l'axe des "
                                             "abscisses en -2 et en 2, et l'axe des ordonn\xE9"
                                             "es en 4."));
    Solve("0", "2", "4");  // the first-degree notice, then nothing in the result area
    EXPECT_EQ(Form3->Label1->Caption(), "f(x) = 2\xB7x + 4");
    ASSERT_TRUE(Form3->Plot1->function());
    ASSERT_EQ(Form3->Plot1->function()->roots.size(), 1u);
    EXPECT_EQ(Form3->Plot1->function()->roots[0].label, "sol = -2");

    Form3->hide();
    Solve("1", "2", "1");
    OpenCurve();
    EXPECT_EQ(Form3->Label1->Caption(), "f(x) = 1\xB7x\xB2 + 2\xB7x + 1")
        << "read again when shown";
}

TEST_F(CurveWindow, FollowsTheStoredValuesWhileTheWarningNoticeIsOpen) {
    Solve("1", "-3", "2");
    OpenCurve();
    Form1->Edit1->SetText("1");
    Form1->Edit2->SetText("2");
    Form1->Edit3->SetText("5");
    std::string headingDuringNotice;
    app_test::WhenModal([&](QWidget* box) {
        headingDuringNotice = Form3->Label1->Caption();
        QTest::keyClick(box, Qt::Key_Return);
    });
    forms::Invoke([] { Form1->Button2Click(); });
    EXPECT_EQ(headingDuringNotice, "f(x) = 1\xB7x\xB2 + 2\xB7x + 5");
    EXPECT_EQ(Form3->Plot1->function()->vertex.label, "S (-1 ; 4)");
}

TEST_F(CurveWindow, SaysSoInsteadOfDrawingBeforeASolveAndAfterAFailedOne) {
    OpenCurve();
    if (Form1->LastSolveState() == LastSolve::None) {  // run alone: no solve yet
        EXPECT_FALSE(Form3->Plot1->function());
        EXPECT_EQ(PlotDescription(), forms::ToQt(TForm3::kNoSolveYet));
        EXPECT_EQ(Form3->Label1->Caption(), "");
    }
    Solve("", "1", "1");
    EXPECT_EQ(failures.size(), 1u) << "the error box, as before";
    EXPECT_FALSE(Form3->Plot1->function());
    EXPECT_EQ(PlotDescription(), forms::ToQt(TForm3::kSolveFailed));
    Solve("1", "-3", "2");
    EXPECT_TRUE(Form3->Plot1->function());
    Solve("0", "1E3000", "1");  // b·b overflows before Δ is stored
    EXPECT_EQ(failures.size(), 2u);
    EXPECT_FALSE(Form3->Plot1->function());
    Solve("1E-4000", "1E2000", "1");  // the roots overflow after Δ is stored
    EXPECT_EQ(failures.size(), 3u);
    EXPECT_FALSE(Form3->Plot1->function()) << "the roots were not stored";
    EXPECT_EQ(Form3->Label1->Caption(), "");
}

TEST_F(CurveWindow, EscapeAndTheCloseBoxHideItAndTheProgramGoesOn) {
    Solve("1", "-3", "2");
    OpenCurve();
    QTest::keyClick(Form3->Plot1, Qt::Key_Escape);
    EXPECT_FALSE(Form3->isVisible());
    EXPECT_TRUE(Form1->isVisible());
    OpenCurve();
    EXPECT_TRUE(Form3->close());
    EXPECT_FALSE(Form3->isVisible());
    EXPECT_TRUE(Form1->isVisible());
    EXPECT_FALSE(Form3->testAttribute(Qt::WA_QuitOnClose)) << "it never keeps the program alive";
    OpenCurve();
    EXPECT_TRUE(Form3->Plot1->function()) << "reopened after closing";
}

TEST_F(CurveWindow, OpensSizeableAndWhollyOnScreen) {
    Solve("1", "-3", "2");
    OpenCurve();
    EXPECT_EQ(Form3->minimumSize(), QSize(320, 240));
    EXPECT_GE(Form3->maximumWidth(), 10000) << "sizeable";
    EXPECT_GE(Form3->width(), 320);
    EXPECT_LE(Form3->width(), 640);
    const QRect screen = Form1->screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(Form3->frameGeometry())) << "wholly on screen";
    EXPECT_EQ(Form3->parentWidget(), nullptr);
    EXPECT_EQ(Form3->windowHandle()->transientParent(), nullptr)
        << "a peer of the main window, not kept above it";
    Form3->resize(900, 700);
    QApplication::processEvents();
    EXPECT_EQ(Form3->size(), QSize(900, 700));
    EXPECT_GT(Form3->Plot1->height(), 600) << "the plot takes the room";
}

TEST_F(CurveWindow, DrawsLongLabelsAtItsSmallestSize) {
    // The vertex label "S (…)" takes about the plot's whole width: it is
    // shortened, never placed with bounds the wrong way round (the sanitizer
    // build checks the standard library's preconditions).
    Solve("1", "2,46913578024692E-4000", "-1,23456789012346E-4000");
    OpenCurve();
    Form3->resize(Form3->minimumSize());
    QApplication::processEvents();
    CurvePlot* plot = Form3->Plot1;
    EXPECT_LE(plot->width(), 304);
    const QFontMetricsF fm(plot->font());
    EXPECT_GT(fm.horizontalAdvance(forms::ToQt(plot->function()->vertex.label)),
              plot->width() * 0.9);
    const QImage image = Form3->PlotImage();
    EXPECT_EQ(image.size(), plot->size() * plot->devicePixelRatioF());
    QTest::keyClick(plot, Qt::Key_Minus);
    EXPECT_FALSE(Form3->PlotImage().isNull());
    Form3->resize(640, 480);
}

TEST_F(CurveWindow, KeysWheelAndDragMoveTheViewAndHomeReturns) {
    Solve("1", "-3", "2");
    OpenCurve();
    CurvePlot* plot = Form3->Plot1;
    const int w = plot->width(), h = plot->height();
    const curve::View framed = plot->view();

    QTest::keyClick(plot, Qt::Key_Plus);
    EXPECT_NEAR(double(plot->view().hw), double(framed.hw * 0.8L), 1E-15);
    QTest::keyClick(plot, Qt::Key_Right);
    EXPECT_NEAR(double(plot->view().x0), double(framed.x0 + 0.1L * framed.hw * 0.8L), 1E-15);
    QTest::keyClick(plot, Qt::Key_Home);
    EXPECT_EQ(plot->view(), framed);
    QTest::keyClick(plot, Qt::Key_Minus);
    QTest::keyClick(plot, Qt::Key_Up);
    EXPECT_GT(plot->view().hw, framed.hw);
    EXPECT_GT(plot->view().y0, framed.y0);
    QTest::keyClick(plot, '0');
    EXPECT_EQ(plot->view(), framed);

    // The wheel zooms around the pointer: the point under it stays.
    const QPointF at(w / 4, h / 4);
    const Extended before = curve::Transform(plot->view(), w, h).XAt(at.x());
    QWheelEvent wheel(at, plot->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(plot, &wheel);
    EXPECT_NEAR(double(plot->view().hw), double(framed.hw * 0.8L), 1E-15);
    EXPECT_NEAR(double(curve::Transform(plot->view(), w, h).XAt(at.x())), double(before), 1E-15);

    // Dragging pans by the distance moved.
    QTest::keyClick(plot, Qt::Key_Home);
    QTest::mousePress(plot, Qt::LeftButton, {}, QPoint(100, 100));
    QTest::mouseMove(plot, QPoint(160, 120));
    QTest::mouseRelease(plot, Qt::LeftButton, {}, QPoint(160, 120));
    EXPECT_NEAR(double(plot->view().x0), double(framed.x0 - 60 * framed.hw / (w / 2.0L)), 1E-12);
    EXPECT_NEAR(double(plot->view().y0), double(framed.y0 + 20 * framed.hh / (h / 2.0L)), 1E-12);
}

// The coordinates the status line gives for a pixel of the plot's view.
std::string StatusAt(const CurvePlot& plot, QPoint at) {
    const curve::View& view = plot.view();
    const curve::Transform t(view, plot.width(), plot.height());
    return "x = " +
           solver::FormatNumber(
               curve::RoundToResolution(t.XAt(at.x()), 2 * view.hw / plot.width())) +
           " ; y = " +
           solver::FormatNumber(
               curve::RoundToResolution(t.YAt(at.y()), 2 * view.hh / plot.height()));
}

TEST_F(CurveWindow, StatusLineFollowsThePointerAndEveryChangeOfView) {
    Solve("1", "-3", "2");
    OpenCurve();
    CurvePlot* plot = Form3->Plot1;
    EXPECT_EQ(Form3->Label2->Caption(), "") << "the pointer is not over the plot";
    EXPECT_EQ(plot->toolTip(), forms::ToQt(CurvePlot::kHint)) << "how to move the view";
    const curve::View framed = plot->view();
    const curve::Transform t(framed, plot->width(), plot->height());
    const QPoint vertex(int(t.X(1.5L)), int(t.Y(-0.25L)));
    // Qt drops a move to where the pointer already is.
    QTest::mouseMove(plot, vertex + QPoint(1, 1));
    QTest::mouseMove(plot, vertex);
    EXPECT_EQ(Form3->Label2->Caption(), StatusAt(*plot, vertex));
    EXPECT_LT(std::fabs(double(t.XAt(vertex.x())) - 1.5), 2 * double(framed.hw) / plot->width())
        << "over the vertex";
    QAccessibleInterface* status = QAccessible::queryAccessibleInterface(Form3->Label2);
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->text(QAccessible::Name), forms::ToQt(StatusAt(*plot, vertex)))
        << "read by screen readers";

    // Each move of the view tells the point now under the resting pointer.
    for (const Qt::Key key :
         {Qt::Key_Plus, Qt::Key_Right, Qt::Key_Minus, Qt::Key_Up, Qt::Key_Home}) {
        const std::string before = Form3->Label2->Caption();
        QTest::keyClick(plot, key);
        EXPECT_EQ(Form3->Label2->Caption(), StatusAt(*plot, vertex)) << "key " << key;
        EXPECT_NE(Form3->Label2->Caption(), before) << "key " << key;
    }
    QTest::mousePress(plot, Qt::LeftButton, {}, vertex);
    QTest::mouseMove(plot, vertex + QPoint(40, 10));
    QTest::mouseRelease(plot, Qt::LeftButton, {}, vertex + QPoint(40, 10));
    EXPECT_NE(plot->view(), framed);
    EXPECT_EQ(Form3->Label2->Caption(), StatusAt(*plot, vertex + QPoint(40, 10)));

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(plot, &leave);
    EXPECT_EQ(Form3->Label2->Caption(), "");
    QTest::keyClick(plot, Qt::Key_Home);
    EXPECT_EQ(Form3->Label2->Caption(), "") << "the view moved, the pointer is still away";
}

TEST_F(CurveWindow, ThePlotIsAnImageWithADescriptionForScreenReaders) {
    Solve("1", "-3", "2");
    OpenCurve();
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(Form3);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->role(), QAccessible::Window) << "a normal window, not a dialog";
    EXPECT_EQ(window->text(QAccessible::Name), QStringLiteral("Courbe"));
    QAccessibleInterface* plot = QAccessible::queryAccessibleInterface(Form3->Plot1);
    ASSERT_NE(plot, nullptr);
    EXPECT_EQ(plot->role(), QAccessible::Graphic);
    EXPECT_EQ(plot->text(QAccessible::Name), QStringLiteral("Courbe"));
    EXPECT_EQ(
        plot->text(QAccessible::Description),
        QStringLiteral("Parabole tourn\u00E9e vers le haut, sommet S (1,5 ; -0,25), coupe "
                       "l'axe des abscisses en 1 et en 2, et l'axe des ordonn\u00E9es en 2."));
}

TEST_F(CurveWindow, PlotMenuCopiesTheImageAndReturnsToTheOverview) {
    Solve("1", "-3", "2");
    OpenCurve();
    CurvePlot* plot = Form3->Plot1;
    const curve::View framed = plot->view();
    QTest::keyClick(plot, Qt::Key_Plus);
    const auto entries = ShiftF10(plot, 'v');
    EXPECT_EQ(entries, (std::vector<std::string>{"Copier l'image", "Enregistrer l'image\x85",
                                                 "Vue d'ensemble"}));
    EXPECT_EQ(plot->view(), framed);

    QApplication::clipboard()->clear();
    ShiftF10(plot, 'c');
    const QImage copied = QApplication::clipboard()->image();
    EXPECT_EQ(copied.size(), plot->size() * plot->devicePixelRatioF());
}

TEST_F(CurveWindow, SavesThePngTheUserNames) {
    Solve("1", "-3", "2");
    OpenCurve();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString chosen = dir.filePath(QStringLiteral("essai"));
    app_test::WhenModal([chosen](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (!dialog) return modal->close(), void();
        dialog->selectFile(chosen);
        QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
    });
    ShiftF10(Form3->Plot1, 'e');
    const QImage saved(chosen + QStringLiteral(".png"));
    ASSERT_FALSE(saved.isNull()) << "the .png extension is added";
    EXPECT_EQ(saved.size(), Form3->Plot1->size() * Form3->Plot1->devicePixelRatioF());

    // A name ending in .svg gives the vector image.
    const QString vector = dir.filePath(QStringLiteral("essai.svg"));
    app_test::WhenModal([vector](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (!dialog) return modal->close(), void();
        dialog->selectFile(vector);
        QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
    });
    ShiftF10(Form3->Plot1, 'e');
    QFile file(vector);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("<svg xmlns=\"http://www.w3.org/2000/svg\""));
}

TEST_F(CurveWindow, ExportsAnSvgWhoseCurveAndTextsAreTheDrawings) {
    Solve("1", "-3", "2");
    OpenCurve();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("courbe.svg"));
    const QSize size(640, 420);
    ASSERT_TRUE(Form3->SaveSvg(path, size));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    std::vector<std::string> texts;
    std::vector<QPointF> curve;
    QString width, height;
    const QString colour = Form3->Plot1->CurveColor().name();
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        const auto attributes = xml.attributes();
        if (xml.name() == u"svg") {
            width = attributes.value(QStringLiteral("width")).toString();
            height = attributes.value(QStringLiteral("height")).toString();
        } else if (xml.name() == u"text") {
            texts.push_back(forms::FromQt(xml.readElementText()));
        } else if (xml.name() == u"polyline" &&
                   attributes.value(QStringLiteral("stroke")) == colour) {
            for (const auto& pair :
                 attributes.value(QStringLiteral("points")).toString().split(u' ')) {
                const auto xy = pair.split(u',');
                curve.emplace_back(xy[0].toDouble(), xy[1].toDouble());
            }
        }
    }
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(width, QStringLiteral("640"));
    EXPECT_EQ(height, QStringLiteral("420"));
    for (const char* expected : {"sol1 = 1", "sol2 = 2", "S (1,5 ; -0,25)", "0,5", "2,5"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), expected), texts.end()) << expected;
    // Every point of the curve lies on y = x² - 3x + 2 in the framed view.
    ASSERT_GT(curve.size(), 20u);
    const curve::Transform t(curve::Frame(*Form3->Plot1->function()), size.width(), size.height());
    for (const QPointF& p : curve) {
        const Extended x = t.XAt(p.x());
        EXPECT_NEAR(t.Y((x - 3) * x + 2), p.y(), 0.6) << "at column " << p.x();
    }
}

// The drawing's colour along the curve: found at (nearly) every column where
// the polynomial, evaluated directly, is inside the picture.
double FractionOfPathInCurveColour(const QImage& image, const curve::Function& f,
                                   const curve::View& view, QSize size, QColor colour) {
    const qreal ratio = image.devicePixelRatio();
    const curve::Transform t(view, size.width(), size.height());
    int inside = 0, found = 0;
    for (int column = 4; column < size.width() - 4; column += 7) {
        const Extended x = t.XAt(column);
        const double y = t.Y((f.a * x + f.b) * x + f.c);
        if (y < 4 || y > size.height() - 4) continue;
        ++inside;
        bool hit = false;
        for (int dy = -3; dy <= 3 && !hit; ++dy) {
            const QColor pixel = image.pixelColor(int(column * ratio), int((y + dy) * ratio));
            hit = std::abs(pixel.red() - colour.red()) + std::abs(pixel.green() - colour.green()) +
                      std::abs(pixel.blue() - colour.blue()) <
                  60;
        }
        found += hit;
    }
    return inside ? double(found) / inside : 0;
}

double Luminance(const QColor& c) {
    auto channel = [](double v) {
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}
double Contrast(const QColor& a, const QColor& b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST_F(CurveWindow, DrawsEachCaseAlongItsPathInBothPalettesAtBothScales) {
    struct Case {
        const char* name;
        const char *a, *b, *c;
    };
    const Case cases[] = {
        {"two_roots", "1", "-3", "2"},
        {"turned_down", "-1", "0", "4"},
        {"double_root", "1", "2", "1"},
        {"no_root", "1", "0", "1"},
        {"first_degree", "0", "2", "4"},
        {"huge", "1", "-3E2000", "2E4000"},
        {"near_1E4900", "1E4900", "3E4", "2E-4892"},
        {"root_near_0_and_far", "1", "-1E10", "1"},
        {"tiny_a_roots_near_1E3000", "1E-3000", "-3", "2E3000"},
    };
    QPalette dark;
    dark.setColor(QPalette::Base, QColor(30, 30, 30));
    dark.setColor(QPalette::Text, QColor(230, 230, 230));
    const QString shots = qEnvironmentVariable("CURVE_SCREENSHOT_DIR");
    const QSize size(640, 420);
    Solve("1", "-3", "2");
    OpenCurve();
    CurvePlot* plot = Form3->Plot1;
    for (const Case& row : cases) {
        Solve(row.a, row.b, row.c);
        ASSERT_TRUE(plot->function()) << row.name;
        const curve::View view = curve::Frame(*plot->function());
        plot->SetView(view);
        for (const bool isDark : {false, true}) {
            plot->setPalette(isDark ? dark : QPalette());
            for (const qreal ratio : {1.0, 2.0}) {
                SCOPED_TRACE(std::string(row.name) + (isDark ? " dark x" : " light x") +
                             std::to_string(int(ratio)));
                const QImage image = plot->Image(size, ratio);
                EXPECT_EQ(image.size(), size * ratio);
                EXPECT_GE(FractionOfPathInCurveColour(image, *plot->function(), view, size,
                                                      plot->CurveColor()),
                          0.9);
                EXPECT_GE(Contrast(plot->CurveColor(), plot->BackgroundColor()), 3.0);
                EXPECT_GE(Contrast(plot->palette().color(QPalette::Text), plot->BackgroundColor()),
                          4.5);
                if (!shots.isEmpty())
                    image.save(QStringLiteral("%1/%2_%3_x%4.png")
                                   .arg(shots, row.name, isDark ? "dark" : "light")
                                   .arg(int(ratio)));
            }
        }
    }
    plot->setPalette(QPalette());
}

TEST_F(CurveWindow, ExportsAPngOfTheRequestedSize) {
    Solve("1", "-3", "2");
    OpenCurve();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("courbe.png"));
    ASSERT_TRUE(Form3->SaveImage(path, QSize(1234, 567)));
    const QImage image(path);
    ASSERT_EQ(image.size(), QSize(1234, 567));
    const curve::View framed = curve::Frame(*Form3->Plot1->function());
    EXPECT_GE(FractionOfPathInCurveColour(image, *Form3->Plot1->function(), framed,
                                          QSize(1234, 567), Form3->Plot1->CurveColor()),
              0.9);
    EXPECT_FALSE(
        Form3->SaveImage(dir.filePath(QStringLiteral("no/such/folder/x.png")), QSize(10, 10)));
}

// Last: ends the message loop of the shared application.
TEST_F(CurveWindow, QuitterEndsTheProgramWhileTheCurveIsShown) {
    Solve("1", "-3", "2");
    OpenCurve();
    QTimer::singleShot(0, [] { QTest::mouseClick(Form1->Button3, Qt::LeftButton); });
    EXPECT_EQ(application->Run(), 0);
}

}  // namespace
