// Notices: the program's small modal message boxes. A notice has a kind
// (its title and icon), a text and a help context. The same box, with the
// error icon and the application title, shows failures (error_box.h).
//
//   MessageDlg("Aide indisponible pour le moment !", MsgDlgType::Information, 1);
//
// shows "Information" with the information icon, the text to the icon's
// right wrapped at half the screen width, and one "OK" centred below that is
// both the default and the cancel button (Enter, Escape, a click, the close
// box and Alt+F4 close it). The box is sized to its text, centred on the
// screen and silent. Ctrl+C beeps and copies
//   ---------------------------
//   Information
//   ---------------------------
//   Aide indisponible pour le moment !
//   ---------------------------
//   OK
//   ---------------------------
// each line ending in CR LF. There is no Help button; with a help context
// other than 0, F1 asks CurrentHelpSystem() for that topic of the
// application's help file.
#pragma once

#include <QDialog>
#include <QString>
#include <QStyle>
#include <string>

class QLabel;
class QPushButton;

namespace forms {

enum class MsgDlgType { Warning, Information };

// The modal notice ("Avertissement"/"Information"); returns when the user
// has closed it. text is Windows-1252.
void MessageDlg(const std::string& text, MsgDlgType type, int helpContext);
// The same notice for a text in Unicode, such as one that names a file.
void MessageDlgUnicode(const QString& text, MsgDlgType type, int helpContext);

class TMessageForm : public QDialog {
    Q_OBJECT
public:
    // The box is laid out for, and centred on, the screen `parent` is on
    // (the primary screen without a parent). A very long text shows only its
    // start and its end, with "…" between them, so that the box stays within
    // the screen; Ctrl+C still copies all of it.
    TMessageForm(const QString& title, QStyle::StandardPixmap icon, const QString& text,
                 int helpContext, QWidget* parent = nullptr);

    // What Ctrl+C puts on the clipboard.
    QString FramedText() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QString text_;
    int helpContext_;
    QPushButton* ok_;
};

// Shows a box modally to the whole application over the active window, and returns once it is
// closed. The window that was active then gets the focus back, on the control that had it.
void ShowModal(const QString& title, QStyle::StandardPixmap icon, const QString& text,
               int helpContext);

}  // namespace forms
