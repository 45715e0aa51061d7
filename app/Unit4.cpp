#include "app/Unit4.h"

#include <QKeyEvent>

#include "app/Unit1.h"
#include "app/Unit2.h"
#include "app/Unit3.h"
#include "forms/popup_menu.h"
#include "solver/arithmetic.h"
#include "ui_Unit4.h"

TForm4* Form4 = nullptr;

const char* const TForm4::kNoSolveYet =
    "Aucune équation n'a encore été résolue : son étude apparaîtra ici après « Résoudre ».";

namespace {

using Paragraph = forms::TStudyView::Paragraph;

Paragraph::Kind KindOf(const study::Block& block) {
    switch (block.kind) {
        case study::Block::Kind::Title:
            return Paragraph::Kind::Title;
        case study::Block::Kind::Heading:
            return Paragraph::Kind::Heading;
        case study::Block::Kind::Table:
            return block.table == study::Block::TableKind::Variations
                       ? Paragraph::Kind::VariationTable
                       : Paragraph::Kind::Table;
        case study::Block::Kind::Line:
            break;
    }
    return Paragraph::Kind::Line;
}

std::vector<Paragraph> ContentOf(const study::Study& study) {
    std::vector<Paragraph> content;
    for (const study::Block& block : study.blocks) {
        Paragraph paragraph{KindOf(block), block.text, {}};
        if (block.kind == study::Block::Kind::Table) paragraph.rows = {block.x_row, block.fx_row};
        content.push_back(std::move(paragraph));
    }
    return content;
}

bool SameTexts(const SolveNews& x, const SolveNews& y) {
    return x.a == y.a && x.b == y.b && x.c == y.c && x.separator == y.separator;
}

}  // namespace

TForm4::TForm4(QWidget* parent)
    : forms::TSizeableForm(parent), ui_(std::make_unique<Ui::TForm4>()) {
    ui_->setupUi(this);
    View1 = ui_->View1;
    Loaded(QSize(320, 240));

    forms::TPopupMenu menu;
    menu.Add("&Copier l'\xE9tude", [this] { CopierEtude1Click(); });
    menu.Add("Copier en &LaTeX", [this] { CopierLatex1Click(); });
    View1->SetPopupMenu(menu);
    setFocusProxy(View1);
    SubscribeToSolves(this);
}

TForm4::~TForm4() { UnsubscribeFromSolves(this); }

void TForm4::ShowStudy() {
    Refresh();
    ShowBeside({Form1, Form2, Form3});
    View1->setFocus();
}

void TForm4::SolveChanged(const SolveNews& news) {
    // A solve still running keeps the study of the one before.
    if (news.state == LastSolve::Pending) return;
    news_ = news;
    if (isVisible()) Refresh();
}

void TForm4::Refresh() {
    if (news_.state == LastSolve::None) {
        if (!shown_) View1->SetContent({{Paragraph::Kind::Line, kNoSolveYet, {}}});
        return;
    }
    // The same texts again keep the study shown, its selection and scroll.
    if (shown_ && SameTexts(news_, shownNews_)) return;
    {
        // The study solves the texts again, in extended precision, while the
        // solve that told it may still be running: that solve's arithmetic
        // setting is left as it was.
        const solver::ArithmeticSettingGuard arithmetic;
        study_ = study::MakeStudy(news_.a, news_.b, news_.c, news_.separator);
    }
    View1->SetContent(ContentOf(study_));
    shownNews_ = news_;
    shown_ = true;
}

void TForm4::CopierEtude1Click() {
    const std::string selected = View1->SelectedText();
    if (!selected.empty())
        forms::CopyText(selected);
    else
        forms::CopyText(shown_ ? study::ToText(study_) : std::string(kNoSolveYet) + "\n");
}

void TForm4::CopierLatex1Click() {
    forms::CopyText(shown_ ? study::ToLatex(study_) : std::string(kNoSolveYet) + "\n");
}

void TForm4::keyPressEvent(QKeyEvent* event) {
    const auto modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (event->key() == Qt::Key_C && modifiers == (Qt::ControlModifier | Qt::ShiftModifier)) {
        CopierLatex1Click();
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::Copy)) {
        CopierEtude1Click();
        event->accept();
        return;
    }
    TSizeableForm::keyPressEvent(event);
}
