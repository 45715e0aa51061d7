// Widgets of a registered class present the registered role to screen
// readers; other widgets keep the role Qt gives them.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QLabel>
#include <QWidget>

#include "forms/accessible_role.h"

namespace {

class Picture : public QWidget {
    Q_OBJECT
};

class Plain : public QWidget {
    Q_OBJECT
};

TEST(AccessibleRole, RegisteredClassTakesItsRoleAndKeepsItsName) {
    forms::RegisterAccessibleRole("Picture", QAccessible::Graphic);
    Picture picture;
    picture.setAccessibleName("Parabole");
    Plain plain;
    QLabel label("Texte");

    QAccessibleInterface* pictureInterface = QAccessible::queryAccessibleInterface(&picture);
    ASSERT_NE(pictureInterface, nullptr);
    EXPECT_EQ(pictureInterface->role(), QAccessible::Graphic);
    EXPECT_EQ(pictureInterface->text(QAccessible::Name), "Parabole");
    EXPECT_NE(QAccessible::queryAccessibleInterface(&plain)->role(), QAccessible::Graphic);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&label)->role(), QAccessible::StaticText);
}

}  // namespace

#include "test_accessible_role.moc"
