#include "forms/invoke.h"

#include <QCoreApplication>
#include <QTimer>
#include <new>
#include <optional>

#include "forms/error_box.h"
#include "solver/failures.h"

namespace forms {
namespace {

FailureReporter& Reporter() {
    static FailureReporter reporter;
    return reporter;
}

std::string& Title() {
    static std::string title;
    return title;
}

void Report(const std::string& message) {
    if (Reporter())
        Reporter()(Title(), message);
    else
        ShowErrorBox(Title(), message);
}

// Runs handler and returns the message of the failure it raised, if any.
std::optional<std::string> Run(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const solver::Exception& e) {
        return e.Message();
    } catch (const std::bad_alloc&) {
        return "M\xE9moire insuffisante";
    } catch (const std::exception& e) {
        return e.what();
    }
    return std::nullopt;
}

}  // namespace

void Invoke(const std::function<void()>& handler) {
    if (auto failure = Run(handler)) Report(*failure);
}

void InvokeReportingLater(const std::function<void()>& handler) {
    if (auto failure = Run(handler))
        QTimer::singleShot(0, qApp, [message = *failure] { Report(message); });
}

void SetFailureReporter(FailureReporter reporter) { Reporter() = std::move(reporter); }

void SetApplicationTitle(const std::string& title) { Title() = title; }
const std::string& ApplicationTitle() { return Title(); }

}  // namespace forms
