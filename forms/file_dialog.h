// The save-file question: the platform's own dialog where there is one.
//
//   const QString path = forms::PromptForSaveFile(Form3, "Enregistrer l'image",
//                                                 "courbe.png",
//                                                 "Images PNG (*.png);;Images SVG (*.svg)");
#pragma once

#include <QString>
#include <string>

class QWidget;

namespace forms {

// filter: one or more "Name (*.ext)" separated by ";;". Returns the chosen
// path, with the chosen filter's extension added when the name has none, or
// an empty string when the user cancelled. title and filter: Windows-1252;
// the file name is a path, kept in Unicode.
//
// The first dialog of a run opens in the user's pictures folder (the home
// folder where there is none), each later one in the folder of the last
// file chosen; a name typed without a folder goes into the folder shown.
QString PromptForSaveFile(QWidget* parent, const std::string& title, const QString& suggestedName,
                          const std::string& filter);

// The folder of a run's first save: the user's pictures folder where it
// exists, else the home folder; never the working folder, which is "/" for
// a program started from a menu.
QString FirstSaveFolder();

}  // namespace forms
