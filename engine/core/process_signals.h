#pragma once
// ProcessSignals: turns SIGINT and SIGTERM into a flag the main loop polls, so an interrupted run still
// saves the preference store and exits in order.
namespace engine {

class ProcessSignals {
public:
    // Installs the handlers. A second signal of the same kind ends the process the default way, so a
    // run that stopped polling can still be interrupted.
    static void Install();
    // Puts the default handlers back and clears the flag.
    static void Uninstall();
    // True once SIGINT or SIGTERM arrived since Install (or the last Clear).
    static bool StopRequested();
    // The number of the signal that asked to stop, 0 when none.
    static int LastSignal();
    static void Clear();
};

}  // namespace engine
