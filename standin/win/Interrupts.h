// Ctrl-C at the terminal: one interface, each operating system's way of
// catching it behind it.
#pragma once

namespace standin {

// Calls handler for every Ctrl-C from now on. It runs in a signal handler
// or on the console's own thread, so it may only set an atomic flag. A read
// of the terminal that Ctrl-C interrupts ends instead of going on.
void onInterrupt(void (*handler)());

} // namespace standin
