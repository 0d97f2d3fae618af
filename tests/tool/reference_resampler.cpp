/*
 * Converts a whole file image in one pass. The header fields are read through a Cursor, and the
 * output sizes are fixed and written before the first sample. Each input frame then enters a
 * five-value history per channel, from which LagrangeInterpolate gives the output frames that have
 * become due. The loop ends when the output is full or the input runs out, and silence fills what
 * is left.
 */
#include "reference_resampler.h"

#include <cstdlib>
#include <stdexcept>

#include "format/companding.h"
#include "engine/lagrange.h"

namespace {

// Reads from the image as a file would: what is there, zeros beyond.
class Cursor {
public:
    explicit Cursor(const Bytes& bytes) : bytes_(bytes), end_(bytes.size()) {}

    std::size_t Left() const { return end_ - pos_; }
    // The image ends `count` bytes from here, or where it ends.
    void EndAfter(std::uint64_t count)
    {
        if (count < Left())
            end_ = pos_ + static_cast<std::size_t>(count);
    }

    // One item of `width` bytes; false when it was not there whole.
    bool Read(int width, std::uint8_t* into)
    {
        // An item cut off by the end is still consumed, and the missing bytes of `into` stay
        // untouched, so callers zero their buffer first.
        bool whole = true;
        for (int k = 0; k < width; ++k) {
            if (pos_ < end_)
                into[k] = bytes_[pos_++];
            else
                whole = false;
        }
        return whole;
    }

    std::uint32_t Field(int width)
    {
        std::uint8_t b[4] = {};
        Read(width, b);
        // The top byte is widened before its shift, since 128 or more shifted by 24 would not fit
        // an int.
        return static_cast<std::uint32_t>(b[0] | b[1] << 8 | b[2] << 16) | static_cast<std::uint32_t>(b[3]) << 24;
    }

    void Skip(std::uint32_t count)
    {
        std::uint8_t scratch;
        for (std::uint32_t k = 0; k < count && pos_ < end_; ++k)
            Read(1, &scratch);
    }

private:
    const Bytes& bytes_;
    std::size_t pos_ = 0;
    std::size_t end_;
};

void Put(Bytes& out, std::uint32_t value, int width)
{
    // Low byte first; a negative sample passed as unsigned keeps its two's complement bytes, so -2
    // in two bytes is FE FF.
    for (int k = 0; k < width; ++k)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * k)));
}

}  // namespace

double StepForFactor(const char* factorText)
{
    // Narrowing to float shows in the result: 1.2 becomes about 1.20000005, and the step
    // 0.83333330 instead of 0.83333333.
    const float rate = static_cast<float>(std::strtod(factorText, nullptr));
    return 1.0 / static_cast<double>(rate);
}

ReferenceResult ReferenceResample(const Bytes& input, double step, int level)
{
    Cursor in(input);
    std::uint32_t f[13];
    // riffId riffSize waveId fmtId fmtSize formatTag channels sampleRate byteRate blockAlign bits
    const int widths[11] = {4, 4, 4, 4, 4, 2, 2, 4, 4, 2, 2};
    for (int k = 0; k < 11; ++k)
        f[k] = in.Field(widths[k]);
    // Extra format bytes are dropped and the size is set to 16, so the output header takes 44
    // bytes.
    if (f[4] > 16) {
        in.Skip(f[4] - 16);
        f[4] = 16;
    }
    f[11] = in.Field(4);
    f[12] = in.Field(4);
    const std::uint32_t riffSize = f[1], tag = f[5], channels = f[6], bits = f[10], dataSize = f[12];
    if (bits < 8 || bits > 24 || channels < 1 || channels > 2)
        throw std::invalid_argument("the tool refuses this input");

    const std::uint32_t bytesPerSample = bits / 8;
    const std::uint32_t frameBytes = channels * bytesPerSample;
    const bool dataChunk = f[3] == 0x20746D66 && f[11] == 0x61746164;  // "fmt ", "data"
    const std::uint32_t unknown = 0x7FFFF000;
    const bool placeholder = dataSize == 0 || dataSize == 0xFFFFFFFF || dataSize == unknown ||
                             dataSize == unknown - unknown % frameBytes;
    // Below 36 the unsigned subtraction would wrap round to a huge length.
    std::uint64_t inputDataLength = riffSize < 36 ? 0 : riffSize - 36;
    std::uint64_t sampleLimit = inputDataLength / bytesPerSample;
    if (dataChunk) {
        // A real size is kept even when the image holds less: it still sets the output's length,
        // and the end is padded.
        inputDataLength = placeholder ? in.Left() : dataSize;
        in.EndAfter(inputDataLength);
        sampleLimit = UINT64_MAX;
    }
    const bool companded = bits == 8 && (tag == 6 || tag == 7);
    const Law law = tag == 7 ? Law::MuLaw : Law::ALaw;
    const double quotient = static_cast<double>(inputDataLength) / step;
    if (quotient >= 4294967296.0)
        throw std::invalid_argument("output too large");
    const auto scaledLength = static_cast<std::uint32_t>(static_cast<std::int64_t>(quotient));
    // The scaled length becomes the RIFF size, not the data size: 12000 bytes in 4-byte frames at
    // factor 1.5 give 18000, hence 17964 bytes of data. As 36 is a multiple of every possible
    // frame size (1, 2, 3, 4 or 6), the data is whole frames too.
    std::uint32_t outputRiffSize = scaledLength - scaledLength % frameBytes;
    if (outputRiffSize < 36)
        outputRiffSize = 36;
    const std::uint32_t outputDataLength = outputRiffSize - 36;

    ReferenceResult result;
    Bytes& out = result.output;
    const int outWidths[13] = {4, 4, 4, 4, 4, 2, 2, 4, 4, 2, 2, 4, 4};
    f[1] = outputRiffSize;
    f[12] = outputDataLength;
    for (int k = 0; k < 13; ++k)
        Put(out, f[k], outWidths[k]);
    if (outputDataLength == 0)
        return result;

    // The zeros stand for the samples before the first frame.
    double history[2][5] = {};
    const std::uint32_t valueBits = companded ? 16 : bits;
    const std::uint32_t valueBytes = companded ? 2 : bytesPerSample;
    const double scale = static_cast<double>(1 << valueBits);
    const double normaliser = 1.0 / scale;
    const std::int32_t maxCode = (1 << (valueBits - 1)) - 1;
    std::uint32_t bytesWritten = 0;
    std::int64_t outputFrameCount = 0;
    double position = 0.0;
    const std::uint64_t s = (inputDataLength + 36) / bytesPerSample / channels;
    // Adding 1 keeps the step from being 0 for short inputs; 3009 frames give 31.
    const auto progressStep = static_cast<std::int64_t>(static_cast<double>(s) / 100.0 + 1.0);
    std::int64_t nextProgressFrame = progressStep;

    for (std::int64_t frameIndex = 0;; ++frameIndex) {
        if (static_cast<std::uint64_t>(frameIndex) >= sampleLimit)
            break;
        bool ended = false;
        for (std::uint32_t c = 0; c < channels && !ended; ++c) {
            std::uint8_t b[3] = {};
            if (!in.Read(static_cast<int>(bytesPerSample), b)) {
                ended = true;
                break;
            }
            std::int32_t v = 0;
            if (companded) {
                v = Decode(law, b[0]);
            } else if (bytesPerSample == 1) {
                v = b[0] - 128;
            } else if (bytesPerSample == 2) {
                v = static_cast<std::int16_t>(b[0] | b[1] << 8);
            } else {
                v = b[0] | b[1] << 8 | b[2] << 16;
                if (b[2] >= 128)
                    v -= 1 << 24;
            }
            // Moves from the oldest end, so that no value is overwritten before it is copied.
            for (int k = 4; k > 0; --k)
                history[c][k] = history[c][k - 1];
            history[c][0] = v * normaliser;
        }
        if (ended)
            break;
        bool full = false;
        // Output stays behind the newest input frame. With level 4 and step 0.5, frame 3 allows
        // positions below 1, so 0 and 0.5 are made and 1.0 waits for frame 4. The difference is
        // signed because it is negative at first.
        while (static_cast<double>(frameIndex - (level - 2)) > position) {
            double nodes[5];
            for (int k = 0; k < 5; ++k)
                nodes[k] = static_cast<double>(frameIndex - k);
            for (std::uint32_t c = 0; c < channels; ++c) {
                double y = LagrangeInterpolate(level, nodes, history[c], position);
                if (y > 0.499999)
                    y = 0.499999;
                if (y < -0.499999)
                    y = -0.499999;
                const double u = scale * y;
                const double w = u + 0.5;
                // The cast cuts towards zero: u = 1.7 gives 2, but u = -1.7 gives -1. At 16 bits
                // the upper limit of y gives 32768, which maxCode brings back to 32767.
                auto v = static_cast<std::int32_t>(w);
                if (v > maxCode)
                    v = maxCode;
                // These limits follow the bytes stored, not the bits: 12-bit input has a maxCode
                // of 2047 but is stored in one byte.
                const std::int32_t low = valueBytes == 1 ? -128 : valueBytes == 2 ? -32768 : -8388608;
                const std::int32_t high = -low - 1;
                v = v < low ? low : v > high ? high : v;
                if (companded)
                    out.push_back(Encode(law, static_cast<std::int16_t>(v)));
                else
                    Put(out, static_cast<std::uint32_t>(bytesPerSample == 1 ? v + 128 : v), static_cast<int>(bytesPerSample));
                bytesWritten += bytesPerSample;
            }
            // True once no further frame fits. The data length is at least one frame here, so the
            // subtraction cannot wrap.
            if (bytesWritten > outputDataLength - frameBytes) {
                full = true;
                break;
            }
            ++outputFrameCount;
            // Multiplied afresh from the count, since adding the step repeatedly would pile up
            // rounding errors and change the output.
            position = static_cast<double>(outputFrameCount) * step;
        }
        if (full)
            break;
        if (frameIndex == nextProgressFrame) {
            nextProgressFrame += progressStep;
            ++result.progressLines;
        }
    }
    // Silence is 128 for 8-bit PCM, which is stored unsigned, and the law's own code for 0 when
    // companded.
    const std::uint8_t zero = companded ? Encode(law, 0) : bytesPerSample == 1 ? 128 : 0;
    while (bytesWritten < outputDataLength) {
        out.push_back(zero);
        ++bytesWritten;
    }
    return result;
}
