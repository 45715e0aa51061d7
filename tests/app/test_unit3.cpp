// The curve window on the real widgets: how the keyboard reaches it from
// both context menus, what it draws after each kind of solve, how it follows
// new solves, hides, moves its view, exports its image and reads to screen
// readers, and that its drawing is legible in light and dark palettes at
// scale factors 1 and 2.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <QXmlStreamReader>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstring>
#include <functional>
#include <map>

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

// Answers, from the event loop, the boxes one "Enregistrer l'image…" opens,
// with the keys a user presses: each step waits for the next modal box of
// its kind (the save dialog, the dialog's replace question, or our notice)
// and acts on it. Steps left when no box came for 3 s are reported.
class SaveScript {
public:
    enum class Box { Dialog, Question, Notice };
    struct Step {
        Box box;
        std::function<void(QWidget*)> act;
    };

    explicit SaveScript(std::vector<Step> steps) : steps_(std::move(steps)) {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
        timer_.start();
    }
    bool Done() const { return next_ == steps_.size(); }
    // The texts of the notices it closed.
    const std::vector<QString>& notices() const { return notices_; }

    // Types `name` in the dialog's file name field and presses Enter.
    static Step Type(const QString& name) {
        return {Box::Dialog, [name](QWidget* dialog) {
                    auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                    ASSERT_NE(field, nullptr);
                    field->setFocus();
                    // Typed at once: the completer's list of names would take
                    // the Enter that follows.
                    field->setText(name);
                    QTest::keyClick(field, Qt::Key_Return);
                }};
    }
    // Presses `key` where the focus is in the box.
    static Step Press(Box box, Qt::Key key) {
        return {box, [key](QWidget* widget) {
                    QWidget* focused = QApplication::focusWidget();
                    QTest::keyClick(focused && focused->window() == widget ? focused : widget, key);
                }};
    }

private:
    static bool Is(Box kind, QWidget* box) {
        switch (kind) {
            case Box::Dialog:
                return qobject_cast<QFileDialog*>(box);
            case Box::Question:
                return qobject_cast<QMessageBox*>(box);
            case Box::Notice:
                return qobject_cast<forms::TMessageForm*>(box);
        }
        return false;
    }

    void Poll() {
        QWidget* box = QApplication::activeModalWidget();
        if (next_ == steps_.size() || !box || !box->isVisible() || !Is(steps_[next_].box, box))
            return;
        if (auto* notice = qobject_cast<forms::TMessageForm*>(box))
            notices_.push_back(notice->FramedText());
        // Acted on from outside this timer: a box the action opens runs its
        // own event loop, in which this timer must go on polling.
        QTimer::singleShot(0, box, [act = steps_[next_++].act, box] { act(box); });
    }

    std::vector<Step> steps_;
    std::size_t next_ = 0;
    std::vector<QString> notices_;
    QTimer timer_;
};

// The focus leaves the dialog while it is destroyed: once the replace
// question had been answered with Escape and the dialog closed with Escape,
// a few saves in a row used to end in a crash.
TEST_F(CurveWindow, SaveDialogClosedAfterDecliningToReplaceLeavesTheWindowWorking) {
    Solve("1", "-3", "2");
    OpenCurve();
    QTemporaryDir dir;
    const QString existing = dir.filePath(QStringLiteral("courbe.png"));
    {
        QFile file(existing);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("ancienne image");
    }
    for (int save = 0; save < 6; ++save) {
        SCOPED_TRACE(save);
        using Box = SaveScript::Box;
        SaveScript script({SaveScript::Type(existing),
                           SaveScript::Press(Box::Question, Qt::Key_Escape),
                           SaveScript::Press(Box::Dialog, Qt::Key_Escape)});
        ShiftF10(Form3->Plot1, 'e');
        EXPECT_TRUE(script.Done());
        QApplication::processEvents();
    }
    QFile file(existing);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("ancienne image"));
    // The windows still answer the keyboard.
    Form1->activateWindow();
    Form1->Edit1->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(Form1->Button2->isDefault());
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

// The colour met most often among `pixels`.
QRgb MostCommon(const std::vector<QRgb>& pixels) {
    std::map<QRgb, int> counts;
    for (QRgb p : pixels) ++counts[p];
    return std::max_element(counts.begin(), counts.end(),
                            [](const auto& a, const auto& b) { return a.second < b.second; })
        ->first;
}

// The axes lie on the pixel row and column where the view puts y = 0 and
// x = 0 (their fractional parts .6 and .3 tell a rounding from the floor),
// with the background on either side, the axis of symmetry on the vertex's
// column; the root markers are centred on the roots on the axis, the
// vertex's on the vertex.
TEST_F(CurveWindow, DrawsTheAxesAndMarkersWhereTheViewPutsThem) {
    Solve("1", "-3", "2");
    OpenCurve();
    CurvePlot* plot = Form3->Plot1;
    plot->setPalette(QPalette());
    const QSize size(640, 420);
    const curve::View view{1, 3, 0.3L, 2.2L};
    plot->SetView(view);
    const QImage image = plot->Image(size, 1).convertToFormat(QImage::Format_RGB32);
    const curve::Transform t(view, size.width(), size.height());
    const QRgb background = plot->BackgroundColor().rgb();
    const int row = int(std::floor(t.Y(0))), column = int(std::floor(t.X(0)));
    ASSERT_EQ(row, 238);
    ASSERT_EQ(column, 213);

    // Columns clear of the markers: every pixel of the axis row in one
    // colour, with the background just above and below nearly everywhere
    // (grid lines cross at the graduations).
    std::vector<QRgb> onRow, onColumn;
    int clearAround = 0, sampled = 0;
    for (int x = 0; x < size.width(); ++x) {
        if (std::abs(x - t.X(1)) < 12 || std::abs(x - t.X(2)) < 12 || std::abs(x - column) < 3)
            continue;
        ++sampled;
        onRow.push_back(image.pixel(x, row));
        clearAround +=
            image.pixel(x, row - 1) == background && image.pixel(x, row + 1) == background;
    }
    const QRgb axis = MostCommon(onRow);
    EXPECT_NE(axis, background);
    EXPECT_GE(std::count(onRow.begin(), onRow.end(), axis), sampled * 95 / 100);
    EXPECT_GE(clearAround, sampled * 9 / 10);
    // The ordinate axis, in the same colour, away from the curve and labels.
    int columnClear = 0, columnSampled = 0;
    for (int y = 0; y < size.height(); ++y) {
        if (std::abs(y - row) < 30 || std::abs(y - t.Y(2)) < 30) continue;
        ++columnSampled;
        onColumn.push_back(image.pixel(column, y));
        columnClear +=
            image.pixel(column - 1, y) == background && image.pixel(column + 1, y) == background;
    }
    EXPECT_GE(std::count(onColumn.begin(), onColumn.end(), axis), columnSampled * 95 / 100);
    EXPECT_GE(columnClear, columnSampled * 9 / 10);

    // The axis of symmetry, dashed, on the vertex's column: 6 pixels drawn,
    // 4 left out, the columns beside it clear.
    const int symmetry = int(std::floor(t.X(1.5L)));
    ASSERT_EQ(symmetry, 373);
    int drawn = 0, beside = 0, rows = 0;
    for (int y = 0; y < 200; ++y) {  // above the root labels, the axis and the vertex
        ++rows;
        drawn += image.pixel(symmetry, y) != background;
        beside += image.pixel(symmetry - 1, y) != background ||
                  image.pixel(symmetry + 1, y) != background;
    }
    EXPECT_NEAR(drawn, rows * 6 / 10, 8) << "dashes of 6 in every 10 pixels";
    EXPECT_LE(beside, rows / 10) << "grid lines only";

    // A marker's centre: the mean of the pixels of its colour near where it
    // should be.
    const auto centre = [&](QColor colour, QPointF expected) {
        double sx = 0, sy = 0;
        int n = 0;
        for (int y = int(expected.y()) - 6; y <= int(expected.y()) + 6; ++y)
            for (int x = int(expected.x()) - 6; x <= int(expected.x()) + 6; ++x)
                if (image.pixel(x, y) == colour.rgb()) {
                    sx += x + 0.5;
                    sy += y + 0.5;
                    ++n;
                }
        EXPECT_GE(n, 15) << "a filled marker at " << expected.x() << ", " << expected.y();
        return n ? QPointF(sx / n, sy / n) : QPointF(-100, -100);
    };
    for (const Extended root : {Extended(1), Extended(2)}) {
        const QPointF expected(t.X(root), t.Y(0));
        const QPointF found = centre(QColor(196, 32, 32), expected);
        EXPECT_NEAR(found.x(), expected.x(), 0.75) << "root " << double(root);
        EXPECT_NEAR(found.y(), expected.y(), 0.75) << "root " << double(root);
    }
    const QPointF vertex(t.X(1.5L), t.Y(-0.25L));
    const QPointF found = centre(QColor(0, 128, 64), vertex);
    EXPECT_NEAR(found.x(), vertex.x(), 0.75);
    EXPECT_NEAR(found.y(), vertex.y(), 0.75);
    plot->ShowOverview();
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

// A folder where writing fails as on a full disk. Run as root (as CI is), a
// 1 MiB tmpfs mounted on a temporary folder and filled up; otherwise the
// process's file size limit set to 0, which fails every write with EFBIG.
// Files written before Fill() stay as they are.
class FullFolder {
public:
    FullFolder() {
        mounted_ = geteuid() == 0 && mount("tmpfs", QFile::encodeName(dir_.path()).constData(),
                                           "tmpfs", 0, "size=1m") == 0;
    }
    ~FullFolder() {
        Release();
        if (mounted_) umount2(QFile::encodeName(dir_.path()).constData(), MNT_DETACH);
    }
    FullFolder(const FullFolder&) = delete;
    FullFolder& operator=(const FullFolder&) = delete;

    QString Path(const QString& name) const { return dir_.filePath(name); }
    // Whether `why` is what the system says of a write that fails there:
    // Qt's own words, or the C library's in the user's language.
    bool IsReason(const QString& why) const {
        return !why.isEmpty() &&
               (why == qtReason_ || why == QString::fromLocal8Bit(std::strerror(code_)));
    }

    void Fill() {
        if (mounted_) {
            const QByteArray filler = Path(QStringLiteral("remplissage")).toLocal8Bit();
            const int fd = ::open(filler.constData(), O_WRONLY | O_CREAT, 0600);
            ASSERT_GE(fd, 0);
            const std::vector<char> block(4096, 'x');
            while (::write(fd, block.data(), block.size()) > 0) {
            }
            ASSERT_EQ(errno, ENOSPC);
            ::close(fd);
        } else {
            std::signal(SIGXFSZ, SIG_IGN);
            ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit_), 0);
            rlimit none = limit_;
            none.rlim_cur = 0;
            ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &none), 0);
            limited_ = true;
        }
        QFile probe(Path(QStringLiteral("sonde")));
        ASSERT_TRUE(probe.open(QIODevice::WriteOnly));
        probe.write("x");
        EXPECT_FALSE(probe.flush());
        qtReason_ = probe.errorString();
        code_ = mounted_ ? ENOSPC : EFBIG;
        probe.close();
        QFile::remove(probe.fileName());
    }
    void Release() {
        if (limited_) setrlimit(RLIMIT_FSIZE, &limit_);
        limited_ = false;
    }
    // The names in the folder, the filler left out.
    QStringList Names() const {
        QStringList names = QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
        names.removeAll(QStringLiteral("remplissage"));
        return names;
    }

private:
    QTemporaryDir dir_;
    bool mounted_ = false;
    bool limited_ = false;
    rlimit limit_{};
    QString qtReason_;
    int code_ = 0;
};

QByteArray Contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Each kind of picture on a full disk: the save says why it failed, leaves
// no file behind, and a file it was to replace keeps every byte.
TEST_F(CurveWindow, ASaveOnAFullDiskChangesNothingAndSaysWhy) {
    struct Case {
        const char* reason;
        const char* name;
        bool replaces;
        QSize size;
    };
    const Case cases[] = {
        {"a new SVG", "nouvelle.svg", false, QSize(640, 420)},
        {"an SVG replaced", "ancienne.svg", true, QSize(640, 420)},
        {"a new PNG", "nouvelle.png", false, QSize(640, 420)},
        {"a PNG replaced", "ancienne.png", true, QSize(640, 420)},
        {"a PNG small enough to stay in the write buffer until the file is closed", "petite.png",
         false, QSize(4, 4)},
    };
    Solve("1", "-3", "2");
    OpenCurve();
    FullFolder folder;
    // Real pictures to be replaced, written while there is room.
    ASSERT_TRUE(Form3->SaveSvg(folder.Path(QStringLiteral("ancienne.svg")), QSize(300, 200)));
    ASSERT_TRUE(Form3->SaveImage(folder.Path(QStringLiteral("ancienne.png")), QSize(300, 200)));
    const QStringList before = folder.Names();
    const QByteArray oldSvg = Contents(folder.Path(QStringLiteral("ancienne.svg")));
    const QByteArray oldPng = Contents(folder.Path(QStringLiteral("ancienne.png")));
    ASSERT_GT(oldSvg.size(), 1000);
    ASSERT_GT(oldPng.size(), 1000);
    folder.Fill();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        const QString path = folder.Path(QString::fromLatin1(c.name));
        QString why;
        const bool saved = path.endsWith(QStringLiteral(".svg"))
                               ? Form3->SaveSvg(path, c.size, &why)
                               : Form3->SaveImage(path, c.size, &why);
        EXPECT_FALSE(saved);
        EXPECT_TRUE(folder.IsReason(why)) << why.toStdString();
        EXPECT_EQ(folder.Names(), before);
    }
    folder.Release();
    EXPECT_EQ(Contents(folder.Path(QStringLiteral("ancienne.svg"))), oldSvg);
    EXPECT_EQ(Contents(folder.Path(QStringLiteral("ancienne.png"))), oldPng);
}

// From the menu: the notice names the file as the dialog gave it, in full,
// whatever its characters.
TEST_F(CurveWindow, AFailedSaveNamesTheWholePathInItsNotice) {
    Solve("1", "-3", "2");
    OpenCurve();
    FullFolder folder;
    const QString sub =
        folder.Path(QStringLiteral("Cours de math\u00E9matiques \u6570\u5B66 \u2211"));
    ASSERT_TRUE(QDir().mkpath(sub));
    const QString path = sub + QStringLiteral("/parabole \u03B1.svg");
    folder.Fill();
    using Box = SaveScript::Box;
    SaveScript script({SaveScript::Type(path), SaveScript::Press(Box::Notice, Qt::Key_Return)});
    ShiftF10(Form3->Plot1, 'e');
    folder.Release();
    ASSERT_TRUE(script.Done());
    ASSERT_EQ(script.notices().size(), 1u);
    const QString notice = script.notices().front();
    const QString start = QStringLiteral("Impossible d'enregistrer l'image dans ") + path + u'.';
    const qsizetype at = notice.indexOf(start);
    ASSERT_GE(at, 0) << notice.toStdString();
    // The reason on the next line.
    const QString why =
        notice.mid(at + start.size()).section(QStringLiteral("\r\n"), 0, 0).trimmed();
    EXPECT_TRUE(why.endsWith(u'.')) << why.toStdString();
    EXPECT_TRUE(folder.IsReason(why.chopped(1))) << why.toStdString();
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(QDir(sub).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

// Last: ends the message loop of the shared application.
TEST_F(CurveWindow, QuitterEndsTheProgramWhileTheCurveIsShown) {
    Solve("1", "-3", "2");
    OpenCurve();
    QTimer::singleShot(0, [] { QTest::mouseClick(Form1->Button3, Qt::LeftButton); });
    EXPECT_EQ(application->Run(), 0);
}

}  // namespace
