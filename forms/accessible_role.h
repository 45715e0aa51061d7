// Accessible roles by widget class: screen readers see every widget of a
// registered class with the role given here instead of the one Qt would
// guess (a plain QWidget is a generic panel).
//
//   forms::RegisterAccessibleRole("forms::TNotification", QAccessible::Notification);
//   forms::RegisterAccessibleRole("TPlot", QAccessible::Graphic);
//
// A role that depends on the widget's state is given as a function, asked
// each time a screen reader asks for the role:
//
//   forms::RegisterAccessibleRole("forms::TForm", [](QWidget* w) {
//       return IsMainForm(w) ? QAccessible::Window : QAccessible::Dialog;
//   });
//
// The class name is the widget's metaObject()->className(), so the class
// needs Q_OBJECT. The widget's accessible name and description stay what
// setAccessibleName() and setAccessibleDescription() make them.
#pragma once

#include <QAccessible>

class QWidget;

namespace forms {

using AccessibleRoleOf = QAccessible::Role (*)(QWidget*);

void RegisterAccessibleRole(const char* className, QAccessible::Role role);
void RegisterAccessibleRole(const char* className, AccessibleRoleOf roleOf);

}  // namespace forms
