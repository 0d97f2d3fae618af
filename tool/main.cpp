// vandel: changes the pitch of a PCM WAV file by resampling it.
//   vandel inputFile outputFile change_rate [-lopt level] [-kopt value]
// Exit code 0 when the output was written, 1 on any failure.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "console/number_parse.h"
#include "resample.h"
#include "system/system.h"

namespace {

// Only this much of a level text is converted.
constexpr std::size_t kLevelTextLength = 255;

}  // namespace

int main(int argc, char** argv)
{
    sys::PrepareStreams();
    const std::vector<std::string> args = sys::Arguments(argc, argv);
    if (args.size() < 4) {
        console::Usage();
        return 1;
    }
    const char* inputFile = args[1].c_str();
    const char* outputFile = args[2].c_str();
    const char* rateText = args[3].c_str();

    // Options from the fourth argument on; each consumes the argument after it.
    std::optional<int> level = 2;
    for (std::size_t a = 4; a < args.size(); ++a) {
        const std::string_view option = args[a];
        if (option == "-lopt" && a + 1 < args.size()) {
            level = ParseDecimalInteger(std::string_view(args[++a]).substr(0, kLevelTextLength));
        } else if (option == "-kopt") {
            ++a;  // has no effect; as the last argument it simply ends the walk
        } else {
            console::InvalidOption();
            return 1;
        }
    }
    if (!level || *level < 1 || *level > 4) {
        console::InvalidLevel();
        return 1;
    }

    // The factor is narrowed to single precision before it is checked and inverted.
    const float changeRate = static_cast<float>(ParseDecimalNumber(rateText));
    if (changeRate < 0.2 || changeRate > 5.0) {
        console::InvalidRate();
        return 1;
    }
    const double step = 1.0 / static_cast<double>(changeRate);
    return ResampleWaveFile(inputFile, outputFile, step, *level) ? 0 : 1;
}
