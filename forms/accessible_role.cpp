#include "forms/accessible_role.h"

#include <QAccessibleWidget>
#include <QString>
#include <QWidget>
#include <map>
#include <variant>

namespace forms {
namespace {

using RoleSource = std::variant<QAccessible::Role, AccessibleRoleOf>;

std::map<QString, RoleSource>& Roles() {
    static std::map<QString, RoleSource> roles;
    return roles;
}

// A widget whose role is worked out from its state each time it is asked.
class RoleOfWidget : public QAccessibleWidget {
public:
    RoleOfWidget(QWidget* widget, AccessibleRoleOf roleOf)
        : QAccessibleWidget(widget), roleOf_(roleOf) {}
    QAccessible::Role role() const override { return roleOf_(widget()); }

private:
    AccessibleRoleOf roleOf_;
};

// Qt asks the factories for each class of an object's chain, most derived
// first, so a registered class wins over the widget classes Qt knows.
QAccessibleInterface* Factory(const QString& key, QObject* object) {
    const auto found = Roles().find(key);
    if (found == Roles().end() || !object || !object->isWidgetType()) return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (const auto* role = std::get_if<QAccessible::Role>(&found->second))
        return new QAccessibleWidget(widget, *role);
    return new RoleOfWidget(widget, std::get<AccessibleRoleOf>(found->second));
}

void Register(const char* className, RoleSource source) {
    if (Roles().empty()) QAccessible::installFactory(Factory);
    Roles()[QString::fromLatin1(className)] = source;
}

}  // namespace

void RegisterAccessibleRole(const char* className, QAccessible::Role role) {
    Register(className, role);
}

void RegisterAccessibleRole(const char* className, AccessibleRoleOf roleOf) {
    Register(className, roleOf);
}

}  // namespace forms
