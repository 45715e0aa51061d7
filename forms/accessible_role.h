// Accessible roles by widget class: screen readers see every widget of a
// registered class with the role given here instead of the one Qt would
// guess (a plain QWidget is a generic panel).
//
//   forms::RegisterAccessibleRole("forms::TNotification", QAccessible::Notification);
//   forms::RegisterAccessibleRole("TPlot", QAccessible::Graphic);
//
// The class name is the widget's metaObject()->className(), so the class
// needs Q_OBJECT. The widget's accessible name and description stay what
// setAccessibleName() and setAccessibleDescription() make them.
#pragma once

#include <QAccessible>

namespace forms {

void RegisterAccessibleRole(const char* className, QAccessible::Role role);

}  // namespace forms
