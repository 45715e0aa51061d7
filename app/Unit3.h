// TForm3, the curve window: the parabola (or line) of the last solve with its
// roots and vertex, under a heading "f(x) = …" and above a status line with
// the pointer's coordinates. Its layout is declared in Unit3.ui; the drawing
// is CurvePlot's and its arithmetic curve_view's.
//
// The window is created the first time "Courbe" is chosen in a context menu
// of the main window, and lives until the program ends. It reads the values
// the solve command stored (solver::Values()) once it is told the last solve
// stored them (solve_listener.h), and follows each later solve while it is
// shown.
// Escape and its close box hide it.
#pragma once

#include <QImage>
#include <QString>
#include <memory>

#include "app/curve_plot.h"
#include "app/last_solve.h"
#include "app/solve_listener.h"
#include "forms/label.h"
#include "forms/sizeable_form.h"

namespace Ui {
class TForm3;
}

class TForm3 : public forms::TSizeableForm, public SolveListener {
    Q_OBJECT
public:
    explicit TForm3(QWidget* parent = nullptr);
    ~TForm3() override;

    forms::TLabel* Label1;  // "f(x) = …"
    CurvePlot* Plot1;
    forms::TLabel* Label2;  // the status line

    // "Courbe": shows the window, or raises it, drawing the last solve.
    void ShowCurve();
    // The word that the last solve has changed state; the drawing follows
    // while the window is shown.
    void SolveChanged(const SolveNews& news) override;

    // Plot context menu.
    void CopierImage1Click();       // "Copier l'image": to the clipboard
    void EnregistrerImage1Click();  // "Enregistrer l'image…": a PNG or SVG file
    void VueEnsemble1Click();       // "Vue d'ensemble": the framed view

    // The drawing as the plot shows it, in device pixels.
    QImage PlotImage() const;
    // Writes the drawing at `size` pixels as a PNG file, whole or not at all
    // (forms/save_file.h); false, with the reason in `why`, if it could not
    // be written.
    bool SaveImage(const QString& path, QSize size, QString* why = nullptr) const;
    // The same drawing as an SVG document of `size` pixels, its texts kept
    // as text.
    bool SaveSvg(const QString& path, QSize size, QString* why = nullptr) const;

    // The sentences shown instead of a curve.
    static const char* const kNoSolveYet;
    static const char* const kSolveFailed;

private:
    void Refresh();
    static bool SaveWhole(const QString& path, const QImage& image, QString* why);

    std::unique_ptr<Ui::TForm3> ui_;
    LastSolve state_ = LastSolve::None;
};

// The curve window, or nullptr until "Courbe" is first chosen.
extern TForm3* Form3;
