#pragma once

#include <exception>
#include <functional>

// Qt must never see an exception: every handler the module connects, and every
// export, runs inside guard(). An escaping error goes to the installed handler
// (the error form's Translate); a SilentAbort is swallowed.
namespace ErrorGuard {

using Handler = std::function<void(const std::exception &)>;

void setHandler(Handler handler);
void report(const std::exception &error);

template <typename Fn> bool guard(Fn &&fn) noexcept;

} // namespace ErrorGuard

#include "SilentAbort.h"

#include <stdexcept>

template <typename Fn> bool ErrorGuard::guard(Fn &&fn) noexcept
{
    try {
        fn();
        return true;
    } catch (const SilentAbort &) {
    } catch (const std::exception &e) {
        report(e);
    } catch (...) {
        report(std::runtime_error("Erro desconhecido."));
    }
    return false;
}
