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
// path, with the chosen filter's extension added when the name has none, or an empty string when the user cancelled. title and filter:
// Windows-1252; the file name is a path, kept in Unicode.
QString PromptForSaveFile(QWidget* parent, const std::string& title, const QString& suggestedName,
                          const std::string& filter);

}  // namespace forms
