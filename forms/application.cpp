#include "forms/application.h"

#include <QApplication>
#include <QIcon>
#include <QImageReader>
#include <QLibraryInfo>
#include <QPixmap>
#include <QProxyStyle>
#include <QTranslator>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "forms/application_window.h"
#include "forms/fonts.h"
#include "forms/form.h"
#include "forms/help.h"
#include "forms/invoke.h"
#include "solver/arithmetic.h"

namespace forms {
namespace {

TApplication* current = nullptr;
bool showHint = true;
constexpr int kHintPause = 500;
constexpr int kHintHidePause = 2500;

// Qt's style decides when a tooltip wakes up.
class HintStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_ToolTip_WakeUpDelay) return kHintPause;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// Qt's messages while the QApplication is made are held back: when no
// display can be reached, Qt says so in several English lines and aborts;
// the user gets one French line and the exit code 1 instead. Otherwise the
// messages held are passed on as they came.
struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};
std::vector<HeldMessage>* heldMessages = nullptr;
const char* programName = "dazudozuv";

void HoldStartupMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        std::fprintf(stderr,
                     "%s : impossible d'ouvrir la fenêtre : aucun affichage graphique n'est "
                     "accessible (DISPLAY ou WAYLAND_DISPLAY).\n",
                     programName);
        std::fflush(stderr);
        std::_Exit(1);
    }
    if (heldMessages) heldMessages->push_back({type, QByteArray(context.category), text});
}

std::unique_ptr<QApplication> MakeQApplication(int& argc, char** argv) {
    if (argc > 0 && argv[0] && *argv[0]) {
        const char* slash = std::strrchr(argv[0], '/');
        programName = slash ? slash + 1 : argv[0];
    }
    std::vector<HeldMessage> held;
    heldMessages = &held;
    const QtMessageHandler previous = qInstallMessageHandler(HoldStartupMessage);
    auto app = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(previous);
    heldMessages = nullptr;
    for (const HeldMessage& message : held) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.constData());
        if (previous)
            previous(message.type, context, message.text);
        else
            qt_message_output(message.type, context, message.text);
    }
    return app;
}

}  // namespace

TApplication* Application() { return current; }
int HintPause() { return kHintPause; }
int HintHidePause() { return kHintHidePause; }
bool ShowHint() { return showHint; }

TApplication::TApplication(int& argc, char** argv) {
    {
        const solver::ArithmeticSettingGuard arithmetic;
        if (!QApplication::instance()) ownApp_ = MakeQApplication(argc, argv);
    }

    // The program's windows end it themselves: closing the main form quits.
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setStyle(new HintStyle);
    InstallFontSubstitutes();
    LoadTranslation();
    window_ = ApplicationWindow::Create();
    current = this;
}

TApplication::~TApplication() {
    for (auto& form : forms_) form->hide();
    forms_.clear();
    for (auto& forget : forgetters_) forget();
    if (translator_) QCoreApplication::removeTranslator(translator_.get());
    if (current == this) current = nullptr;
}

void TApplication::SetTitle(const std::string& title) {
    title_ = title;
    SetApplicationTitle(title);
    window_->SetTitle(title);
}

void TApplication::SetHelpFile(const std::string& path) { SetApplicationHelpFile(path); }
const std::string& TApplication::HelpFile() const { return ApplicationHelpFile(); }

void TApplication::SetShowHint(bool show) { showHint = show; }

void TApplication::SetIcon(const std::string& pngPath) {
    // QIcon(path) would first have every image-format plugin (gif, ico,
    // jpeg, ...) loaded to guess the format; the format is known.
    QImageReader reader(QString::fromStdString(pngPath), "png");
    reader.setAutoDetectImageFormat(false);
    const QImage image = reader.read();
    if (!image.isNull()) QGuiApplication::setWindowIcon(QIcon(QPixmap::fromImage(image)));
}

void TApplication::Adopt(const std::function<TForm*()>& create, std::function<void()> forget) {
    // Building a window may load fonts and plugins that touch the
    // processor's floating-point setting.
    std::unique_ptr<TForm> form;
    {
        const solver::ArithmeticSettingGuard arithmetic;
        creatingHidden_ = mainForm_ != nullptr;
        form.reset(create());
        creatingHidden_ = false;
    }
    if (!mainForm_) mainForm_ = form.get();
    forms_.push_back(std::move(form));
    forgetters_.push_back(std::move(forget));
}

int TApplication::Run() {
    if (mainForm_) window_->ShowMainForm(*mainForm_);
    return QApplication::exec();
}

void TApplication::Terminate() { QCoreApplication::quit(); }

void TApplication::OwnWindow(TForm& form) { window_->Own(form); }

void* TApplication::Handle() const { return window_->Handle(); }

void TApplication::LoadTranslation() {
    translator_ = std::make_unique<QTranslator>();
    // A copy built into the program comes first: Windows has no shared one.
    const QLocale french(QLocale::French);
    const QString name = QStringLiteral("qtbase");
    const QString prefix = QStringLiteral("_");
    if (translator_->load(french, name, prefix, QStringLiteral(":/translations")) ||
        translator_->load(french, name, prefix, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator_.get());
    else
        translator_.reset();
}

}  // namespace forms
