/*
 * Records the latest SIGINT or SIGTERM in one flag, which the polling calls read and Clear resets.
 * The handler does nothing but store the number, as little else is allowed inside a signal
 * handler.
 */
#include "engine/core/process_signals.h"

#include <csignal>

namespace engine {
namespace {

volatile std::sig_atomic_t g_stopSignal = 0;

extern "C" void HandleStopSignal(int signal) {
    g_stopSignal = signal;
}

void SetHandler(int signal, void (*handler)(int), int flags) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = flags;
    sigaction(signal, &action, nullptr);
}

}  // namespace

void ProcessSignals::Install() {
    // Cleared before the handlers go in, so a signal arriving right after them is kept.
    g_stopSignal = 0;
    // SA_RESETHAND: the handler runs once, a repeated signal terminates as usual.
    SetHandler(SIGINT, HandleStopSignal, SA_RESETHAND);
    SetHandler(SIGTERM, HandleStopSignal, SA_RESETHAND);
}

void ProcessSignals::Uninstall() {
    SetHandler(SIGINT, SIG_DFL, 0);
    SetHandler(SIGTERM, SIG_DFL, 0);
    g_stopSignal = 0;
}

bool ProcessSignals::StopRequested() {
    return g_stopSignal != 0;
}

int ProcessSignals::LastSignal() {
    return static_cast<int>(g_stopSignal);
}

void ProcessSignals::Clear() {
    g_stopSignal = 0;
}

}  // namespace engine
