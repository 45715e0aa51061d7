#include "app/Unit2.h"

#include "app/Unit1.h"
#include "forms/activation.h"
#include "solver/arithmetic.h"
#include "solver/solve_command.h"
#include "ui_Unit2.h"

TForm2* Form2 = nullptr;

TForm2::TForm2(QWidget* parent) : forms::TForm(parent), ui_(std::make_unique<Ui::TForm2>()) {
    ui_->setupUi(this);
    Label1 = ui_->Label1;
    Label2 = ui_->Label2;
    Label3 = ui_->Label3;
    Label4 = ui_->Label4;
    Label5 = ui_->Label5;
    Label6 = ui_->Label6;
    Shape2 = ui_->Shape2;
    Label7 = ui_->Label7;
    Label8 = ui_->Label8;
    Label9 = ui_->Label9;
    Label10 = ui_->Label10;
    Shape1 = ui_->Shape1;
    Label11 = ui_->Label11;
    Label12 = ui_->Label12;
    Label13 = ui_->Label13;
    Label14 = ui_->Label14;
    Label15 = ui_->Label15;
    Label16 = ui_->Label16;
    Label17 = ui_->Label17;
    Label18 = ui_->Label18;
    Button1 = ui_->Button1;
    Loaded();

    forms::SetOnActivate(this, [this] { FormActivate(); });
    // Read on the screen left to right; spoken as one sentence.
    SetDescription([this] { return SpokenForm(); });
    Button1->SetOnClick([this] { Button1Click(); });
}

TForm2::~TForm2() = default;

void TForm2::FormActivate() {
    Label16->SetCaption(Form1->Edit1->Text());
    Label17->SetCaption(Form1->Edit2->Text());
    Label18->SetCaption(Form1->Edit3->Text());

    a_ = solver::ParseNumber(Label16->Caption());
    b_ = solver::ParseNumber(Label17->Caption());
    c_ = solver::ParseNumber(Label18->Caption());

    Label13->SetCaption(solver::FormatNumber(a_));
    Label3->SetCaption(solver::FormatNumber(b_));
    Label4->SetCaption(solver::FormatNumber(solver::Mul(a_, 2)));
    Label9->SetCaption(solver::FormatNumber(solver::Values().delta));
    Label10->SetCaption(solver::FormatNumber(solver::Mul(solver::Mul(a_, 4), a_)));
}

void TForm2::Button1Click() { Close(); }

std::string TForm2::SpokenForm() const {
    std::string a = Label13->Caption();
    while (!a.empty() && a.back() == ' ') a.pop_back();
    return a + " fois, crochet, X plus " + Label3->Caption() + " sur " + Label4->Caption() +
           ", au carr\xE9, moins " + Label9->Caption() + " sur " + Label10->Caption() + ", crochet";
}
