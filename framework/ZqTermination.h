#pragma once
// A request to end the program from outside (SIGTERM at log-out or shutdown,
// SIGINT from a terminal) ends the event loop cleanly. The embedded database
// engine puts its own handlers on these signals when it first attaches a
// database, which would leave the program deaf to them, so ours are installed
// again after every connection.

void zqInstallTerminationHandler();

// What a termination request does; the window layer closes its windows the way
// the user would (so the database is let go of properly) before the loop ends.
#include <functional>
void zqSetTerminationAction(std::function<void()> action);
