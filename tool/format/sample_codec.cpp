#include "format/sample_codec.h"

#include <algorithm>

namespace {

constexpr double kClamp = 0.499999;
constexpr std::uint16_t kALawTag = 6;
constexpr std::uint16_t kMuLawTag = 7;

// The engine computes in sample units: it interpolates the sample values
// themselves, not the values divided by scale = 2^bitsPerSample, and so gets
// scale * y, the product that the encoding forms from the interpolated value
// y, without forming it. Every value is a power of two apart from the one it
// stands for, and such a scaling commutes with each rounding while the values
// stay in the normal range, as these do, so the bits are the same.
//
// The encoding is: clamp y to +-0.499999, w = scale * y + 0.5, limit to the
// highest code, truncate toward zero. The steps from y to w are monotonic, so
// clamping y gives the same w as clamping w at the images of the clamp's
// bounds; the limits are integers, so limiting before the truncation gives
// the same code as after it; and limiting to the container too keeps
// anything from wrapping. One range thus does it all.
SampleCodec PcmCodec(unsigned bitsPerSample, unsigned bytesPerSample)
{
    const double scale = static_cast<double>(std::int64_t{1} << bitsPerSample);
    const std::int32_t highest = (std::int32_t{1} << (bitsPerSample - 1)) - 1;
    const std::int32_t containerHighest = (std::int32_t{1} << (8 * bytesPerSample - 1)) - 1;
    return {std::min(scale * kClamp + 0.5, static_cast<double>(std::min(highest, containerHighest))),
            std::max(scale * -kClamp + 0.5, static_cast<double>(-containerHighest - 1))};
}

}  // namespace

Container ContainerOf(std::uint16_t formatTag, unsigned bitsPerSample)
{
    if (bitsPerSample == 8 && formatTag == kMuLawTag)
        return Container::MuLaw8;
    if (bitsPerSample == 8 && formatTag == kALawTag)
        return Container::ALaw8;
    const unsigned bytes = bitsPerSample / 8;
    return bytes == 1 ? Container::Pcm8 : bytes == 2 ? Container::Pcm16 : Container::Pcm24;
}

// A companded byte's value is resampled as a 16-bit sample.
SampleCodec CodecFor(Container container, unsigned bitsPerSample)
{
    if (!Companded(container))
        return PcmCodec(bitsPerSample, static_cast<unsigned>(BytesOf(container)));
    SampleCodec codec = PcmCodec(16, 2);
    codec.law = &TablesOf(container == Container::MuLaw8 ? Law::MuLaw : Law::ALaw);
    return codec;
}
