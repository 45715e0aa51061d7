#include "app/Unit3.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QPainter>

#include "app/Unit1.h"
#include "app/Unit2.h"
#include "forms/accessible_role.h"
#include "forms/file_dialog.h"
#include "forms/message_form.h"
#include "forms/popup_menu.h"
#include "forms/save_file.h"
#include "forms/svg_image.h"
#include "forms/text.h"
#include "solver/solve_command.h"
#include "ui_Unit3.h"

TForm3* Form3 = nullptr;

const char* const TForm3::kNoSolveYet =
    "Aucune \xE9quation n'a encore \xE9t\xE9 r\xE9solue : la courbe appara\xEEtra ici "
    "apr\xE8s \xAB R\xE9soudre \xBB.";
const char* const TForm3::kSolveFailed =
    "La derni\xE8re r\xE9solution n'a pas abouti : il n'y a pas de courbe \xE0 tracer.";

TForm3::TForm3(QWidget* parent)
    : forms::TSizeableForm(parent), ui_(std::make_unique<Ui::TForm3>()) {
    forms::RegisterAccessibleRole("CurvePlot", QAccessible::Graphic);
    ui_->setupUi(this);
    Label1 = ui_->Label1;
    Plot1 = ui_->Plot1;
    Label2 = ui_->Label2;
    Loaded(QSize(320, 240));

    Plot1->SetOnStatus([this](const std::string& text) {
        Label2->SetCaption(text);
        Label2->setAccessibleDescription(forms::ToQt(text));
    });
    forms::TPopupMenu menu;
    menu.Add("&Copier l'image", [this] { CopierImage1Click(); });
    menu.Add("&Enregistrer l'image\x85", [this] { EnregistrerImage1Click(); });
    menu.Add("&Vue d'ensemble", [this] { VueEnsemble1Click(); });
    Plot1->SetPopupMenu(menu);
    setFocusProxy(Plot1);
    SubscribeToSolves(this);
}

TForm3::~TForm3() { UnsubscribeFromSolves(this); }

void TForm3::ShowCurve() {
    Refresh();
    ShowBeside({Form1, Form2});
    Plot1->setFocus();
}

void TForm3::SolveChanged(const SolveNews& news) {
    state_ = news.state;
    if (isVisible()) Refresh();
}

void TForm3::Refresh() {
    if (state_ != LastSolve::Stored) {
        // A solve still running keeps the drawing of the one before.
        if (state_ == LastSolve::Pending) return;
        const char* message = state_ == LastSolve::None ? kNoSolveYet : kSolveFailed;
        Label1->SetCaption("");
        Plot1->SetMessage(message);
        Plot1->setAccessibleDescription(forms::ToQt(message));
        return;
    }
    const curve::Function f = curve::FunctionOf(solver::Values());
    const auto& shown = Plot1->function();
    // The same function again keeps the user's view.
    if (!shown || shown->a != f.a || shown->b != f.b || shown->c != f.c ||
        shown->delta != f.delta || shown->roots.size() != f.roots.size())
        Plot1->SetFunction(f);
    Label1->SetCaption(curve::Heading(f));
    Plot1->setAccessibleDescription(forms::ToQt(curve::Description(f)));
}

void TForm3::CopierImage1Click() { QGuiApplication::clipboard()->setImage(PlotImage()); }

void TForm3::EnregistrerImage1Click() {
    const QString path =
        forms::PromptForSaveFile(this, "Enregistrer l'image", QStringLiteral("courbe.png"),
                                 "Images PNG (*.png);;Images SVG (*.svg)");
    if (path.isEmpty()) return;
    QString why;
    const bool saved = path.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive)
                           ? SaveSvg(path, Plot1->size(), &why)
                           : SaveWhole(path, PlotImage(), &why);
    // The path as the dialog gave it, in full: it may hold any character.
    if (!saved)
        forms::MessageDlgUnicode(forms::ToQt("Impossible d'enregistrer l'image dans ") +
                                     QDir::toNativeSeparators(path) + QStringLiteral(".\n") + why +
                                     u'.',
                                 forms::MsgDlgType::Warning, 0);
}

void TForm3::VueEnsemble1Click() { Plot1->ShowOverview(); }

QImage TForm3::PlotImage() const { return Plot1->Image(Plot1->size(), Plot1->devicePixelRatioF()); }

bool TForm3::SaveImage(const QString& path, QSize size, QString* why) const {
    return SaveWhole(path, Plot1->Image(size, 1), why);
}

bool TForm3::SaveSvg(const QString& path, QSize size, QString* why) const {
    forms::SvgImage svg(size);
    {
        QPainter painter(&svg);
        Plot1->Paint(painter, size);
    }
    return svg.Save(path, why);
}

bool TForm3::SaveWhole(const QString& path, const QImage& image, QString* why) {
    const QString failure = forms::SaveImageWhole(path, image, "PNG");
    if (why) *why = failure;
    return failure.isEmpty();
}
