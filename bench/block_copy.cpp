// Copies a file in blocks of 64 KiB into a file of a given size, reading each
// input byte once and writing as it reads, in whole 64 KiB blocks as vandel
// writes its output: the least I/O a conversion of the input into an output
// of that size can do.
//   block_copy input output outputBytes

#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: block_copy input output outputBytes\n");
        return 2;
    }
    std::FILE* in = std::fopen(argv[1], "rb");
    std::FILE* out = std::fopen(argv[2], "wb");
    if (in == nullptr || out == nullptr) {
        std::perror("block_copy");
        return 1;
    }
    static char outputBuffer[65536];  // static: the stream may be flushed at exit
    std::setvbuf(out, outputBuffer, _IOFBF, sizeof outputBuffer);
    const unsigned long long outputBytes = std::strtoull(argv[3], nullptr, 10);
    std::fseek(in, 0, SEEK_END);
    const auto inputBytes = static_cast<unsigned long long>(std::ftell(in));
    std::rewind(in);

    std::vector<unsigned char> block(65536);
    unsigned long long read = 0, written = 0;
    std::size_t got = 0;
    while ((got = std::fread(block.data(), 1, block.size(), in)) > 0) {
        read += got;
        // Written so far keeps the ratio of the two sizes.
        const unsigned long long target = inputBytes == 0 ? outputBytes : outputBytes * read / inputBytes;
        while (written < target) {
            const std::size_t chunk = target - written < got ? static_cast<std::size_t>(target - written) : got;
            if (std::fwrite(block.data(), 1, chunk, out) != chunk) {
                std::perror("block_copy");
                return 1;
            }
            written += chunk;
        }
    }
    std::fclose(in);
    return std::fclose(out) == 0 && written == outputBytes ? 0 : 1;
}
