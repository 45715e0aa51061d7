// The save-file prompt on the real dialog, in a process of its own so that
// its first save is the run's first: where each dialog opens, and where a
// typed name goes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "forms/file_dialog.h"

namespace {

// Types `name` in the next save dialog once it is open and presses Enter,
// from the dialog's own event loop; `shown` gets the folder it showed.
class TypeInNextDialog {
public:
    TypeInNextDialog(QString name, QString& shown) {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this, name, &shown] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible()) return;
            timer_.stop();
            shown = dialog->directory().absolutePath();
            auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(field, nullptr);
            field->setText(name);  // at once: the completer's list would take the Enter
            QTest::keyClick(field, Qt::Key_Return);
        });
        timer_.start();
    }

private:
    QTimer timer_;
};

// A temporary home with a French desktop's pictures folder declared as
// xdg-user-dirs does, and a working folder where nothing is to be saved.
class SaveFolders : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        ASSERT_TRUE(QDir().mkpath(home));
        ASSERT_TRUE(QDir().mkpath(elsewhere));
        ASSERT_TRUE(QDir().mkpath(root.filePath(QStringLiteral("config"))));
        QFile dirs(root.filePath(QStringLiteral("config/user-dirs.dirs")));
        ASSERT_TRUE(dirs.open(QIODevice::WriteOnly));
        dirs.write("XDG_PICTURES_DIR=\"$HOME/Images\"\n");
        dirs.close();
        qputenv("HOME", QFile::encodeName(home));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(root.filePath(QStringLiteral("config"))));
        ASSERT_TRUE(QDir::setCurrent(root.path()));
    }
    void TearDown() override { QDir::setCurrent(working); }

    QTemporaryDir root;
    const QString home = root.filePath(QStringLiteral("maison"));
    const QString pictures = home + QStringLiteral("/Images");
    const QString elsewhere = root.filePath(QStringLiteral("Cours \u00E9t\u00E9"));
    const QString working = QDir::currentPath();
};

TEST_F(SaveFolders, TheFirstIsThePicturesFolderOrElseTheHomeFolder) {
    EXPECT_EQ(forms::FirstSaveFolder(), home) << "declared but missing";
    ASSERT_TRUE(QDir().mkpath(pictures));
    EXPECT_EQ(forms::FirstSaveFolder(), pictures);
}

// The run's first dialog: the pictures folder is missing here.
TEST_F(SaveFolders, EachDialogOpensWhereTheLastFileWentAndANameAloneGoesThere) {
    struct Save {
        const char* reason;
        QString typed, shown, chosen;
    };
    const Save saves[] = {
        {"the first save proposes the home folder; a name alone goes there",
         QStringLiteral("essai"), home, home + QStringLiteral("/essai.png")},
        {"the next one opens there again; a full path goes where it says",
         elsewhere + QStringLiteral("/courbe.svg"), home,
         elsewhere + QStringLiteral("/courbe.svg")},
        {"then the folder of the last file chosen", QStringLiteral("parabole"), elsewhere,
         elsewhere + QStringLiteral("/parabole.png")},
    };
    for (const Save& save : saves) {
        SCOPED_TRACE(save.reason);
        QString shown;
        TypeInNextDialog answer(save.typed, shown);
        const QString chosen =
            forms::PromptForSaveFile(nullptr, "Enregistrer l'image", QStringLiteral("courbe.png"),
                                     "Images PNG (*.png);;Images SVG (*.svg)");
        EXPECT_EQ(shown, save.shown);
        EXPECT_EQ(chosen, save.chosen);
    }
}

}  // namespace
