#pragma once
// Runs the tool's engine in this process on a given input and output stream,
// with the threads and kernels chosen, as the tool's conversion routine does:
// header read and written, then the pass. The progress lines are collected.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/resample_engine.h"
#include "temp_dir.h"
#include "wav_builder.h"

struct EnginePath {
    KernelSet kernels;
    unsigned threads;
    std::string Name() const;
};

// Every kernel set this processor supports, with one thread and with eight.
std::vector<EnginePath> AllEnginePaths();

struct EngineRun {
    PassResult result = PassResult::BadLevel;
    std::int64_t progressLines = 0;
};

// `input` is unbuffered and positioned at the header; `output` at its start,
// and able to seek when the input's length is learnt at its end.
// `onProgress`, when given, sees every count as it is shown.
EngineRun RunEngine(std::FILE* input, std::FILE* output, double step, int level, const EnginePath& path,
                    const std::function<void(std::int64_t)>& onProgress = {});

// The same from an image to an image, through files in `dir`.
struct EngineConversion {
    EngineRun run;
    Bytes output;
};
EngineConversion ConvertImage(const Bytes& input, double step, int level, const EnginePath& path,
                              const TempDir& dir);
