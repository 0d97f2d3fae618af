#include "resample.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "console/console.h"
#include "engine/resample_engine.h"
#include "system/system.h"
#include "format/wave_header.h"

namespace {

// The output leaves in whole blocks of this size at offsets that are multiples
// of it: the page cache takes such writes for about a third less system time
// than the 4 KiB pieces that the default buffer makes of them.
constexpr std::size_t kOutputBufferBytes = 65536;

struct FileCloser {
    void operator()(std::FILE* file) const { (void)std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Closes the output and reports whether everything written reached it. The
// buffer's rest is flushed on its own first: the Windows C runtime's fclose
// returns success even when that last write fails.
bool CloseOutput(File output)
{
    const bool flushed = std::fflush(output.get()) == 0;
    return std::fclose(output.release()) == 0 && flushed;
}

}  // namespace

bool ResampleWaveFile(const char* inputFile, const char* outputFile, double step, int level)
{
    File input(sys::OpenForReading(inputFile));
    if (!input) {
        console::OpenError();
        return false;
    }
    // Unbuffered, so that nothing is read ahead of the header: the engine
    // reads the samples from the descriptor itself, as they arrive.
    (void)std::setvbuf(input.get(), nullptr, _IONBF, 0);
    console::InputEcho(inputFile);
    // Opening the output empties it: refused before, when it is the input.
    if (sys::SameFile(inputFile, outputFile)) {
        console::SameFile();
        return false;
    }
    // Declared before the stream, so it outlives it.
    std::vector<char> outputBuffer(kOutputBufferBytes);
    File output(sys::OpenForWriting(outputFile));
    if (!output) {
        console::OpenError();
        return false;
    }
    // Without it the output is only written in smaller pieces.
    (void)std::setvbuf(output.get(), outputBuffer.data(), _IOFBF, outputBuffer.size());
    console::OutputEcho(outputFile);

    const WaveInput wave = ReadWaveHeader(input.get());
    const WaveHeader& header = wave.header;
    if (header.bitsPerSample < 8 || header.bitsPerSample > 24) {
        console::UnsupportedBits(header.bitsPerSample);
        return false;
    }
    if (header.channels < 1 || header.channels > 2) {
        console::UnsupportedChannels(header.channels);
        return false;
    }
    // Samples that run to the end of a pipe make an output whose sizes are
    // known only at its end: the header gets placeholders until then.
    const SampleData data = FindSampleData(wave, sys::BytesLeft(input.get()));
    std::optional<WaveSizes> sizes = ComputeWaveSizes(header, step, data);
    if (!sizes) {
        console::OutputTooLarge();
        return false;
    }
    if (!WriteWaveHeader(output.get(), header, *sizes)) {
        console::WriteError();
        return false;
    }

    switch (ResampleSamples(input.get(), wave.readAhead, output.get(), header, *sizes, step, level)) {
    case PassResult::BadLevel:
        return false;
    case PassResult::WriteFailed:
        console::WriteError();
        return false;
    case PassResult::TooLarge:
        console::OutputTooLarge();
        return false;
    case PassResult::Done:
        break;
    }
    input.reset();
    // On a file on disk the placeholders become the sizes; an output that
    // takes each byte once keeps them, which readers take as "to the end".
    if (!data.length && sys::IsFileOnDisk(output.get()) && !RewriteWaveSizes(output.get(), *sizes)) {
        console::WriteError();
        return false;
    }
    if (!CloseOutput(std::move(output))) {
        console::WriteError();
        return false;
    }
    return true;
}
