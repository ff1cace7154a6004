// One line of a text file as the readers hold it: at most 255 characters
// and a terminating NUL.
#pragma once

typedef char LineBuffer[256];
