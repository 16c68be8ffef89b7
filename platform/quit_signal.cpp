#include "platform/quit_signal.h"

#include <csignal>
#include <initializer_list>

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

volatile std::sig_atomic_t signalled = 0;

void onQuitSignal(int s) {
    signalled = 1;
#ifdef _WIN32
    std::signal(s, onQuitSignal); // Windows resets the handler on delivery
#else
    (void)s;
#endif
}

#ifdef _WIN32
// Ctrl+C, Ctrl+Break, the console's close and the end of the session: Windows' forms of
// SIGINT, SIGTERM and SIGHUP. The game ends after the pass; the handler waits briefly so
// that Windows does not end the process first.
BOOL WINAPI onConsoleEvent(DWORD) {
    signalled = 1;
    Sleep(2000);
    return TRUE;
}
#endif

} // namespace

void installQuitSignals() {
#ifdef _WIN32
    SetConsoleCtrlHandler(onConsoleEvent, TRUE);
    for (int s : {SIGTERM, SIGINT}) std::signal(s, onQuitSignal);
#else
    struct sigaction action {};
    action.sa_handler = onQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int s : {SIGTERM, SIGINT, SIGHUP}) sigaction(s, &action, nullptr);
#endif
}

bool quitSignalled() {
    return signalled != 0;
}

void setQuitSignalled(bool s) {
    signalled = s ? 1 : 0;
}
