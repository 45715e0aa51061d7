// TForm1, the main window: the three coefficient fields, the four commands
// and the result area. Its layout is declared in Unit1.ui; the constructor
// binds each command to its handler. The window is the solve command's
// ResultSink: the result lines go to Memo1, notices are modal message boxes.
// (The application manifest, app/dazudozuv.manifest, is a resource of the
// Windows build; it does nothing at run time.)
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/last_solve.h"
#include "app/solve_listener.h"
#include "forms/button.h"
#include "forms/edit.h"
#include "forms/form.h"
#include "forms/label.h"
#include "forms/memo.h"
#include "forms/shape.h"
#include "forms/speed_button.h"
#include "solver/solve_command.h"

namespace Ui {
class TForm1;
}

class TForm1 : public forms::TForm, public solver::ResultSink {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // The controls, owned by the window (names as in the layout).
    forms::TLabel* Label1;
    forms::TLabel* Label2;
    forms::TLabel* Label3;
    forms::TLabel* Label4;
    forms::TShape* Shape2;
    forms::TLabel* Label7;
    forms::TSpeedButton* SpeedButton1;
    forms::TEdit* Edit1;
    forms::TEdit* Edit2;
    forms::TEdit* Edit3;
    forms::TButton* Button1;
    forms::TButton* Button2;
    forms::TButton* Button3;
    forms::TMemo* Memo1;

    // "Ré-initialiser": empties the three fields, then the result area.
    void Button1Click();
    // "Résoudre": solves for the three field texts; screen readers then speak
    // the notices shown and the lines written, without the focus moving.
    void Button2Click();
    // "Quitter": closes the window, which ends the program.
    void Button3Click();
    // "?": the help notice.
    void SpeedButton1Click();
    // "Forme modèle", in the context menu of the window and of the result
    // area: shows the canonical-form window.
    void FormeModele1Click();
    // "Courbe", in the same menus: shows the curve window, creating it the
    // first time.
    void Courbe1Click();
    // "Étude du trinôme", in the same menus: shows the study window,
    // creating it the first time.
    void EtudeTrinome1Click();

    // Whether the last solve stored its values (the windows that follow
    // the solves are told each change, solve_listener.h).
    LastSolve LastSolveState() const { return lastSolve_; }

    void ClearResult() override;
    void AppendLine(const std::string& line) override;
    void ShowNotice(solver::NoticeKind kind, const std::string& text, int helpContext) override;

private:
    // The solve command has stored its values once it shows a notice or
    // writes a line: both come after the last value of their case.
    void ValuesStored();
    void SetLastSolve(LastSolve state);

    std::unique_ptr<Ui::TForm1> ui_;
    // The notices of the running solve, spoken with its result.
    std::vector<std::string> notices_;
    LastSolve lastSolve_ = LastSolve::None;
    // The texts and separator the running or last solve read.
    SolveNews read_;
};

// The main window, created at start-up.
extern TForm1* Form1;
