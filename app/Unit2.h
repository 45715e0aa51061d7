// TForm2, the canonical-form window: a [ (X + b/2a)² - (b² - 4ac)/4a² ] with
// the numbers of the main window in place. Its layout is declared in
// Unit2.ui. It is created hidden at start-up and lives until the program
// ends; each time it becomes the focused form, FormActivate fills it from
// the main window's fields and from the discriminant of the last solve.
#pragma once

#include <memory>
#include <string>

#include "forms/button.h"
#include "forms/form.h"
#include "forms/label.h"
#include "forms/shape.h"
#include "solver/number_text.h"

namespace Ui {
class TForm2;
}

class TForm2 : public forms::TForm {
    Q_OBJECT
public:
    explicit TForm2(QWidget* parent = nullptr);
    ~TForm2() override;

    // The controls, owned by the window, in creation order.
    forms::TLabel* Label1;
    forms::TLabel* Label2;
    forms::TLabel* Label3;  // b
    forms::TLabel* Label4;  // 2a
    forms::TLabel* Label5;
    forms::TLabel* Label6;
    forms::TShape* Shape2;
    forms::TLabel* Label7;
    forms::TLabel* Label8;
    forms::TLabel* Label9;   // b² - 4ac, the stored discriminant
    forms::TLabel* Label10;  // 4a²
    forms::TShape* Shape1;
    forms::TLabel* Label11;
    forms::TLabel* Label12;
    forms::TLabel* Label13;  // a
    forms::TLabel* Label14;
    forms::TLabel* Label15;
    forms::TLabel* Label16;  // the main window's texts of a, b and c
    forms::TLabel* Label17;
    forms::TLabel* Label18;
    forms::TButton* Button1;

    // Copies the main window's field texts, reads them back as numbers and
    // writes a, b, 2a, the stored discriminant and 4a² into the formula.
    void FormActivate();
    // "Fermer": hides the window; the program goes on.
    void Button1Click();

    // The formula as it reads aloud, from the labels' captions:
    // "2 fois, crochet, X plus 3 sur 4, au carré, moins 1 sur 16, crochet".
    std::string SpokenForm() const;

private:
    std::unique_ptr<Ui::TForm2> ui_;
    // The window's own copies of the coefficients, independent of the solve
    // command's values.
    solver::Extended a_ = 0, b_ = 0, c_ = 0;
};

// The canonical-form window, created hidden at start-up.
extern TForm2* Form2;
