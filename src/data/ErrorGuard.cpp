#include "ErrorGuard.h"

#include <QDebug>

namespace {
ErrorGuard::Handler &installed()
{
    static ErrorGuard::Handler handler;
    return handler;
}
} // namespace

void ErrorGuard::setHandler(Handler handler)
{
    installed() = std::move(handler);
}

void ErrorGuard::report(const std::exception &error)
{
    // The handler itself must not throw back into Qt.
    try {
        if (installed()) {
            installed()(error);
            return;
        }
    } catch (...) {
    }
    qWarning("%s", error.what());
}
