#include "forms/invoke.h"

#include <new>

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

}  // namespace

void Invoke(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const solver::Exception& e) {
        Report(e.Message());
    } catch (const std::bad_alloc&) {
        Report("M\xE9moire insuffisante");
    } catch (const std::exception& e) {
        Report(e.what());
    }
}

void SetFailureReporter(FailureReporter reporter) { Reporter() = std::move(reporter); }

void SetApplicationTitle(const std::string& title) { Title() = title; }
const std::string& ApplicationTitle() { return Title(); }

}  // namespace forms
