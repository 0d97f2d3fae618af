// Writes the fuzz target's seed inputs into a directory: small WAV files of
// every kind the tool reads or refuses, each after the two bytes that choose
// the level and the length factor.
//   wave_fuzz_seeds DIRECTORY

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "wav_builder.h"

namespace {

WaveFields Audio(std::uint16_t channels, std::uint16_t bits, int frames)
{
    WaveFields w;
    w.channels = channels;
    w.bitsPerSample = bits;
    w.sampleRate = 8000;
    const double high = std::ldexp(1.0, bits - 1) - 1;
    for (int f = 0; f < frames; ++f)
        for (int c = 0; c < channels; ++c)
            w.samples.push_back(static_cast<std::int32_t>(high * std::sin(0.3 * f * (c + 1))));
    return w;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: wave_fuzz_seeds DIRECTORY\n");
        return 1;
    }
    const std::string directory = argv[1];
    const Bytes fact = {64, 0, 0, 0};
    const Bytes info = {'I', 'N', 'F', 'O', 'I', 'S', 'F', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
    std::vector<Bytes> seeds;
    for (const std::uint16_t bits : {std::uint16_t{8}, std::uint16_t{16}, std::uint16_t{24}})
        for (const std::uint16_t channels : {std::uint16_t{1}, std::uint16_t{2}})
            seeds.push_back(BuildWave(Audio(channels, bits, 64)));
    WaveFields extension = Audio(2, 16, 40);
    extension.fmtSize = 18;
    seeds.push_back(BuildWave(extension));
    WaveFields longer = Audio(1, 16, 30);
    longer.dataSize = 200;  // announces more than the file holds
    seeds.push_back(BuildWave(longer));
    // Data sizes that say "to the end of the input" (0, and the bounds of
    // 0x7F000000 or more that writers into a pipe leave), and a RIFF size of
    // 36 that the data size overrules.
    for (const std::uint32_t placeholder : {0u, 0xFFFFFFFFu, 0x7FFFF000u, 0x7FFFEFFFu, 0x7F000000u, 0x7FFF0000u,
                                            0x7FFFFFBBu, 0x7FFFFFFFu, 0x80000000u, 0x7FFFEFFCu}) {
        WaveFields unknown = Audio(placeholder == 0x7FFFEFFFu ? 1 : 2,
                                   placeholder == 0x7FFFEFFFu || placeholder == 0x7FFFEFFCu ? 24 : 16, 40);
        unknown.dataSize = placeholder;
        unknown.riffSize = placeholder;
        seeds.push_back(BuildWave(unknown));
    }
    WaveFields riff36 = Audio(1, 8, 50);
    riff36.riffSize = 36;
    seeds.push_back(BuildWave(riff36));
    // Companded samples: mu-law and A-law bytes.
    for (const std::uint16_t tag : {std::uint16_t{7}, std::uint16_t{6}}) {
        WaveFields law = Audio(2, 8, 40);
        law.formatTag = tag;
        for (std::int32_t& code : law.samples)
            code &= 0xFF;
        seeds.push_back(BuildWave(law));
    }
    seeds.push_back(BuildWave(Audio(1, 32, 8)));  // refused
    const WaveFields mono16 = Audio(1, 16, 48), stereo24 = Audio(2, 24, 48), mono8 = Audio(1, 8, 48);
    seeds.push_back(BuildRiff({{"fmt ", FmtFields(mono16)}, {"LIST", info}, {"data", SampleBytes(mono16)}}));
    seeds.push_back(BuildRiff({{"fmt ", FmtFields(mono16)}, {"data", SampleBytes(mono16)}, {"LIST", info}}));
    seeds.push_back(BuildRiff({{"JUNK", Bytes(28, 0)}, {"fmt ", FmtFields(mono8)}, {"data", SampleBytes(mono8)}}));
    seeds.push_back(BuildRiff(
        {{"fmt ", ExtensibleFmt(stereo24, PcmSubFormat())}, {"fact", fact}, {"data", SampleBytes(stereo24)}}));
    seeds.push_back(BuildRiff(
        {{"fmt ", ExtensibleFmt(stereo24, FloatSubFormat())}, {"LIST", info}, {"data", SampleBytes(stereo24)}}));
    seeds.push_back(BuildRiff({{"fmt ", FmtFields(mono16)}, {"LIST", {'x'}, 5000u}, {"data", SampleBytes(mono16)}}));
    seeds.push_back(Bytes(seeds.front().begin(), seeds.front().begin() + 30));  // cut in the fmt fields
    // RF64 and BW64: the ds64 data size, a chunk after the samples, a ds64
    // size past 4 GiB.
    const Bytes plain = BuildWave(Audio(2, 16, 40));
    seeds.push_back(Rf64Image(plain, "RF64", std::nullopt, {{"LIST", info}}));
    seeds.push_back(Rf64Image(plain, "BW64", 0x1FFFFFFFFu));

    for (std::size_t k = 0; k < seeds.size(); ++k) {
        // Levels 1 to 4 and factors spread over the range, one pair per seed.
        Bytes seed = {static_cast<std::uint8_t>(k % 4), static_cast<std::uint8_t>(k * 53 % 256)};
        seed.insert(seed.end(), seeds[k].begin(), seeds[k].end());
        WriteFile(directory + "/seed-" + std::to_string(k) + ".wav", seed);
    }
    std::printf("%zu seeds in %s\n", seeds.size(), directory.c_str());
    return 0;
}
