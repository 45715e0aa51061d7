#include "forms/accessible_role.h"

#include <QAccessibleWidget>
#include <QString>
#include <QWidget>
#include <map>

namespace forms {
namespace {

std::map<QString, QAccessible::Role>& Roles() {
    static std::map<QString, QAccessible::Role> roles;
    return roles;
}

// Qt asks the factories for each class of an object's chain, most derived
// first, so a registered class wins over the widget classes Qt knows.
QAccessibleInterface* Factory(const QString& key, QObject* object) {
    const auto found = Roles().find(key);
    if (found == Roles().end() || !object || !object->isWidgetType()) return nullptr;
    return new QAccessibleWidget(static_cast<QWidget*>(object), found->second);
}

}  // namespace

void RegisterAccessibleRole(const char* className, QAccessible::Role role) {
    if (Roles().empty()) QAccessible::installFactory(Factory);
    Roles()[QString::fromLatin1(className)] = role;
}

}  // namespace forms
