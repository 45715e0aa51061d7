// The error box: its text rule, its look, the focus coming back afterwards,
// very long messages; and the desktop help system.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QVBoxLayout>

#include "forms/error_box.h"
#include "forms/help.h"
#include "forms/message_form.h"
#include "modal_helper.h"

namespace {

using forms::TMessageForm;
using forms_test::ForceClose;
using forms_test::KeyTarget;
using forms_test::WhenModal;

struct TextCase {
    const char* why;
    std::string message;
    std::string shown;
};

class ErrorText : public ::testing::TestWithParam<TextCase> {};

TEST_P(ErrorText, AddsAFullStopAfterCharactersAboveIt) {
    EXPECT_EQ(forms::ErrorBoxText(GetParam().message), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Rule, ErrorText,
    ::testing::Values(TextCase{"full stop already there", "Fin.", "Fin."},
                      TextCase{"space is below the full stop", "Fin ", "Fin "},
                      TextCase{"exclamation mark is below", "Erreur !", "Erreur !"},
                      TextCase{"closing parenthesis is below", "(valeur)", "(valeur)"},
                      TextCase{"comma is below", "a,", "a,"},
                      TextCase{"hyphen is just below", "a-", "a-"},
                      TextCase{"letter", "Division par z\xE9ro", "Division par z\xE9ro."},
                      TextCase{"slash is just above", "1/", "1/."}, TextCase{"digit", "1", "1."},
                      TextCase{"empty message stays empty", "", ""},
                      TextCase{"byte above 127 is above",
                               "r\xE9"
                               "el \xE9",
                               "r\xE9"
                               "el \xE9."}),
    [](const auto& info) { return forms_test::CaseName(info.param.why); });

TEST(ErrorBox, ShowsTitleErrorIconAndTheCompletedMessage) {
    QString title, text;
    QImage icon, critical;
    std::vector<QString> buttons;
    WhenModal([&](TMessageForm* form) {
        title = form->windowTitle();
        text = form->findChild<QLabel*>("Message")->text();
        icon = form->findChild<QLabel*>("Image")->pixmap().toImage();
        const int size = form->style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, form);
        critical = form->style()
                       ->standardIcon(QStyle::SP_MessageBoxCritical, nullptr, form)
                       .pixmap(size, size)
                       .toImage();
        for (auto* b : form->findChildren<QAbstractButton*>()) buttons.push_back(b->text());
        form->done(0);
    });
    forms::ShowErrorBox("Dazudozuv", "'x' n'est pas une valeur en virgule flottante correcte");
    EXPECT_EQ(title, "Dazudozuv");
    EXPECT_EQ(text, "'x' n'est pas une valeur en virgule flottante correcte.");
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(icon, critical);
    EXPECT_EQ(buttons, std::vector<QString>{"OK"});
}

// A window with two fields, the second focused and the window active.
struct FocusedWindow {
    QWidget window;
    QLineEdit* first = new QLineEdit(&window);
    QLineEdit* second = new QLineEdit(&window);
    FocusedWindow() {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(first);
        layout->addWidget(second);
        window.show();
        window.activateWindow();
        second->setFocus();
    }
};

TEST(ErrorBox, GivesTheFocusBackToTheControlThatHadIt) {
    FocusedWindow w;
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w.window));
    ASSERT_EQ(QApplication::focusWidget(), w.second);

    QWidget* owner = nullptr;
    bool boxHadFocus = false;
    WhenModal([&](TMessageForm* form) {
        owner = form->parentWidget();
        // The window system activates the box a moment after it is shown.
        boxHadFocus = QTest::qWaitFor([form] {
            return QApplication::focusWidget() && QApplication::focusWidget()->window() == form;
        });
        QTest::keyClick(KeyTarget(form), Qt::Key_Return);
        ForceClose(form);
    });
    forms::ShowErrorBox("Dazudozuv", "Erreur");

    EXPECT_EQ(owner, &w.window);  // one taskbar entry: the box belongs to the window
    EXPECT_TRUE(boxHadFocus);
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &w.window; }));
    EXPECT_EQ(QApplication::focusWidget(), w.second);
    // Coming back is not entering by Tab: the field's text is not selected.
    EXPECT_FALSE(w.second->hasSelectedText());
}

TEST(ErrorBox, AMillionCharacterMessageStaysOnScreenAndIsCopiedWhole) {
    const std::string message = "'" + std::string(1'000'000, '9') + "' n'est pas une valeur";
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QRect geometry;
    QString shown;
    WhenModal([&](TMessageForm* form) {
        geometry = form->frameGeometry();
        shown = form->findChild<QLabel*>("Message")->text();
        QTest::keyClick(KeyTarget(form), Qt::Key_C, Qt::ControlModifier);
        form->done(0);
    });
    forms::ShowErrorBox("Dazudozuv", message);

    EXPECT_TRUE(screen.contains(geometry)) << geometry.width() << "x" << geometry.height();
    // The start and the end, which says what went wrong, with "…" between.
    EXPECT_TRUE(shown.startsWith("'999"));
    EXPECT_TRUE(shown.contains(QChar(0x2026)));
    EXPECT_TRUE(shown.endsWith("9' n'est pas une valeur.")) << shown.right(40).toStdString();
    EXPECT_LT(shown.size(), 10'000);
    const QString copied = QGuiApplication::clipboard()->text();
    EXPECT_TRUE(copied.contains(QString::fromStdString(message + ".\r\n")));
}

TEST(ErrorBox, ManyShortLinesAreCutToFitTheScreen) {
    std::string message;
    for (int i = 0; i < 500; ++i) message += "ligne\r\n";
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QRect geometry;
    QString shown;
    WhenModal([&](TMessageForm* form) {
        geometry = form->frameGeometry();
        shown = form->findChild<QLabel*>("Message")->text();
        form->done(0);
    });
    forms::ShowErrorBox("Dazudozuv", message + "fin");
    EXPECT_TRUE(screen.contains(geometry)) << geometry.width() << "x" << geometry.height();
    EXPECT_TRUE(shown.startsWith("ligne\nligne\n"));
    EXPECT_TRUE(shown.contains(QStringLiteral("ligne\u2026\nligne")));
    EXPECT_TRUE(shown.endsWith("ligne\nfin."));
}

// Stands in for the desktop's handler of file URLs.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened << url; }
};

struct DesktopHelp : ::testing::Test {
    UrlRecorder recorder;
    QTemporaryDir dir;
    void SetUp() override { QDesktopServices::setUrlHandler("file", &recorder, "open"); }
    void TearDown() override { QDesktopServices::unsetUrlHandler("file"); }
    QString Create(const QString& name) {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        return file.fileName();
    }
};

TEST_F(DesktopHelp, OpensAnExistingFileAsAFileUrlEvenWithShellCharacters) {
    const QString path = Create("aide '$(touch x)'; syst\u00e8me.hlp");
    forms::DesktopHelpSystem().ShowTopic(path.toLatin1().toStdString(), 1);
    EXPECT_EQ(recorder.opened, QList<QUrl>{QUrl::fromLocalFile(path)});
}

TEST_F(DesktopHelp, DoesNothingForAMissingFileARelativePathOrADirectory) {
    Create("sh.hlp");
    const QString missing = dir.filePath("absent.hlp");
    for (const std::string& path :
         {missing.toStdString(), std::string("C:\\Program Files\\Fichiers communs\\sh.hlp"),
          std::string("sh.hlp"), dir.path().toStdString(), std::string()}) {
        QDir::setCurrent(dir.path());  // "sh.hlp" exists relative to here
        forms::DesktopHelpSystem().ShowTopic(path, 1);
    }
    EXPECT_TRUE(recorder.opened.isEmpty());
}

TEST(HelpSystem, ATestDoubleReplacesTheDesktopOneUntilRemoved) {
    struct Null : forms::HelpSystem {
        void ShowTopic(const std::string&, int) override {}
    } null;
    forms::SetHelpSystem(&null);
    EXPECT_EQ(&forms::CurrentHelpSystem(), &null);
    forms::SetHelpSystem(nullptr);
    EXPECT_NE(dynamic_cast<forms::DesktopHelpSystem*>(&forms::CurrentHelpSystem()), nullptr);
}

}  // namespace

#include "test_error_box.moc"
