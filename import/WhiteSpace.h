// The white space that may follow the last solid of a text file.
#pragma once

// Space, tab, line feed, vertical tab, form feed, carriage return: the C
// library's isspace in its default locale, which the host never changes.
inline bool isWhiteSpace(int c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
