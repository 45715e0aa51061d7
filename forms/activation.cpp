#include "forms/activation.h"

#include <QApplication>
#include <QEvent>
#include <QHash>
#include <QPointer>

#include "forms/application.h"
#include "forms/form.h"
#include "forms/invoke.h"

namespace forms {
namespace {

// Follows which of the program's forms is the focused one. The focus moving
// into a notice, an error box or nowhere (another application) keeps it.
class ActivationTracker : public QObject {
public:
    static ActivationTracker& Instance() {
        static auto* tracker = new ActivationTracker(qApp);
        return *tracker;
    }

    TForm* Active() const { return active_; }

    void Watch(TForm* form, std::function<void()> handler) {
        handlers_.insert(form, std::move(handler));
        form->installEventFilter(this);
        connect(form, &QObject::destroyed, this, [this, form] { handlers_.remove(form); });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Show && event->type() != QEvent::Hide) return false;
        // QWidget's destructor still sends events (a Hide among them) once
        // ~TForm has run: the object is then no longer a TForm, and a form
        // being destroyed gives the focus to nobody.
        auto* form = qobject_cast<TForm*>(watched);
        if (!form) return false;
        if (event->type() == QEvent::Show) {
            // Showing a form focuses it, before anything is painted; a
            // failure is shown once the form is on screen.
            Focus(form, InvokeReportingLater);
        } else if (event->type() == QEvent::Hide && active_ == form) {
            if (TForm* main = Application() ? Application()->MainForm() : nullptr;
                main && main != form && main->isVisible()) {
                Focus(main, Invoke);
                main->activateWindow();
            }
        }
        return false;
    }

private:
    explicit ActivationTracker(QObject* parent) : QObject(parent) {
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
            if (auto* form = now ? qobject_cast<TForm*>(now->window()) : nullptr)
                Focus(form, InvokeReportingLater);
        });
    }

    void Focus(TForm* form, void (*invoke)(const std::function<void()>&)) {
        if (active_ == form) return;
        active_ = form;
        if (auto it = handlers_.constFind(form); it != handlers_.cend()) {
            const std::function<void()> handler = *it;
            invoke(handler);
        }
        form->Describe();
    }

    QPointer<TForm> active_;
    QHash<TForm*, std::function<void()>> handlers_;
};

}  // namespace

void SetOnActivate(TForm* form, std::function<void()> handler) {
    ActivationTracker::Instance().Watch(form, std::move(handler));
}

TForm* ActiveForm() { return ActivationTracker::Instance().Active(); }

}  // namespace forms
