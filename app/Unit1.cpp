#include "app/Unit1.h"

#include "app/Unit2.h"
#include "app/Unit3.h"
#include "app/Unit4.h"
#include "app/solve_listener.h"
#include "forms/announce.h"
#include "forms/application.h"
#include "forms/message_form.h"
#include "forms/popup_menu.h"
#include "solver/number_text.h"
#include "ui_Unit1.h"

TForm1* Form1 = nullptr;

TForm1::TForm1(QWidget* parent) : forms::TForm(parent), ui_(std::make_unique<Ui::TForm1>()) {
    ui_->setupUi(this);
    Label1 = ui_->Label1;
    Label2 = ui_->Label2;
    Label3 = ui_->Label3;
    Label4 = ui_->Label4;
    Shape2 = ui_->Shape2;
    Label7 = ui_->Label7;
    SpeedButton1 = ui_->SpeedButton1;
    Edit1 = ui_->Edit1;
    Edit2 = ui_->Edit2;
    Edit3 = ui_->Edit3;
    Button1 = ui_->Button1;
    Button2 = ui_->Button2;
    Button3 = ui_->Button3;
    Memo1 = ui_->Memo1;
    Loaded();

    Button1->SetOnClick([this] { Button1Click(); });
    Button2->SetOnClick([this] { Button2Click(); });
    Button3->SetOnClick([this] { Button3Click(); });
    SpeedButton1->SetOnClick([this] { SpeedButton1Click(); });

    forms::TPopupMenu popupMenu;
    popupMenu.Add("&Forme mod\xE8le", [this] { FormeModele1Click(); });
    popupMenu.Add("&Courbe", [this] { Courbe1Click(); });
    popupMenu.Add("\xC9&tude du trin\xF4me", [this] { EtudeTrinome1Click(); });
    SetPopupMenu(popupMenu);
    Memo1->SetPopupMenu(popupMenu);
}

TForm1::~TForm1() = default;

void TForm1::Button1Click() {
    Edit1->clear();
    Edit2->clear();
    Edit3->clear();
    Memo1->Clear();
}

void TForm1::Button2Click() {
    notices_.clear();
    lastSolve_ = LastSolve::Pending;
    read_ = {LastSolve::Pending, Edit1->Text(), Edit2->Text(), Edit3->Text(),
             solver::DecimalSeparator()};
    try {
        solver::SolveCommand(read_.a, read_.b, read_.c, *this);
    } catch (...) {
        if (lastSolve_ == LastSolve::Pending) SetLastSolve(LastSolve::Failed);
        throw;
    }
    ValuesStored();
    std::vector<std::string> spoken = notices_;
    spoken.insert(spoken.end(), Memo1->Lines().begin(), Memo1->Lines().end());
    forms::Announce(this, forms::SpokenLines(spoken));
}

void TForm1::Button3Click() { Close(); }

void TForm1::SpeedButton1Click() {
    forms::MessageDlg("Aide indisponible pour le moment !", forms::MsgDlgType::Information, 1);
}

void TForm1::FormeModele1Click() {
    if (Form2) Form2->Show();
}

void TForm1::Courbe1Click() {
    if (!Form3 && forms::Application()) forms::Application()->CreateForm(Form3);
    if (Form3) Form3->ShowCurve();
}

void TForm1::EtudeTrinome1Click() {
    if (!Form4 && forms::Application()) forms::Application()->CreateForm(Form4);
    if (Form4) Form4->ShowStudy();
}

void TForm1::ValuesStored() {
    if (lastSolve_ == LastSolve::Pending) SetLastSolve(LastSolve::Stored);
}

void TForm1::SetLastSolve(LastSolve state) {
    lastSolve_ = state;
    SolveNews news = read_;
    news.state = state;
    PublishSolve(news);
}

void TForm1::ClearResult() { Memo1->Clear(); }

void TForm1::AppendLine(const std::string& line) {
    ValuesStored();
    Memo1->Add(line);
}

void TForm1::ShowNotice(solver::NoticeKind kind, const std::string& text, int helpContext) {
    ValuesStored();
    notices_.push_back(text);
    forms::MessageDlg(text,
                      kind == solver::NoticeKind::Warning ? forms::MsgDlgType::Warning
                                                          : forms::MsgDlgType::Information,
                      helpContext);
}
