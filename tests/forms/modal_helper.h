// Notices are modal: the call that shows one returns only once it is closed.
// Tests therefore act on the box from the event loop the box itself runs.
#pragma once

#include <QApplication>
#include <QTimer>
#include <cctype>
#include <functional>
#include <string>

#include "forms/message_form.h"

namespace forms_test {

// Runs `action` on the next modal box as soon as it is open.
inline void WhenModal(std::function<void(forms::TMessageForm*)> action) {
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, action] {
        auto* form = qobject_cast<forms::TMessageForm*>(QApplication::activeModalWidget());
        if (!form || !form->isVisible()) return;
        timer->stop();
        timer->deleteLater();
        action(form);
    });
    timer->start();
}

// Keys go where a user's keys go: to the control that has the focus.
inline QWidget* KeyTarget(forms::TMessageForm* form) {
    QWidget* focus = QApplication::focusWidget();
    return focus && focus->window() == form ? focus : form;
}

// Closes a box that a test expected to close by itself, so that a failing
// test ends instead of waiting for ever. Returns whether it was still open.
inline bool ForceClose(forms::TMessageForm* form) {
    if (!form->isVisible()) return false;
    form->done(QDialog::Rejected);
    return true;
}

// A parameterised case's name from its reason: "a digit" -> "a_digit".
inline std::string CaseName(const char* why) {
    std::string name;
    for (const char* p = why; *p; ++p)
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
}

}  // namespace forms_test
