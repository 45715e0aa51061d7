// Announcements: a text a screen reader speaks at once, wherever the focus
// is, without anything changing on screen or the focus moving.
//
//   forms::Announce(Form1, forms::SpokenLines({"La valeur de Delta est : 1",
//                                              "------------------------------",
//                                              "Le syst\xE8me admet 2 solutions:", "sol1 = 1",
//                                              "et :", "sol2 = 2"}));
//
// makes Orca say "La valeur de Delta est : 1. Le système admet 2
// solutions: sol1 = 1. et : sol2 = 2." right away.
//
// How: Qt has no announcement call, and Orca presents neither text that
// changes in a control without the focus nor an alert inside a window; it
// does speak an object of the notification role as soon as that starts
// showing. So each window gets one TNotification: a child of no size that
// takes no focus and no clicks, whose accessible name is the text. It is
// shown for the announcement and hidden again a moment later, ready for the
// next one. It costs nothing until the first announcement.
#pragma once

#include <QTimer>
#include <QWidget>
#include <string>
#include <vector>

namespace forms {

// Speaks `text` (Windows-1252) on behalf of `window`.
void Announce(QWidget* window, const std::string& text);

// Lines of a text area as one text to be spoken: lines without a letter or
// a digit (rules made of "-") are left out, blanks around each line are
// dropped, and each line ends a sentence unless it ends in a colon or
// other punctuation already: {"et :", "sol2 = 2"} -> "et : sol2 = 2."
std::string SpokenLines(const std::vector<std::string>& lines);

class TNotification : public QWidget {
    Q_OBJECT
public:
    explicit TNotification(QWidget* window);

    // How long it stays shown after an announcement.
    static constexpr int kShownMs = 1000;

    void Announce(const QString& text);

private:
    QTimer hideTimer_;
};

}  // namespace forms
