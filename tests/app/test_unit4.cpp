// The study window on the real widgets: how the keyboard reaches it from
// both context menus, that it shows the study of each solve's texts (also
// after a failed solve) in the order it is copied, what Ctrl+C, Ctrl+Shift+C
// and its own context menu put on the clipboard, how screen readers see its
// tables, and that it reads in light and dark palettes at scale factors 1
// and 2.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QClipboard>
#include <QLabel>
#include <QTableWidget>

#include "app/Unit4.h"
#include "forms/palette.h"
#include "program_fixture.h"
#include "solver/arithmetic.h"
#include "solver/number_text.h"
#include "study/study.h"

namespace {

class StudyWindow : public app_test::ProgramWindows {
protected:
    void SetUp() override {
        solver::InitArithmetic();
        solver::SetDecimalSeparator(',');
        forms::SetFailureReporter([](const std::string&, const std::string&) {});
        if (Form4) Form4->hide();
        Form2->hide();
        FocusMain();
    }
    void TearDown() override { forms::SetFailureReporter({}); }

    static void OpenStudy() {
        ShiftF10(Form1->Memo1, 't');
        ASSERT_NE(Form4, nullptr);
        ASSERT_TRUE(Form4->isVisible());
    }

    static std::string Expected(const char* a, const char* b, const char* c) {
        return study::ToText(study::MakeStudy(a, b, c, ','));
    }

    static QString Clipboard() { return QGuiApplication::clipboard()->text(); }
    static QString Utf8(const std::string& text) { return QString::fromStdString(text); }
};

// What the view shows, line by line in its order: each line's text, each
// table's rows with their cells separated by tabs.
std::string Shown() {
    std::string text;
    QWidget* page = Form4->View1->widget();
    for (QObject* child : page->children()) {
        if (auto* label = qobject_cast<QLabel*>(child)) {
            text += label->text().toStdString() + "\n";
        } else if (auto* table = qobject_cast<QTableWidget*>(child)) {
            for (int r = 0; r < table->rowCount(); ++r) {
                for (int c = 0; c < table->columnCount(); ++c)
                    text += (c ? "\t" : "") + table->item(r, c)->text().toStdString();
                text += "\n";
            }
        }
    }
    return text;
}

// What a screen reader reads, in tree order: each label's name, each table
// cell's text row by row, tabs between the cells.
void ReadAloud(QAccessibleInterface* node, std::string& out) {
    if (node->role() == QAccessible::StaticText)
        out += node->text(QAccessible::Name).toStdString() + "\n";
    if (QAccessibleTableInterface* table = node->tableInterface()) {
        for (int r = 0; r < table->rowCount(); ++r) {
            for (int c = 0; c < table->columnCount(); ++c) {
                QAccessibleInterface* cell = table->cellAt(r, c);
                out += (c ? "\t" : "") + (cell ? cell->text(QAccessible::Name).toStdString() : "");
            }
            out += "\n";
        }
        return;
    }
    for (int i = 0; i < node->childCount(); ++i)
        if (QAccessibleInterface* child = node->child(i)) ReadAloud(child, out);
}

TEST_F(StudyWindow, SaysSoBeforeTheFirstSolve) {
    OpenStudy();
    EXPECT_EQ(Form4->Caption(), "\xC9tude du trin\xF4me");
    EXPECT_EQ(Shown(), std::string(TForm4::kNoSolveYet) + "\n");
    QTest::keyClick(Form4->View1, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(Clipboard(), Utf8(std::string(TForm4::kNoSolveYet) + "\n"));
}

TEST_F(StudyWindow, OpensFromTheResultAreasMenuAndFromTheWindowsMenuByKeyboard) {
    Solve("1", "-3", "2");
    EXPECT_EQ(Form4, nullptr) << "created the first time it is asked for";
    const auto fromResult = ShiftF10(Form1->Memo1, 't');
    EXPECT_EQ(fromResult.back(), "\xC9tude du trin\xF4me");
    ASSERT_NE(Form4, nullptr);
    EXPECT_TRUE(Form4->isVisible());
    EXPECT_FALSE(Form2->isVisible()) << "T takes the study, not Forme mod\xE8le";
    EXPECT_EQ(Shown(), Expected("1", "-3", "2"));

    QTest::keyClick(Form4, Qt::Key_Escape);
    EXPECT_FALSE(Form4->isVisible());
    FocusMain();
    const TForm4* created = Form4;
    const auto fromWindow = ShiftF10(Form1->Button1, 't');
    EXPECT_EQ(fromWindow,
              (std::vector<std::string>{"Forme mod\xE8le", "Courbe", "\xC9tude du trin\xF4me"}));
    EXPECT_EQ(Form4, created) << "made once";
    EXPECT_TRUE(Form4->isVisible());
}

// Each solve is followed while the window is shown, and one solved while it
// was hidden is shown when it opens again. A failed solve still shows the
// study of its texts: the exact values where they are numbers (beyond the
// extended range too), the sentence naming the text that is not one.
TEST_F(StudyWindow, FollowsEachSolveAlsoWhenTheExtendedSolveFailed) {
    struct Case {
        const char *a, *b, *c, *why;
    };
    const Case cases[] = {
        {"1", "-3", "1", "irrational roots"},
        {"1", "1", "1", "complex roots"},
        {"0", "2", "4", "a line, with a notice"},
        {"1E4000", "1", "1", "the extended solve overflows"},
        {"1", "x", "1", "b is not a number"},
    };
    // The main window's lines without the study, then with it open: the
    // study's own extended solve, run while the main one tells it, changes
    // none of them.
    std::vector<std::vector<std::string>> alone;
    for (const Case& row : cases) {
        Solve(row.a, row.b, row.c);
        alone.push_back(Form1->Memo1->Lines());
    }
    Solve("1", "-3", "2");
    OpenStudy();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& row = cases[i];
        SCOPED_TRACE(row.why);
        Solve(row.a, row.b, row.c);
        EXPECT_EQ(Shown(), Expected(row.a, row.b, row.c));
        EXPECT_EQ(Form1->Memo1->Lines(), alone[i]);
    }
    EXPECT_TRUE(Form4->Shown().not_a_number);
    EXPECT_NE(Shown().find("n'est pas un nombre"), std::string::npos);

    Form4->hide();
    FocusMain();
    Solve("2", "-4", "2");
    OpenStudy();
    EXPECT_EQ(Shown(), Expected("2", "-4", "2"));
}

TEST_F(StudyWindow, CopiesTheStudyAsTextOrAsLatexByKeyboardAndFromItsMenu) {
    Solve("1", "-3", "1");
    OpenStudy();
    const study::Study expected = study::MakeStudy("1", "-3", "1", ',');
    const QString text = Utf8(study::ToText(expected)), latex = Utf8(study::ToLatex(expected));
    ASSERT_FALSE(latex.isEmpty());

    QGuiApplication::clipboard()->clear();
    QTest::keyClick(Form4->View1, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(Clipboard(), text);
    QTest::keyClick(Form4->View1, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Clipboard(), latex);

    QGuiApplication::clipboard()->clear();
    const auto entries = ShiftF10(Form4->View1, 'c');
    EXPECT_EQ(entries, (std::vector<std::string>{"Copier l'\xE9tude", "Copier en LaTeX"}));
    EXPECT_EQ(Clipboard(), text);
    ShiftF10(Form4->View1, 'l');
    EXPECT_EQ(Clipboard(), latex);
}

// With part of a line selected, Ctrl+C and "Copier l'étude" copy that part.
TEST_F(StudyWindow, CopiesTheSelectionWhenThereIsOne) {
    Solve("1", "-3", "2");
    OpenStudy();
    QLabel* title = Form4->View1->widget()->findChildren<QLabel*>().value(0);
    ASSERT_NE(title, nullptr);
    title->setSelection(0, 5);
    ASSERT_TRUE(title->hasSelectedText());
    const QString selected = title->selectedText();
    EXPECT_EQ(selected, QStringLiteral("\u00C9tude"));
    QTest::keyClick(Form4->View1, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(Clipboard(), selected);
    QGuiApplication::clipboard()->clear();
    ShiftF10(Form4->View1, 'c');
    EXPECT_EQ(Clipboard(), selected);
    title->setSelection(0, 0);
    QTest::keyClick(Form4->View1, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(Clipboard(), Utf8(Expected("1", "-3", "2")));
}

// Screen readers read the same lines as the copy, in the same order; each
// table is a table of two rows that begin with "x" and "f(x)".
TEST_F(StudyWindow, ReadsToScreenReadersAsTextWithRealTables) {
    Solve("1", "-3", "2");
    OpenStudy();
    QAccessibleInterface* view = QAccessible::queryAccessibleInterface(Form4->View1);
    ASSERT_NE(view, nullptr);
    std::string read;
    ReadAloud(view, read);
    // The arrows read as words.
    const QString copied = Utf8(Expected("1", "-3", "2"));
    EXPECT_EQ(Utf8(read),
              QString(copied)
                  .replace(QStringLiteral("\u2198"), QStringLiteral("d\u00E9cro\u00EEt"))
                  .replace(QStringLiteral("\u2197"), QStringLiteral("cro\u00EEt")));
    EXPECT_NE(copied.indexOf(QStringLiteral("\u2198")), -1);

    const auto tables = Form4->View1->Tables();
    ASSERT_EQ(tables.size(), 2u);
    const char* names[] = {"Tableau de signes", "Tableau de variations"};
    for (std::size_t i = 0; i < tables.size(); ++i) {
        QAccessibleInterface* table = QAccessible::queryAccessibleInterface(tables[i]);
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->role(), QAccessible::Table);
        EXPECT_EQ(table->text(QAccessible::Name), QString::fromUtf8(names[i]));
        QAccessibleTableInterface* cells = table->tableInterface();
        ASSERT_NE(cells, nullptr);
        EXPECT_EQ(cells->rowCount(), 2);
        EXPECT_EQ(cells->cellAt(0, 0)->text(QAccessible::Name), QStringLiteral("x"));
        EXPECT_EQ(cells->cellAt(1, 0)->text(QAccessible::Name), QStringLiteral("f(x)"));
    }
}

// Under a dark desktop palette the window keeps its light colours, and its
// texts and table rules read on them, drawn at twice the pixels as at one.
// With STUDY_SCREENSHOT_DIR set, each window drawn is saved there.
TEST_F(StudyWindow, ReadsInLightAndDarkPalettesAtBothScales) {
    struct Case {
        const char *name, *a, *b, *c;
    };
    const Case cases[] = {
        {"two_roots", "1", "-3", "2"}, {"irrational", "1", "-3", "1"},
        {"complex", "1", "1", "1"},    {"double_root", "1", "2", "1"},
        {"line", "0", "2", "4"},       {"turned_down", "-1", "0", "4"},
    };
    const QPalette dark(Qt::white, QColor(53, 53, 53), QColor(75, 75, 75), QColor(25, 25, 25),
                        QColor(40, 40, 40), Qt::white, QColor(42, 42, 42));
    const QPalette desktop = QGuiApplication::palette();
    const QString shots = qEnvironmentVariable("STUDY_SCREENSHOT_DIR");
    Solve("1", "-3", "2");
    OpenStudy();
    for (const Case& row : cases) {
        Solve(row.a, row.b, row.c);
        for (const bool isDark : {false, true}) {
            QApplication::setPalette(isDark ? dark : desktop);
            QApplication::processEvents();
            for (const QLabel* label : Form4->View1->widget()->findChildren<QLabel*>())
                EXPECT_GE(forms::ContrastRatio(label->palette().color(label->foregroundRole()),
                                               Form4->View1->palette().color(QPalette::Base)),
                          forms::kMinimumContrast)
                    << row.name << ": " << label->text().toStdString();
            ASSERT_FALSE(Form4->View1->Tables().empty()) << row.name;
            QTableWidget* table = Form4->View1->Tables().front();
            for (const qreal ratio : {1.0, 2.0}) {
                SCOPED_TRACE(std::string(row.name) + (isDark ? " dark x" : " light x") +
                             std::to_string(int(ratio)));
                QImage image(table->size() * ratio, QImage::Format_RGB32);
                image.setDevicePixelRatio(ratio);
                table->render(&image);
                // The rule under the x row is solid across the table, as
                // thick as the scale, with no grey beside it.
                const int y = int(table->rowHeight(0) * ratio);
                int solid = 0, grey = 0;
                for (int dy = -2; dy <= int(ratio) + 1; ++dy) {
                    int inked = 0, mid = 0;
                    for (int x = 0; x < image.width(); ++x) {
                        const double c =
                            forms::ContrastRatio(image.pixelColor(x, y + dy), Qt::white);
                        inked += c >= 7;
                        mid += c > 1.5 && c < 7;
                    }
                    solid += inked == image.width();
                    grey += mid > image.width() / 2;
                }
                EXPECT_EQ(solid, int(ratio));
                EXPECT_EQ(grey, 0);
                if (!shots.isEmpty()) {
                    QImage window(Form4->size() * ratio, QImage::Format_RGB32);
                    window.setDevicePixelRatio(ratio);
                    Form4->render(&window);
                    window.save(QStringLiteral("%1/%2_%3_x%4.png")
                                    .arg(shots, row.name, isDark ? "dark" : "light")
                                    .arg(int(ratio)));
                }
            }
        }
    }
    QApplication::setPalette(desktop);
}

}  // namespace
