// TForm4, the study window: the exact study of the trinomial whose texts the
// last solve read (study/study.h): its steps, its three forms, its sign and
// variation tables. Its layout is declared in Unit4.ui; the document is a
// forms::TStudyView.
//
// The window is created the first time "Étude du trinôme" is chosen in a
// context menu of the main window, and lives until the program ends. It is
// told each solve (solve_listener.h) and shows the study of its texts, also
// when the extended solve failed (the study then says which text is not a
// number, or studies the exact values). Ctrl+C and "Copier l'étude" copy the
// study as plain text (with a selection, the selection); Ctrl+Shift+C and
// "Copier en LaTeX" copy it as LaTeX. Escape and its close box hide it.
#pragma once

#include <memory>

#include "app/solve_listener.h"
#include "forms/sizeable_form.h"
#include "forms/study_view.h"
#include "study/study.h"

namespace Ui {
class TForm4;
}

class TForm4 : public forms::TSizeableForm, public SolveListener {
    Q_OBJECT
public:
    explicit TForm4(QWidget* parent = nullptr);
    ~TForm4() override;

    forms::TStudyView* View1;

    // "Étude du trinôme": shows the window, or raises it, with the study of
    // the last solve.
    void ShowStudy();
    void SolveChanged(const SolveNews& news) override;

    // Context menu of the document, and Ctrl+C / Ctrl+Shift+C.
    void CopierEtude1Click();  // "Copier l'étude"
    void CopierLatex1Click();  // "Copier en LaTeX"

    // The study shown (empty before the first solve).
    const study::Study& Shown() const { return study_; }

    // The sentence shown before the first solve.
    static const char* const kNoSolveYet;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Refresh();

    std::unique_ptr<Ui::TForm4> ui_;
    SolveNews news_;
    // The news the study shown was made from.
    SolveNews shownNews_;
    bool shown_ = false;
    study::Study study_;
};

// The study window, or nullptr until "Étude du trinôme" is first chosen.
extern TForm4* Form4;
