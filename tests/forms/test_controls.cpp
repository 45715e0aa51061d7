// The controls' keyboard, mouse and display rules, each driven on the real
// widget the way a user drives it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDialog>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QToolTip>
#include <algorithm>

#include "forms/application.h"
#include "forms/button.h"
#include "forms/edit.h"
#include "forms/form.h"
#include "forms/label.h"
#include "forms/memo.h"
#include "forms/shape.h"
#include "forms/speed_button.h"
#include "forms/text.h"

namespace {

using forms::TButton;
using forms::TEdit;
using forms::TForm;

// A window laid out like a small dialog: two fields, three buttons (the
// middle one the default), a result area and a flat button outside the
// Tab cycle. Every click is counted.
class Dialog : public TForm {
public:
    TEdit* edit1 = new TEdit(this);
    TEdit* edit2 = new TEdit(this);
    TButton* button1 = new TButton(this);
    TButton* button2 = new TButton(this);
    TButton* button3 = new TButton(this);
    forms::TMemo* memo = new forms::TMemo(this);
    forms::TSpeedButton* speed = new forms::TSpeedButton(this);
    int clicks1 = 0, clicks2 = 0, clicks3 = 0, speedClicks = 0;

    Dialog() {
        resize(300, 200);
        edit1->setGeometry(10, 10, 60, 21);
        edit2->setGeometry(80, 10, 60, 21);
        button1->setGeometry(160, 40, 100, 25);
        button2->setGeometry(160, 70, 100, 25);
        button3->setGeometry(160, 100, 100, 25);
        memo->setGeometry(10, 40, 140, 100);
        speed->setGeometry(250, 5, 40, 30);
        speed->setText("?");
        speed->SetHint("Aide");
        button2->setDefault(true);
        button1->SetOnClick([this] { ++clicks1; });
        button2->SetOnClick([this] { ++clicks2; });
        button3->SetOnClick([this] { ++clicks3; });
        speed->SetOnClick([this] { ++speedClicks; });
        QWidget::setTabOrder(edit1, edit2);
        QWidget::setTabOrder(edit2, button1);
        QWidget::setTabOrder(button1, button2);
        QWidget::setTabOrder(button2, button3);
        QWidget::setTabOrder(button3, memo);
        Loaded();
    }
    using TForm::Loaded;
};

class Controls : public ::testing::Test {
protected:
    Dialog d;
    void SetUp() override {
        d.show();
        d.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        d.edit1->setFocus(Qt::OtherFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), d.edit1);
    }
    static void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }
};

TEST_F(Controls, TabAndShiftTabSelectTheWholeFieldAClickDoesNot) {
    d.edit1->setText("123");
    d.edit2->setText("456");
    d.edit2->setSelection(1, 1);  // a partial selection left from earlier
    Key(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), d.edit2);
    EXPECT_EQ(d.edit2->selectedText(), "456");

    d.edit1->setSelection(0, 1);
    Key(Qt::Key_Backtab);
    ASSERT_EQ(QApplication::focusWidget(), d.edit1);
    EXPECT_EQ(d.edit1->selectedText(), "123");

    QTest::mouseClick(d.edit2, Qt::LeftButton, Qt::NoModifier, QPoint(5, 10));
    ASSERT_EQ(QApplication::focusWidget(), d.edit2);
    EXPECT_FALSE(d.edit2->hasSelectedText());
}

TEST_F(Controls, AFieldHoldsAMillionCharactersAndTakesMoreFromTheKeyboard) {
    const std::string million(1'000'000, '7');
    d.edit1->SetText(million);
    EXPECT_EQ(d.edit1->Text(), million);
    d.edit1->end(false);
    QTest::keyClicks(d.edit1, "89");
    EXPECT_EQ(d.edit1->Text().size(), 1'000'002u);
    EXPECT_EQ(d.edit1->Text().substr(999'998), "7789");
}

TEST_F(Controls, FieldTextsAreWindows1252) {
    // Keys whose text is not ASCII, as a keyboard layout or input method sends them.
    // U+00A0, the non-breaking space, is 0xA0 in Windows-1252.
    QKeyEvent typed(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier,
                    QString::fromUtf8("é€\u00A0Ω"));
    QApplication::sendEvent(d.edit1, &typed);
    EXPECT_EQ(d.edit1->Text(), "\xE9\x80\xA0?");
    EXPECT_EQ(d.edit1->text(), QString::fromUtf8("é€\u00A0?")) << "shown as it is read";
}

TEST_F(Controls, APasteKeepsOneLineOfWindows1252Text) {
    struct Paste {
        const char* why;
        const char* clipboard;  // UTF-8
        const char* field;      // Windows-1252
    };
    const Paste pastes[] = {
        {"a plain number", "-2,5", "-2,5"},
        {"several lines: the first one", "1\n2\n3", "1"},
        {"Windows line ends", "12\r\n34", "12"},
        {"a non-breaking space, which Windows-1252 has", "1\u00A0000",
         "1\xA0"
         "000"},
        {"a character outside Windows-1252, and one outside the BMP", "1Ω2😀", "1?2?"},
    };
    for (const Paste& p : pastes) {
        SCOPED_TRACE(p.why);
        d.edit1->clear();
        d.edit1->setFocus();
        QApplication::clipboard()->setText(QString::fromUtf8(p.clipboard));
        QTest::keyClick(d.edit1, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(d.edit1->Text(), p.field);
        EXPECT_EQ(forms::FromQt(d.edit1->text()), p.field);
        EXPECT_EQ(d.edit1->cursorPosition(), d.edit1->text().size()) << "the caret after the paste";
    }
}

TEST_F(Controls, CtrlZUndoesTheLastEditAndASecondCtrlZRedoesIt) {
    QTest::keyClicks(d.edit1, "12");
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(d.edit1->text(), "") << "the typed run is one edit";
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(d.edit1->text(), "12");
    EXPECT_EQ(d.edit1->cursorPosition(), 2);

    Key(Qt::Key_Backspace);
    ASSERT_EQ(d.edit1->text(), "1");
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(d.edit1->text(), "12");
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(d.edit1->text(), "1");
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(d.edit1->text(), "12") << "one level: never back to the empty field";

    // No redo key of its own.
    Key(Qt::Key_Y, Qt::ControlModifier);
    Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(d.edit1->text(), "12");
}

TEST_F(Controls, UndoBringsBackWhatAPasteReplacedAndForgetsTextSetByTheProgram) {
    d.edit1->SetText("-3");
    QTest::keyClick(d.edit1, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(d.edit1->text(), "-3") << "a text set by the program is not an edit";

    const std::string million(1'000'000, '4');
    QApplication::clipboard()->setText(forms::ToQt(million));
    d.edit1->selectAll();
    QTest::keyClick(d.edit1, Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(d.edit1->Text(), million);
    QApplication::processEvents();
    EXPECT_FALSE(d.edit1->isUndoAvailable()) << "QLineEdit keeps no history of its own";
    QTest::keyClick(d.edit1, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(d.edit1->text(), "-3");
    EXPECT_EQ(d.edit1->selectedText(), "-3") << "with the selection the paste replaced";
    QTest::keyClick(d.edit1, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(d.edit1->Text(), million);

    QTest::keyClick(d.edit1, Qt::Key_Z, Qt::ControlModifier);
    d.edit1->SetText("7");
    QTest::keyClick(d.edit1, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(d.edit1->text(), "7");
}

// The field's context menu, chosen with the mouse; the application object
// gives Qt's texts in French.
TEST_F(Controls, AnnulerInTheContextMenuDoesWhatCtrlZDoes) {
    int argc = 1;
    char arg0[] = "forms_tests";
    char* argv[] = {arg0, nullptr};
    forms::TApplication app(argc, argv);
    const auto choose = [&](const QString& caption) {
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                                d.edit1->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(d.edit1, &event);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) return QStringList{"no menu"};
        QStringList captions;
        QAction* chosen = nullptr;
        for (QAction* action : menu->actions()) {
            const QString text = action->text().section(u'\t', 0, 0).remove(u'&');
            if (!action->isSeparator()) captions << text;
            if (text == caption) chosen = action;
        }
        if (chosen && chosen->isEnabled())
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(chosen).center());
        else
            menu->close();
        QApplication::processEvents();
        return captions;
    };
    const QStringList captions = choose("Annuler");
    EXPECT_EQ(captions.first(), "Annuler") << captions.join(", ").toStdString();
    EXPECT_FALSE(captions.contains(QString::fromUtf8("Rétablir"))) << "no redo, as Ctrl+Z redoes";

    QTest::keyClicks(d.edit1, "2,5");
    choose("Annuler");
    EXPECT_EQ(d.edit1->text(), "");
    choose("Annuler");
    EXPECT_EQ(d.edit1->text(), "2,5");
}

TEST_F(Controls, APasteInTheMiddleKeepsTheTextAfterTheCaret) {
    d.edit1->SetText("-2");
    d.edit1->setCursorPosition(1);
    QApplication::clipboard()->setText("5\n6");
    Key(Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(d.edit1->text(), "-52");
    EXPECT_EQ(d.edit1->cursorPosition(), 2);
}

// A text dragged from another program onto the field.
TEST_F(Controls, ADroppedTextKeepsItsFirstLineAndTheFieldsText) {
    d.edit1->SetText("-2");
    const auto drop = [&](const char* text, QPoint at) {
        QMimeData data;
        data.setText(QString::fromUtf8(text));
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(d.edit1, &enter);
        QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(d.edit1, &move);
        QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(d.edit1, &dropped);
        return dropped.isAccepted();
    };
    const QPoint end(d.edit1->width() - 3, d.edit1->height() / 2);
    EXPECT_TRUE(drop("5\n6", end));
    EXPECT_EQ(d.edit1->text(), "-25");
    EXPECT_TRUE(drop("7\r\n8", QPoint(2, d.edit1->height() / 2)));
    EXPECT_EQ(d.edit1->text(), "7-25") << "dropped at the start, the rest kept";
}

// Text that reaches the field another way, such as an input method
// committing several lines, keeps one line too.
TEST_F(Controls, AnInputMethodsTextKeepsItsFirstLine) {
    QInputMethodEvent commit;
    commit.setCommitString(QString::fromUtf8("3\n4"));
    QApplication::sendEvent(d.edit1, &commit);
    EXPECT_EQ(d.edit1->text(), "3");
}

struct KeyCase {
    const char* why;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int focusedClicks;
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.why; }

class ButtonKeys : public Controls, public ::testing::WithParamInterface<KeyCase> {};

// Keys on the focused "button3" (not the default button2).
TEST_P(ButtonKeys, ClickTheFocusedButtonOrNothing) {
    d.button3->setFocus(Qt::TabFocusReason);
    Key(GetParam().key, GetParam().modifiers);
    EXPECT_EQ(d.clicks3, GetParam().focusedClicks) << GetParam().why;
    EXPECT_EQ(d.clicks2, 0) << "the default button must not be clicked: " << GetParam().why;
    EXPECT_TRUE(d.isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    Keys, ButtonKeys,
    ::testing::Values(KeyCase{"Enter clicks the focused button", Qt::Key_Return, {}, 1},
                      KeyCase{"keypad Enter too", Qt::Key_Enter, Qt::KeypadModifier, 1},
                      KeyCase{"Space clicks it", Qt::Key_Space, {}, 1},
                      KeyCase{"Shift+Enter clicks nothing", Qt::Key_Return, Qt::ShiftModifier, 0},
                      KeyCase{"Ctrl+Enter clicks nothing", Qt::Key_Return, Qt::ControlModifier, 0},
                      KeyCase{"Alt+Enter clicks nothing", Qt::Key_Return, Qt::AltModifier, 0},
                      KeyCase{"Escape does nothing", Qt::Key_Escape, {}, 0}));

TEST_F(Controls, EnterInAFieldClicksTheDefaultButtonOnlyWithoutModifiers) {
    Key(Qt::Key_Return, Qt::ShiftModifier);
    Key(Qt::Key_Return, Qt::ControlModifier);
    Key(Qt::Key_Return, Qt::AltModifier);
    EXPECT_EQ(d.clicks2, 0);
    Key(Qt::Key_Return);
    EXPECT_EQ(d.clicks2, 1);
    Key(Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(d.clicks2, 2);
    EXPECT_EQ(d.clicks1 + d.clicks3, 0);
}

TEST_F(Controls, EscapeDoesNothingInTheWindow) {
    d.edit1->setText("1");
    Key(Qt::Key_Escape);
    d.memo->setFocus();
    Key(Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.edit1->text(), "1");
    EXPECT_EQ(d.clicks1 + d.clicks2 + d.clicks3, 0);
}

TEST_F(Controls, TheEmphasisFollowsTheFocusedButtonAndReturnsToTheDefault) {
    auto emphasised = [&] {
        std::vector<TButton*> on;
        for (auto* b : {d.button1, d.button2, d.button3})
            if (b->isDefault()) on.push_back(b);
        return on;
    };
    using V = std::vector<TButton*>;
    EXPECT_EQ(emphasised(), V{d.button2});
    d.edit2->setFocus(Qt::TabFocusReason);
    Key(Qt::Key_Tab);
    EXPECT_EQ(emphasised(), V{d.button1});
    Key(Qt::Key_Tab);
    EXPECT_EQ(emphasised(), V{d.button2});
    Key(Qt::Key_Tab);
    EXPECT_EQ(emphasised(), V{d.button3});
    Key(Qt::Key_Tab);  // to the result area: back on the default button
    ASSERT_EQ(QApplication::focusWidget(), d.memo);
    EXPECT_EQ(emphasised(), V{d.button2});
    // Enter on button1 clicks button1, not the default button.
    d.button1->setFocus(Qt::TabFocusReason);
    Key(Qt::Key_Return);
    EXPECT_EQ(d.clicks1, 1);
    EXPECT_EQ(d.clicks2, 0);
}

// A group of controls destroyed while one of them has the focus: Qt
// deletes them one by one, each giving the focus up on its way out, while
// the group's list of children is being emptied. The window's buttons keep
// their emphasis and go on following the focus.
TEST_F(Controls, ControlsDestroyedWithTheFocusInsideLeaveTheEmphasisAlone) {
    struct Case {
        const char* reason;
        bool window;
    };
    for (const Case& c : {Case{"a panel of the window", false},
                          Case{"a dialog of the window, as the save dialog is", true}}) {
        SCOPED_TRACE(c.reason);
        QWidget* group = c.window ? new QDialog(&d) : new QWidget(&d);
        auto* field = new QLineEdit(group);
        new QPushButton(QStringLiteral("OK"), group);
        new TButton(group);
        group->show();
        if (c.window) QApplication::setActiveWindow(group);
        field->setFocus(Qt::OtherFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), field);
        delete group;
        QApplication::processEvents();
        EXPECT_TRUE(d.button2->isDefault());
        QApplication::setActiveWindow(&d);
        d.button1->setFocus(Qt::TabFocusReason);
        EXPECT_TRUE(d.button1->isDefault());
        EXPECT_FALSE(d.button2->isDefault());
        d.edit1->setFocus(Qt::TabFocusReason);
        EXPECT_TRUE(d.button2->isDefault());
    }
}

struct ArrowCase {
    Qt::Key key;
    int from;  // index into {button1, button2, button3}
    const char* to;
};

void PrintTo(const ArrowCase& c, std::ostream* os) {
    *os << "key " << c.key << " from button" << c.from + 1 << " to " << c.to;
}

class Arrows : public Controls, public ::testing::WithParamInterface<ArrowCase> {};

TEST_P(Arrows, MoveTheFocusAlongTheTabOrder) {
    TButton* buttons[] = {d.button1, d.button2, d.button3};
    d.edit2->setObjectName("edit2");
    d.button1->setObjectName("button1");
    d.button2->setObjectName("button2");
    d.button3->setObjectName("button3");
    d.memo->setObjectName("memo");
    buttons[GetParam().from]->setFocus(Qt::TabFocusReason);
    Key(GetParam().key);
    ASSERT_TRUE(QApplication::focusWidget());
    EXPECT_EQ(QApplication::focusWidget()->objectName(), GetParam().to);
    EXPECT_EQ(d.clicks1 + d.clicks2 + d.clicks3, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, Arrows,
    ::testing::Values(ArrowCase{Qt::Key_Right, 1, "button3"}, ArrowCase{Qt::Key_Down, 1, "button3"},
                      ArrowCase{Qt::Key_Left, 1, "button1"}, ArrowCase{Qt::Key_Up, 1, "button1"},
                      ArrowCase{Qt::Key_Left, 0, "edit2"}, ArrowCase{Qt::Key_Right, 2, "memo"}));

TEST_F(Controls, TheSpeedButtonNeverTakesTheFocusAndClicksOnLeftRelease) {
    QTest::mouseClick(d.speed, Qt::LeftButton);
    EXPECT_EQ(d.speedClicks, 1);
    EXPECT_EQ(QApplication::focusWidget(), d.edit1);

    QTest::mousePress(d.speed, Qt::LeftButton);
    EXPECT_EQ(d.speedClicks, 1) << "the click comes with the release";
    EXPECT_TRUE(d.speed->isDown()) << "sunken while pressed";
    QTest::mouseRelease(d.speed, Qt::LeftButton);
    EXPECT_EQ(d.speedClicks, 2);

    QTest::mouseClick(d.speed, Qt::RightButton);
    EXPECT_EQ(d.speedClicks, 2);

    // Released away from it: no click.
    QTest::mousePress(d.speed, Qt::LeftButton);
    QMouseEvent move(QEvent::MouseMove, QPointF(-50, -50), d.speed->mapToGlobal(QPointF(-50, -50)),
                     Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(d.speed, &move);
    QTest::mouseRelease(d.speed, Qt::LeftButton, Qt::NoModifier, QPoint(-50, -50));
    EXPECT_EQ(d.speedClicks, 2);
    EXPECT_TRUE(d.speed->autoRaise()) << "flat: no frame at rest";
}

TEST_F(Controls, TheTabCycleSkipsTheSpeedButtonAndWraps) {
    std::vector<QWidget*> seen;
    for (int i = 0; i < 7; ++i) {
        seen.push_back(QApplication::focusWidget());
        Key(Qt::Key_Tab);
    }
    const std::vector<QWidget*> expected = {d.edit1,   d.edit2, d.button1, d.button2,
                                            d.button3, d.memo,  d.edit1};
    EXPECT_EQ(seen, expected);
}

TEST_F(Controls, TheSpeedButtonShowsItsHint) {
    QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), d.speed->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(d.speed, &help);
    EXPECT_TRUE(QTest::qWaitFor([] { return QToolTip::isVisible(); }));
    EXPECT_EQ(QToolTip::text(), "Aide");
    QToolTip::hideText();
}

TEST_F(Controls, TheResultAreaKeepsCrLfLinesAndCannotBeEdited) {
    d.memo->Add("La valeur");
    d.memo->Add("\xE9t\xE9");
    EXPECT_EQ(d.memo->Text(), "La valeur\r\n\xE9t\xE9\r\n");
    EXPECT_EQ(d.memo->toPlainText(), QString::fromUtf8("La valeur\nété"));

    d.memo->setFocus();
    QTest::keyClicks(d.memo, "xyz");
    Key(Qt::Key_Backspace);
    Key(Qt::Key_Delete);
    Key(Qt::Key_Return);
    EXPECT_EQ(d.memo->toPlainText(), QString::fromUtf8("La valeur\nété"));
    EXPECT_EQ(d.clicks2, 0) << "Enter in the result area does nothing";

    d.memo->Clear();
    EXPECT_EQ(d.memo->Text(), "");
    EXPECT_EQ(d.memo->toPlainText(), "");
}

TEST_F(Controls, TheResultAreaCanBeSelectedAndCopied) {
    d.memo->Add("sol1 = 1");
    d.memo->Add("sol2 = 2");
    d.memo->setFocus();
    Key(Qt::Key_A, Qt::ControlModifier);
    Key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "sol1 = 1\nsol2 = 2");
}

TEST_F(Controls, TheResultAreaWrapsIsWhiteAndAlwaysShowsItsScrollBar) {
    EXPECT_TRUE(d.memo->verticalScrollBar()->isVisible()) << "even when empty";
    EXPECT_EQ(d.memo->palette().color(QPalette::Base), QColor(Qt::white));
    EXPECT_EQ(d.memo->viewport()->palette().color(QPalette::Base), QColor(Qt::white));

    d.memo->Add(std::string(100, 'x'));
    QApplication::processEvents();
    const QTextBlock block = d.memo->document()->firstBlock();
    ASSERT_TRUE(block.layout());
    EXPECT_GT(block.layout()->lineCount(), 1);
    EXPECT_EQ(d.memo->horizontalScrollBar()->maximum(), 0);
}

TEST_F(Controls, TheResultAreaScrollsToTheNewestLine) {
    for (int i = 0; i < 60; ++i) d.memo->Add("line " + std::to_string(i));
    QApplication::processEvents();
    QScrollBar* bar = d.memo->verticalScrollBar();
    EXPECT_GT(bar->maximum(), 0);
    EXPECT_EQ(bar->value(), bar->maximum());
}

struct LabelCase {
    const char* caption;
    const char* shown;
};

void PrintTo(const LabelCase& c, std::ostream* os) { *os << '"' << c.caption << '"'; }

class Labels : public ::testing::TestWithParam<LabelCase> {};

TEST_P(Labels, AmpersandsHideAndTheLabelFitsTheShownText) {
    forms::TLabel label;
    label.SetCaption(GetParam().caption);
    EXPECT_EQ(label.Caption(), GetParam().caption) << "stored unchanged";
    EXPECT_EQ(label.text(), QString::fromUtf8(GetParam().shown));
    EXPECT_EQ(label.width(),
              label.fontMetrics().horizontalAdvance(QString::fromUtf8(GetParam().shown)));
    EXPECT_EQ(label.height(), label.fontMetrics().height());
}

INSTANTIATE_TEST_SUITE_P(
    Captions, Labels,
    ::testing::Values(LabelCase{"R\xE9sultat ici :", "Résultat ici :"},
                      LabelCase{"X\xB2  +  ", "X²  +  "},  // spaces count, trailing ones too
                      LabelCase{"&Fichier", "Fichier"}, LabelCase{"A && B", "A & B"},
                      LabelCase{"a&&&b", "a&b"}, LabelCase{"&&&&", "&&"}));

QImage Render(QWidget& widget) {
    widget.ensurePolished();
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// "A&F" draws "AF" as "AF" does, with no ampersand, and a thin line under
// the F below the baseline, across the F's inked columns and not under the A.
TEST(Label, AnAmpersandUnderlinesTheNextCharacter) {
    forms::TLabel marked, plain;
    marked.SetCaption("A&F");
    plain.SetCaption("AF");
    ASSERT_EQ(marked.size(), plain.size());
    const QImage withMark = Render(marked), without = Render(plain);
    const QRgb background = without.pixel(without.width() - 1, without.height() - 1);
    const QFontMetrics metrics = plain.fontMetrics();
    const int baseline = metrics.ascent();
    const int fStart = metrics.horizontalAdvance(QStringLiteral("A"));
    int inkLeft = without.width(), inkRight = -1;  // the F's inked columns
    for (int y = 0; y < baseline; ++y) {
        for (int x = 0; x < without.width(); ++x) {
            ASSERT_EQ(withMark.pixel(x, y), without.pixel(x, y))
                << "above the baseline both draw the same AF, at " << x << ", " << y;
            if (x >= fStart && without.pixel(x, y) != background) {
                inkLeft = std::min(inkLeft, x);
                inkRight = std::max(inkRight, x);
            }
        }
    }
    ASSERT_LT(inkLeft, inkRight) << "the F is drawn";
    int underlines = 0;
    for (int y = baseline; y < without.height(); ++y) {
        int under = 0, elsewhere = 0;
        for (int x = 0; x < without.width(); ++x) {
            EXPECT_EQ(without.pixel(x, y), background) << "nothing below the baseline of AF";
            if (withMark.pixel(x, y) == background) continue;
            if (x >= inkLeft && x <= inkRight)
                ++under;
            else if (x < fStart - 1 || x > inkRight + 1)
                ++elsewhere;
        }
        EXPECT_EQ(elsewhere, 0) << "nothing under the A, row " << y;
        if (under >= inkRight - inkLeft)
            ++underlines;  // all but one column
        else
            EXPECT_EQ(under, 0) << "row " << y;
    }
    EXPECT_GE(underlines, 1) << "a line under the F";
    EXPECT_LE(underlines, 2) << "a thin line, not a block";
}

TEST(Shape, AOnePixelRuleIsDrawnInThePenColour) {
    forms::TShape shape;
    shape.setPenColor(Qt::red);
    shape.setBrushColor(Qt::black);
    shape.resize(361, 1);
    const QImage image = Render(shape);
    for (int x = 0; x < image.width(); ++x) ASSERT_EQ(image.pixelColor(x, 0), QColor(Qt::red)) << x;

    shape.resize(10, 10);
    const QImage box = Render(shape);
    EXPECT_EQ(box.pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(box.pixelColor(5, 5), QColor(Qt::black));
}

}  // namespace
