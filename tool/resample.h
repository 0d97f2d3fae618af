#pragma once
// The conversion routine: opens both files, echoes their names, reads and
// checks the input header, writes the output header and resamples the data.

// Converts inputFile into outputFile, output frame n lying at n * step on the
// input's frame axis, interpolated with Lagrange degree `level`. Writes its
// console lines itself; true when the output was written whole.
bool ResampleWaveFile(const char* inputFile, const char* outputFile, double step, int level);
