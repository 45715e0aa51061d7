// Memory of the real main window over long use, on the offscreen platform
// (or the one QT_QPA_PLATFORM names): the resident set size after the first
// and after the last of
//   - 20 cycles of pasting a 1,000,000-character text into a field with
//     Ctrl+V and clearing it with Ctrl+A and Delete (limit: 10 MB more);
//   - 10,000 solves with Enter in a field (limit: 1 MB more).
// The verdict is on the memory the program holds: the resident size once
// the C library has handed its free blocks back (malloc_trim). The raw size
// is shown beside it; glibc keeps the blocks of a freed million-character
// text layout for the next one, so it swings by some 30 MB from one cycle to
// the next without growing. Exits with 1 when a limit is passed.
#include <malloc.h>
#include <unistd.h>

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <cstdio>
#include <fstream>

#include "app/Unit1.h"
#include "solver/number_text.h"

namespace {

// The resident set size in bytes.
long Rss() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

struct Sizes {
    long raw = 0, held = 0;
};

Sizes Measure() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    Sizes sizes;
    sizes.raw = Rss();
    malloc_trim(0);
    sizes.held = Rss();
    return sizes;
}

struct Check {
    Check(const char* what, int cycles, long limit) : what(what), cycles(cycles), limit(limit) {}

    const char* what;
    int cycles;
    long limit;
    Sizes first, last;

    bool Report() const {
        const long growth = last.held - first.held;
        const bool within = growth <= limit;
        std::printf(
            "%s, %d times\n"
            "  held: %6.1f MB after the first, %6.1f MB after the last: %+6.2f MB"
            " (limit %+.0f MB) %s\n"
            "  raw:  %6.1f MB after the first, %6.1f MB after the last: %+6.2f MB\n",
            what, cycles, first.held / 1e6, last.held / 1e6, growth / 1e6, limit / 1e6,
            within ? "ok" : "TOO MUCH", first.raw / 1e6, last.raw / 1e6,
            (last.raw - first.raw) / 1e6);
        return within;
    }
};

Check PasteAndClear(TForm1& form) {
    Check check("Ctrl+V of 1,000,000 characters in a field, then Ctrl+A and Delete", 20,
                10'000'000);
    QApplication::clipboard()->setText(QString(1'000'000, u'7'));
    form.Edit1->setFocus();
    for (int cycle = 1; cycle <= check.cycles; ++cycle) {
        QTest::keyClick(form.Edit1, Qt::Key_V, Qt::ControlModifier);
        if (form.Edit1->text().size() != 1'000'000) std::abort();
        QCoreApplication::processEvents();
        QTest::keyClick(form.Edit1, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(form.Edit1, Qt::Key_Delete);
        if (!form.Edit1->text().isEmpty()) std::abort();
        if (cycle == 1) check.first = Measure();
    }
    check.last = Measure();
    return check;
}

Check Solves(TForm1& form) {
    Check check("Enter in a field holding 1, -3, 2", 10'000, 1'000'000);
    form.Edit1->setText("1");
    form.Edit2->setText("-3");
    form.Edit3->setText("2");
    form.Edit3->setFocus();
    for (int solve = 1; solve <= check.cycles; ++solve) {
        QTest::keyClick(form.Edit3, Qt::Key_Return);
        if (form.Memo1->Lines().size() != 6) std::abort();
        if (solve == 1) check.first = Measure();
    }
    check.last = Measure();
    return check;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    solver::InitArithmetic();
    solver::ReadNumberSettings();
    QApplication app(argc, argv);
    TForm1 form;
    form.show();
    if (!QTest::qWaitForWindowExposed(&form)) return 2;
    const bool pasteOk = PasteAndClear(form).Report();
    const bool solvesOk = Solves(form).Report();
    return pasteOk && solvesOk ? 0 : 1;
}
