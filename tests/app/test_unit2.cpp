// The canonical-form window on the real widgets: its declared layout, how it
// fills itself from the main window, when it does so, and how it closes.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QCloseEvent>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <memory>

#include "app/Unit1.h"
#include "app/Unit2.h"
#include "forms/activation.h"
#include "forms/application.h"
#include "forms/invoke.h"
#include "forms/message_form.h"
#include "program_fixture.h"
#include "solver/arithmetic.h"
#include "solver/solve_command.h"

namespace {

// One call of the failure reporter. The calls are kept in order, so a test can check how many
// errors a fill raised as well as their words.
struct Failure {
    std::string title, message;
};

// Form1 and Form2 are shared by the tests, so whatever one test leaves in them is still there for
// the next. SetUp therefore rebuilds the starting point: default arithmetic, comma as decimal
// separator, no stored solve, Form2 hidden and the focus on the main window.
class CanonicalForm : public app_test::ProgramWindows {
protected:
    void SetUp() override {
        solver::InitArithmetic();
        solver::SetDecimalSeparator(',');
        // Forgets the last solve, so that the discriminant a test sees is either from its own
        // Solve or zero.
        solver::Values() = {};
        failures.clear();
        // The lambda holds this fixture, which gtest destroys after the test, so TearDown must
        // replace the reporter. While it is set, errors land in the list; an empty reporter brings
        // back the real error box.
        forms::SetFailureReporter([this](const std::string& title, const std::string& message) {
            failures.push_back({title, message});
        });
        // Hidden before the main window takes the focus: a later ShowForm2 is then a true first
        // showing, which is one of the two things that fill the window.
        Form2->hide();
        Form1->Button1Click();
        FocusMain();
    }

    void TearDown() override {
        forms::SetFailureReporter({});
        Form2->hide();
    }

    // Runs the main window's solve handler, which stores the discriminant that Form2 shows later.
    // Type alone changes the fields but leaves the stored discriminant as it was.
    static void Solve(const char* a, const char* b, const char* c) {
        Type(a, b, c);
        forms::Invoke([] { Form1->Button2Click(); });
    }

    // The five numbers of the formula: a, b, 2a, b² - 4ac, 4a².
    static std::vector<std::string> Formula() {
        // Picked by place in the formula, since the label numbers don't follow the reading order:
        // Label13 is the leading a and Label3 the numerator b.
        return {Form2->Label13->Caption(), Form2->Label3->Caption(), Form2->Label4->Caption(),
                Form2->Label9->Caption(), Form2->Label10->Caption()};
    }

    // Events are processed before returning, so that the activation, and the fill that goes with
    // it, are over when the caller reads the captions.
    static void ShowForm2() {
        Form2->Show();
        QApplication::processEvents();
    }

    std::vector<Failure> failures;
};

// One expected row of the layout. The caption is compared for labels alone, so the button leaves
// it null too and has its own check after the loop. The size w by h is compared for the other
// controls, and a null family skips the font checks.
struct Control {
    const char* name;
    const char* className;
    int x, y, w, h;       // w and h: the designed size (labels size themselves to their caption)
    const char* caption;  // nullptr for shapes
    const char* family;
    int pixelHeight;
};

// The formula a [ (X + b/2a)² - (b² - 4ac)/4a² ], in creation order.
const Control kLayout[] = {
    {"Label1", "forms::TLabel", 80, 32, 13, 23, "X", "Verdana", 19},
    {"Label2", "forms::TLabel", 104, 32, 16, 23, "+", "Verdana", 19},
    {"Label3", "forms::TLabel", 132, 16, 12, 23, "b", "Verdana", 19},
    {"Label4", "forms::TLabel", 128, 48, 23, 23, "2a", "Verdana", 19},
    {"Label5", "forms::TLabel", 160, 16, 15, 38, ")", "Verdana", 32},
    {"Label6", "forms::TLabel", 56, 16, 15, 38, "(", "Verdana", 32},
    {"Shape2", "forms::TShape", 124, 45, 33, 1, nullptr, nullptr, 0},
    {"Label7", "forms::TLabel", 176, 16, 15, 32, "\xB2", "Verdana", 27},
    {"Label8", "forms::TLabel", 204, 24, 15, 38, "-", "Verdana", 32},
    {"Label9", "forms::TLabel", 260, 16, 78, 23, "b\xB2 - 4ac", "Verdana", 19},
    {"Label10", "forms::TLabel", 280, 48, 33, 23, "4a\xB2", "Verdana", 19},
    {"Shape1", "forms::TShape", 252, 45, 93, 1, nullptr, nullptr, 0},
    {"Label11", "forms::TLabel", 232, 16, 15, 38, "(", "Verdana", 32},
    {"Label12", "forms::TLabel", 349, 16, 15, 38, ")", "Verdana", 32},
    {"Label13", "forms::TLabel", 8, 24, 18, 23, "a ", "Verdana", 19},
    {"Label14", "forms::TLabel", 40, 9, 18, 48, "[", "Verdana", 40},
    {"Label15", "forms::TLabel", 364, 9, 18, 48, "]", "Verdana", 40},
    {"Label16", "forms::TLabel", 24, 64, 38, 13, "Label16", "MS Sans Serif", 11},
    {"Label17", "forms::TLabel", 24, 80, 38, 13, "Label17", "MS Sans Serif", 11},
    {"Label18", "forms::TLabel", 24, 96, 38, 13, "Label18", "MS Sans Serif", 11},
    {"Button1", "forms::TButton", 272, 82, 115, 25, nullptr, "MS Sans Serif", 11},
};

TEST(CanonicalFormLayout, WindowPropertiesAndControlsAsDeclared) {
    TForm2 form;  // a fresh one: captions as at creation
    // Caption() gives one byte per accented letter, here E8 for è. Texts that pass through
    // QString::toStdString() are UTF-8 instead, which is why the accessible description further
    // down spells é as C3 A9.
    EXPECT_EQ(form.Caption(), "Forme mod\xE8le");
    EXPECT_EQ(form.designedPosition(), QPoint(420, 226));
    EXPECT_EQ(form.size(), QSize(397, 118));
    EXPECT_EQ(form.minimumSize(), form.maximumSize()) << "a dialog window has a fixed size";
    EXPECT_EQ(form.color(), QColor(247, 244, 244));
    EXPECT_FALSE(form.windowFlags() &
                 (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));

    std::vector<QWidget*> created;
    // QObject lists its children in the order they were added, so the widget at index i must match
    // row i of kLayout.
    for (QObject* child : form.children())
        if (auto* widget = qobject_cast<QWidget*>(child)) created.push_back(widget);
    // Fatal, because the loop indexes kLayout by position in this list and extra widgets would
    // make it read past the end of the table.
    ASSERT_EQ(created.size(), std::size(kLayout));
    for (std::size_t i = 0; i < created.size(); ++i) {
        const Control& c = kLayout[i];
        QWidget* w = created[i];
        SCOPED_TRACE(c.name);
        EXPECT_EQ(w->objectName().toStdString(), c.name) << "created in the declared order";
        EXPECT_STREQ(w->metaObject()->className(), c.className);
        EXPECT_EQ(w->pos(), QPoint(c.x, c.y));
        if (auto* label = qobject_cast<forms::TLabel*>(w)) {
            EXPECT_EQ(label->Caption(), c.caption);
            // The space a caption takes depends on the fonts of the machine, so a label is
            // measured against its own size hint and not against the w and h of the table.
            EXPECT_EQ(label->size(), label->sizeHint()) << "labels size themselves";
        } else {
            EXPECT_EQ(w->size(), QSize(c.w, c.h));
        }
        if (c.family) {
            // QFont::family() returns the family asked for, not the one substituted for it, so the
            // check holds on a machine without Verdana.
            EXPECT_EQ(w->font().family().toStdString(), c.family);
            EXPECT_EQ(w->font().pixelSize(), c.pixelHeight);
        }
    }
    EXPECT_EQ(form.Button1->Caption(), "Fermer");
    EXPECT_EQ(form.Shape1->brushColor(), QColor(Qt::black));
    EXPECT_EQ(form.Shape2->brushColor(), QColor(Qt::black));
    EXPECT_TRUE(form.Label14->property("transparent").toBool());
    EXPECT_TRUE(form.Label15->property("transparent").toBool());
    EXPECT_EQ(form.Label4->accessibleDescription().toStdString(), "d\xC3\xA9nominateur 2a");
}

// The fields alone would give 3·3 - 4·2·1 = 1. The zero shows that the discriminant is read from
// the stored values, which SetUp cleared, and is not worked out from the fields.
TEST_F(CanonicalForm, BeforeAnySolveTheDiscriminantReadsZero) {
    Type("2", "3", "1");
    ShowForm2();
    EXPECT_EQ(Form2->Label9->Caption(), "0");
    EXPECT_TRUE(failures.empty());
}

// With a = 2, b = 3, c = 1: 2a = 4, the discriminant is 9 - 8 = 1 and 4a² = 16. Label16 to Label18
// repeat the texts of the three fields.
TEST_F(CanonicalForm, FillsTheFormulaFromTheFieldsAndTheLastSolve) {
    Solve("2", "3", "1");
    ShowForm2();
    EXPECT_EQ(Formula(), (std::vector<std::string>{"2", "3", "4", "1", "16"}));
    EXPECT_EQ(Form2->Label16->Caption(), "2");
    EXPECT_EQ(Form2->Label17->Caption(), "3");
    EXPECT_EQ(Form2->Label18->Caption(), "1");
    EXPECT_TRUE(failures.empty());
}

// The two sources are mixed here: a and b come from the new fields, giving 2a = 3 and 4a² = 9,
// while the discriminant stays the 9 - 8 = 1 of the solve. The new fields would have given 0 -
// 4·1,5·7 = -42.
TEST_F(CanonicalForm, ShowsTheStoredDiscriminantEvenAfterTheFieldsChanged) {
    Solve("1", "-3", "2");  // delta 1
    Type("1,5", "0", "7");
    ShowForm2();
    EXPECT_EQ(Formula(), (std::vector<std::string>{"1,5", "0", "3", "1", "9"}));
}

// A fill copies the three raw texts first, then converts a, b and c, and writes the formula after
// that. A bad c therefore leaves Label16 to Label18 new and the formula old, with not even its a
// or b changed.
TEST_F(CanonicalForm, ARejectedThirdFieldStopsAfterTheRawTextsWereCopied) {
    Solve("2", "3", "1");
    ShowForm2();
    // The focus has to be on the main window first: activating Form2 while it is already the
    // focused form starts no new fill.
    FocusMain();
    Type("5", "6", "");
    ShowForm2();  // already shown: the focus comes back from the main window
    Form2->activateWindow();
    Form2->Button1->setFocus();
    QApplication::processEvents();

    // Exactly one error means that showing the window and giving it the focus together led to a
    // single failed fill. Fatal, since the next lines read the first entry.
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].title, "Dazudozuv");
    EXPECT_EQ(failures[0].message, "'' n'est pas une valeur en virgule flottante correcte");
    EXPECT_EQ(Form2->Label16->Caption(), "5");
    EXPECT_EQ(Form2->Label17->Caption(), "6");
    EXPECT_EQ(Form2->Label18->Caption(), "");
    EXPECT_EQ(Formula(), (std::vector<std::string>{"2", "3", "4", "1", "16"}))
        << "the formula keeps its previous numbers";
    EXPECT_TRUE(Form2->isVisible());
}

// With the real error box: it comes once the window is on screen, belongs to
// it, and gives the focus back to it without filling it again.
TEST_F(CanonicalForm, TheErrorBoxOfAFailedFillBelongsToTheWindowAndClosesOnce) {
    // Without a reporter the failed fill opens the real modal box, which the timer below has to
    // answer.
    forms::SetFailureReporter({});
    Type("", "", "");
    int boxes = 0;
    QWidget* owner = nullptr;
    bool shownFirst = false;
    QTimer timer;
    timer.setInterval(5);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        QWidget* box = QApplication::activeModalWidget();
        if (!box || !box->isVisible()) return;
        // The same tick that counts a box also presses Return in it. A box that stayed open would
        // be counted again 5 ms later, so a final count of one means that it closed at the first
        // key and that no other followed.
        ++boxes;
        owner = box->parentWidget();
        shownFirst = Form2->isVisible();
        // Return in the box itself: on a slow build the box can be on screen
        // a moment before the focus reaches it.
        QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_Return);
    });
    timer.start();
    Form2->Show();
    // The box comes once the window is on screen, which on a busy machine
    // can take longer than the wait for a second box.
    EXPECT_TRUE(QTest::qWaitFor([&] { return boxes > 0; }, 5000));
    QTest::qWait(100);  // long enough for a second box, were there one
    timer.stop();

    EXPECT_EQ(boxes, 1);
    EXPECT_EQ(owner, Form2);
    EXPECT_TRUE(shownFirst) << "the window is on screen before its error box";
    EXPECT_TRUE(Form2->isVisible());
    EXPECT_EQ(forms::ActiveForm(), Form2);
    EXPECT_EQ(QApplication::focusWidget(), Form2->Button1);
}

// 1E4932 still fits the 80-bit extended format, whose largest value is about 1.19E4932, but its
// double does not. The conversions succeed, a and b are written to the formula, and the fill stops
// at 2a. This differs from a rejected field, which stops it before any formula label.
TEST_F(CanonicalForm, AnOverflowAtTwiceAStopsTheFillWithTheOverflowMessage) {
    Type("1E4932", "1", "1");
    ShowForm2();
    ASSERT_EQ(failures.size(), 1u);
    // The literal is cut after E9 because a hex escape takes in all the hex digits that follow it,
    // and the b of the next syllable is one.
    EXPECT_EQ(failures[0].message,
              "D\xE9"
              "bordement en virgule flottante");
    EXPECT_EQ(Form2->Label13->Caption(), "1E4932");
    EXPECT_EQ(Form2->Label3->Caption(), "1");
    // Label4 keeps what it held before, which depends on the tests already run, so the check
    // merely excludes the overflowing product.
    EXPECT_NE(Form2->Label4->Caption(), "2E4932");
    // The overflow must not leave the arithmetic in an altered state: later solves and fills run
    // in the same process.
    EXPECT_TRUE(solver::ProcessorInNormalState());
    EXPECT_EQ(solver::CurrentArithmetic(), solver::ArithmeticState{});
    EXPECT_TRUE(Form2->isVisible());
}

// The raw texts are copied before any conversion, so Label17 has its new text although the first
// field is rejected. That first error ends the fill, so the equally invalid second field is not
// reported.
TEST_F(CanonicalForm, AnAmpersandIsShownAsAMnemonicButKeptInTheCaption) {
    Type("1&2", "a&&b", "3");
    ShowForm2();
    EXPECT_EQ(Form2->Label16->Caption(), "1&2");
    EXPECT_EQ(Form2->Label16->text().toStdString(), "12") << "the & underlines the 2";
    EXPECT_EQ(Form2->Label17->text().toStdString(), "a&b");
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].message, "'1&2' n'est pas une valeur en virgule flottante correcte");
}

// Whether the window filled itself again is seen in Label16, which copies
// the first field each time.
TEST_F(CanonicalForm, FillsWhenShownAndWhenTheFocusComesFromTheMainWindowOnly) {
    Type("1", "0", "0");
    ShowForm2();
    EXPECT_EQ(Form2->Label16->Caption(), "1") << "shown";
    EXPECT_EQ(forms::ActiveForm(), Form2);
    EXPECT_EQ(QApplication::focusWidget(), Form2->Button1) << "the focus goes to Fermer";

    // Changes the field without moving the focus. A fill would show at once as a 2 in Label16, so
    // the 1 still read below proves there was none.
    Form1->Edit1->SetText("2");
    Form2->activateWindow();
    Form2->Button1->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(Form2->Label16->Caption(), "1") << "it was already the focused form";

    FocusMain();
    EXPECT_EQ(forms::ActiveForm(), Form1);
    Form2->activateWindow();
    Form2->Button1->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(Form2->Label16->Caption(), "2") << "the focus came from the main window";

    // A notice over the window, closed with Enter: no new fill.
    Form1->Edit1->SetText("3");
    // Set up before MessageDlg, which returns once its box is closed. The outer shot fires in the
    // event loop of the box, and the inner one gives the box 20 ms to appear and take the focus
    // before Return is sent.
    QTimer::singleShot(0, [] {
        QTimer::singleShot(20, [] {
            if (QWidget* box = QApplication::activeModalWidget())
                QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : box,
                                Qt::Key_Return);
        });
    });
    forms::MessageDlg("Aide indisponible pour le moment !", forms::MsgDlgType::Information, 1);
    Form2->activateWindow();
    Form2->Button1->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(Form2->Label16->Caption(), "2") << "closing a notice does not fill it";

    // Leaving the program and coming back: no new fill either.
    Form2->Button1->clearFocus();
    // With no active window, the program is as if another application were in front. Form1 does
    // not get the focus in between, so Form2 coming back is not a change of form.
    QApplication::setActiveWindow(nullptr);
    QApplication::processEvents();
    Form2->activateWindow();
    Form2->Button1->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(Form2->Label16->Caption(), "2") << "coming back from another application";
}

// Orca reads a dialog's description with its title when the dialog becomes
// active: the formula in reading order, as filled.
TEST_F(CanonicalForm, ScreenReadersHearTheFormulaInReadingOrderAsFilled) {
    Solve("2", "3", "1");
    ShowForm2();
    // The same interface is asked again after each fill, and its description must follow the
    // labels. Its role is Dialog even though the Qt window type is a plain Window, as
    // IsAPeerOfTheMainWindow checks.
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(Form2);
    ASSERT_TRUE(window);
    EXPECT_EQ(window->role(), QAccessible::Dialog);
    EXPECT_EQ(window->text(QAccessible::Name), QString::fromUtf8("Forme modèle"));
    EXPECT_EQ(window->text(QAccessible::Description),
              QString::fromUtf8("2 fois, crochet, X plus 3 sur 4, au carré, moins 1 sur 16, "
                                "crochet"));

    // Filled anew when the focus comes from the main window after a solve.
    FocusMain();
    // With a = -1, b = 0, c = 4: 2a = -2, the discriminant is 0 + 16 = 16 and 4a² = 4.
    Solve("-1", "0", "4");
    Form2->activateWindow();
    Form2->Button1->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(window->text(QAccessible::Description),
              QString::fromUtf8("-1 fois, crochet, X plus 0 sur -2, au carré, moins 16 sur 4, "
                                "crochet"));

    // A fill that fails at c: the numbers it had already written.
    Form2->hide();
    FocusMain();
    Type("5", "1", "");
    ShowForm2();
    // The list has not been cleared since SetUp, so a single entry also shows that the two earlier
    // fills raised no error.
    EXPECT_EQ(failures.size(), 1u);
    EXPECT_EQ(window->text(QAccessible::Description),
              QString::fromUtf8("-1 fois, crochet, X plus 0 sur -2, au carré, moins 16 sur 4, "
                                "crochet"));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(Form2->Button1)->text(QAccessible::Name),
              "Fermer");
}

TEST_F(CanonicalForm, FermerTheCloseBoxAndItsKeysHideItAndTheProgramGoesOn) {
    struct Way {
        const char* why;
        std::function<void()> close;
    };
    const Way ways[] = {
        {"a click on Fermer", [] { QTest::mouseClick(Form2->Button1, Qt::LeftButton); }},
        {"Enter on Fermer", [] { QTest::keyClick(Form2->Button1, Qt::Key_Return); }},
        {"Space on Fermer", [] { QTest::keyClick(Form2->Button1, Qt::Key_Space); }},
        {"the close box", [] { Form2->close(); }},
    };
    // Each round shows the window that the previous one closed, and TearDown uses it once more, so
    // closing must hide Form2 and not destroy it.
    for (const Way& way : ways) {
        SCOPED_TRACE(way.why);
        ShowForm2();
        ASSERT_TRUE(Form2->isVisible());
        way.close();
        QApplication::processEvents();
        EXPECT_FALSE(Form2->isVisible());
        EXPECT_TRUE(Form1->isVisible());
        EXPECT_EQ(forms::ActiveForm(), Form1) << "the main window is the focused form again";
    }
}

TEST_F(CanonicalForm, EscapeDoesNothing) {
    ShowForm2();
    QTest::keyClick(Form2->Button1, Qt::Key_Escape);
    QTest::keyClick(Form2, Qt::Key_Escape);
    EXPECT_TRUE(Form2->isVisible());
    // A dialog-type window: the window itself takes Escape, so that no
    // cancel rule closes it.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // An ignored key goes on from the button to its parents up to the window. sendEvent returns
    // after that, so the accepted flag on this event tells that one of them took the key.
    QApplication::sendEvent(Form2->Button1, &escape);
    EXPECT_TRUE(escape.isAccepted());
    QApplication::processEvents();
    EXPECT_TRUE(Form2->isVisible());
}

TEST_F(CanonicalForm, IsAPeerOfTheMainWindow) {
    ShowForm2();
    // A widget has no window handle until its native window is created, hence the showing first.
    // Fatal, since the handle is dereferenced below.
    ASSERT_NE(Form2->windowHandle(), nullptr);
    EXPECT_EQ(Form2->parentWidget(), nullptr);
    EXPECT_EQ(Form2->windowHandle()->transientParent(), nullptr)
        << "a window transient for the main window stays above it";
    EXPECT_EQ(Form2->windowType(), Qt::Window) << "not a dialog, which stays above the others";
}

// Opens the context menu with `open`, records its entries and chooses the
// entry `choice` with the keyboard.
std::vector<std::string> ChooseFromContextMenu(const std::function<void()>& open,
                                               const QString& choice) {
    std::vector<std::string> entries;
    QTimer timer;
    timer.setInterval(5);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) return;
        // Stopped before the menu is acted on, so that its entries are recorded once.
        timer.stop();
        QAction* chosen = nullptr;
        for (QAction* action : menu->actions()) {
            if (action->isSeparator()) continue;
            // Drops the shortcut text after the tab, and then the mnemonic marks, so that entries
            // compare by their visible words.
            QString text = action->text().section(u'\t', 0, 0);
            text.remove(u'&');
            entries.push_back(text.toStdString());
            if (text == choice) chosen = action;
        }
        if (chosen) menu->setActiveAction(chosen);
        // Without a matching entry Escape closes the menu, so the helper still ends and the
        // caller's comparison of the entries reports the difference.
        QTest::keyClick(menu, chosen ? Qt::Key_Return : Qt::Key_Escape);
    });
    timer.start();
    open();
    QApplication::processEvents();
    return entries;
}

TEST_F(CanonicalForm, OpensFromTheResultAreasContextMenuBelowItsOwnEntries) {
    Solve("2", "3", "1");
    struct Way {
        const char* why;
        std::function<void()> open;
    };
    const Way ways[] = {
        {"the right mouse button",
         [] {
             // The viewport is the child widget that covers the text area, so a right click there
             // reaches it and not the memo itself.
             QWidget* viewport = Form1->Memo1->viewport();
             QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(10, 10),
                                     viewport->mapToGlobal(QPoint(10, 10)));
             QApplication::sendEvent(viewport, &event);
         }},
        {"Shift+F10", [] { QTest::keyClick(Form1->Memo1, Qt::Key_F10, Qt::ShiftModifier); }},
        // The menu key becomes a context-menu event in the platform layer;
        // the end-to-end test presses it on a real display.
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.why);
        // The previous way left the window open; hidden again, its being visible afterwards can be
        // credited to this menu.
        Form2->hide();
        FocusMain();
        Form1->Memo1->setFocus();
        const auto entries = ChooseFromContextMenu(way.open, QStringLiteral("Forme mod\u00E8le"));
        EXPECT_EQ(entries, (std::vector<std::string>{"Copier", "Tout s\xC3\xA9lectionner",
                                                     "Forme mod\xC3\xA8le", "Courbe",
                                                     "\xC3\x89tude du trin\xC3\xB4me"}));
        EXPECT_TRUE(Form2->isVisible());
        EXPECT_EQ(Formula(), (std::vector<std::string>{"2", "3", "4", "1", "16"}));
    }
}

TEST_F(CanonicalForm, OpensFromTheMainWindowsBackgroundAndLeavesItsControlsAlone) {
    Type("4", "0", "0");
    const auto entries = ChooseFromContextMenu(
        [] {
            const QPoint inside(200, 75);  // between the rule and the result area
            QContextMenuEvent event(QContextMenuEvent::Mouse, inside, Form1->mapToGlobal(inside));
            QApplication::sendEvent(Form1, &event);
        },
        QStringLiteral("Forme mod\u00E8le"));
    EXPECT_EQ(entries, (std::vector<std::string>{"Forme mod\xC3\xA8le", "Courbe",
                                                 "\xC3\x89tude du trin\xC3\xB4me"}));
    EXPECT_TRUE(Form2->isVisible());
    // No solve was run, so the 4 comes from the first field: opening from this menu fills the
    // window as well.
    EXPECT_EQ(Form2->Label13->Caption(), "4");
}

// Last: ends the message loop of the shared application.
TEST_F(CanonicalForm, QuitterEndsTheProgramWhileTheWindowIsShown) {
    ShowForm2();
    // Queued before Run so that it fires inside the message loop. A failed assertion leaves just
    // this lambda, without the click, and the 10 second timer then ends the loop with 99, which
    // turns a hang into a failed comparison with 0.
    QTimer::singleShot(0, [] {
        ASSERT_TRUE(Form2->isVisible());
        QTest::mouseClick(Form1->Button3, Qt::LeftButton);
    });
    QTimer::singleShot(10000, [] { QCoreApplication::exit(99); });  // in case it does not
    EXPECT_EQ(application->Run(), 0);
}

}  // namespace
