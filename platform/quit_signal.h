// A quit from outside: SIGTERM, SIGINT and SIGHUP (a service stop, Ctrl+C, a logout)
// end the program after the current pass. The handler only sets a flag; the main
// loop and the busy waits look at it, so nothing is left half-written.
#pragma once

// Installs the handlers (again after a library that installs its own).
void installQuitSignals();
// True once one of the signals arrived.
bool quitSignalled();
// For tests: as if a signal arrived, or back to none.
void setQuitSignalled(bool signalled);
