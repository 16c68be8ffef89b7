#include "platform/quit_signal.h"

#include <csignal>
#include <initializer_list>

namespace {

volatile std::sig_atomic_t signalled = 0;

void onQuitSignal(int) {
    signalled = 1;
}

} // namespace

void installQuitSignals() {
    struct sigaction action {};
    action.sa_handler = onQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int s : {SIGTERM, SIGINT, SIGHUP}) sigaction(s, &action, nullptr);
}

bool quitSignalled() {
    return signalled != 0;
}

void setQuitSignalled(bool s) {
    signalled = s ? 1 : 0;
}
