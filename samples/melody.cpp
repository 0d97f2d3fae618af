// Writes a short synthesized melody as a 44.1 kHz stereo 16-bit PCM WAV file,
// the sample that scripts/demo.sh converts.
//   melody output.wav

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

constexpr std::uint32_t kRate = 44100;
constexpr double kPi = 3.14159265358979323846;

struct Note {
    int semitone;  // from A4 (440 Hz)
    double beats;
};

// A simple tune in C major, a quarter note being 0.3 s.
const Note kTune[] = {
    {3, 1}, {3, 1}, {10, 1}, {10, 1}, {12, 1}, {12, 1}, {10, 2},
    {8, 1}, {8, 1}, {7, 1},  {7, 1},  {5, 1},  {5, 1},  {3, 2},
};
constexpr double kBeatSeconds = 0.3;

void Put(std::vector<std::uint8_t>& out, std::uint32_t value, int width)
{
    for (int k = 0; k < width; ++k)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * k)));
}

void PutText(std::vector<std::uint8_t>& out, const char* text)
{
    for (int k = 0; k < 4; ++k)
        out.push_back(static_cast<std::uint8_t>(text[k]));
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: melody output.wav\n");
        return 2;
    }
    // Each note: a few harmonics under a short attack and an exponential
    // decay; the right channel a touch quieter and delayed, for some width.
    std::vector<std::int16_t> samples;
    for (const Note& note : kTune) {
        const double frequency = 440.0 * std::pow(2.0, note.semitone / 12.0);
        const auto length = static_cast<std::size_t>(note.beats * kBeatSeconds * kRate);
        for (std::size_t n = 0; n < length; ++n) {
            const double t = static_cast<double>(n) / kRate;
            const double envelope = std::min(1.0, t / 0.01) * std::exp(-3.0 * t);
            double left = 0.0, right = 0.0;
            for (int h = 1; h <= 4; ++h) {
                left += std::sin(2 * kPi * frequency * h * t) / (h * h);
                right += std::sin(2 * kPi * frequency * h * (t - 0.0004)) / (h * h);
            }
            samples.push_back(static_cast<std::int16_t>(std::lround(12000.0 * envelope * left)));
            samples.push_back(static_cast<std::int16_t>(std::lround(10000.0 * envelope * right)));
        }
    }

    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<std::uint8_t> file;
    PutText(file, "RIFF");
    Put(file, 36 + dataBytes, 4);
    PutText(file, "WAVE");
    PutText(file, "fmt ");
    Put(file, 16, 4);
    Put(file, 1, 2);            // PCM
    Put(file, 2, 2);            // channels
    Put(file, kRate, 4);
    Put(file, kRate * 4, 4);    // bytes per second
    Put(file, 4, 2);            // bytes per frame
    Put(file, 16, 2);           // bits per sample
    PutText(file, "data");
    Put(file, dataBytes, 4);
    for (std::int16_t s : samples)
        Put(file, static_cast<std::uint16_t>(s), 2);

    std::FILE* out = std::fopen(argv[1], "wb");
    if (out == nullptr || std::fwrite(file.data(), 1, file.size(), out) != file.size() || std::fclose(out) != 0) {
        std::perror(argv[1]);
        return 1;
    }
    return 0;
}
