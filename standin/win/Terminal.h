// The program's standard streams: whether one is a terminal, and bytes
// written and read as they are on every system.
#pragma once

namespace standin {

enum class StandardStream { input, output, error };

bool isTerminal(StandardStream stream);

// The standard streams carry bytes unchanged from now on (Windows' C runtime
// would otherwise write a carriage return before every line feed).
void useBinaryStandardStreams();

} // namespace standin
