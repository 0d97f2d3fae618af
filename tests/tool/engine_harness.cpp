/*
 * Drives one conversion and turns what cannot start or finish properly into exceptions, while the
 * pass's own outcome comes back as a value. ConvertImage wraps RunEngine with files on disk, and
 * RunEngine does the work on streams. The order there is fixed: the sizes go into the output
 * header before the pass, and are written again afterwards only when the input's length was not
 * known at the start.
 */
#include "engine_harness.h"

#include <optional>
#include <stdexcept>

#include "system/system.h"
#include "format/wave_header.h"

std::string EnginePath::Name() const
{
    // Gives for example "SSE2, 1 thread" or "AVX2, 8 threads".
    return std::string(kernels == KernelSet::Avx2 ? "AVX2" : "SSE2") + ", " + std::to_string(threads) +
           (threads == 1 ? " thread" : " threads");
}

std::vector<EnginePath> AllEnginePaths()
{
    std::vector<EnginePath> paths;
    for (const KernelSet set : {KernelSet::Sse2, KernelSet::Avx2}) {
        if (!Supported(set))
            continue;
        paths.push_back({set, 1});
        paths.push_back({set, 8});
    }
    return paths;
}

EngineRun RunEngine(std::FILE* input, std::FILE* output, double step, int level, const EnginePath& path,
                    const std::function<void(std::int64_t)>& onProgress)
{
    const WaveInput wave = ReadWaveHeader(input);
    const WaveHeader& header = wave.header;
    const SampleData data = FindSampleData(wave, sys::BytesLeft(input));
    std::optional<WaveSizes> sizes = ComputeWaveSizes(header, step, data);
    // Without sizes the || stops here, so nothing has been written when this throws.
    if (!sizes || !WriteWaveHeader(output, header, *sizes))
        throw std::runtime_error("no conversion for this input");
    EngineRun run;
    const EngineOptions options{path.threads, path.kernels, [&](std::int64_t count) {
                                    ++run.progressLines;
                                    // The count was just incremented, so the engine must report 1,
                                    // 2, 3 and so on, with no gap or repeat.
                                    if (count != run.progressLines)
                                        throw std::logic_error("progress counts out of order");
                                    if (onProgress)
                                        onProgress(count);
                                }};
    run.result = ResampleSamplesWith(input, wave.readAhead, output, header, *sizes, step, level, options);
    // A pass that did not end in Done skips the rewrite and reaches the caller through run.result.
    if (run.result == PassResult::Done && !data.length && !RewriteWaveSizes(output, *sizes))
        throw std::runtime_error("the output's sizes cannot be written");
    return run;
}

EngineConversion ConvertImage(const Bytes& input, double step, int level, const EnginePath& path,
                              const TempDir& dir)
{
    // Fixed names: a later call with the same directory overwrites both files.
    const std::string in = dir.Path("engine-in.wav");
    const std::string out = dir.Path("engine-out.wav");
    WriteFile(in, input);
    std::FILE* inFile = std::fopen(in.c_str(), "rb");
    std::FILE* outFile = std::fopen(out.c_str(), "wb");
    if (inFile == nullptr || outFile == nullptr)
        throw std::runtime_error("cannot open the engine's files");
    // Must come before the first read from the stream.
    std::setvbuf(inFile, nullptr, _IONBF, 0);
    EngineConversion c;
    c.run = RunEngine(inFile, outFile, step, level, path);
    std::fclose(inFile);
    // Closing flushes what the stream still buffers, so it precedes reading the file back.
    std::fclose(outFile);
    c.output = ReadFile(out);
    return c;
}
