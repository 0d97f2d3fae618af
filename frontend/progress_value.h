// The value of one piece of the tool's output, read as the progress display reads it.
#pragma once

// Reads a signed decimal number at the start of text as stream input of a 32-bit
// long does: leading white space skipped, an optional sign, the digits; the rest
// ignored. Gives 0 when there is no such number or it does not fit 32 bits.
long ReadProgressValue(const char* text);
