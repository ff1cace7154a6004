// The signals with which a POSIX system ends a program whose write cannot
// go on, turned into errors of the write itself; Windows has neither.
#pragma once

namespace standin {

// A write beyond the file-size limit (ulimit -f) fails with "File too large"
// instead of ending the program, so that the write layer's failure path
// removes the temporary file and says why.
void failWritesBeyondFileSizeLimit();

// A write to a pipe whose reader has gone fails with "Broken pipe" instead
// of ending the program, for a program whose output is not its work.
void failWritesToClosedPipes();

} // namespace standin
