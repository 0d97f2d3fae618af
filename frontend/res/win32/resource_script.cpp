// Writes the Windows program's resource script and its icon file from the
// front end's resource table, so the version resource and icon 128 have one
// source with the dialogs. Run at build time:
//   resource_script OUTPUT.rc ICON.ico MANIFEST
// The script names the icon and the manifest by the paths given.
#include "res/resource_ids.h"
#include "res/tolmira_resources.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// ParseXpm refuses any other size, and the sizes in IconFile are computed from this one.
constexpr int kIconSize = 32;
// As many colours as a 4-bit pixel can select. Index 0 is taken by black, which leaves 15 for the
// picture.
constexpr int kPaletteSize = 16;

struct Rgb {
    std::uint8_t r, g, b;
};

// An XPM picture as palette indexes (0 is black, used under transparent
// pixels) and a transparency mask.
struct Picture {
    std::vector<Rgb> palette{Rgb{0, 0, 0}};
    // One entry per pixel, row by row from the top: pixel (x, y) is at y * 32 + x, here and in
    // transparent.
    std::vector<std::uint8_t> index;
    std::vector<bool> transparent;
};

// Reads the header string, then the colour strings, then the pixel rows. The picture is filled
// along the way, so after false it may be half done and must not be used.
bool ParseXpm(const char* const* xpm, Picture* picture)
{
    int width = 0, height = 0, colours = 0, perPixel = 0;
    // The header gives width, height, number of colours and characters per pixel. With one
    // character per pixel, a colour string's first character is its whole key.
    if (std::sscanf(xpm[0], "%d %d %d %d", &width, &height, &colours, &perPixel) != 4 ||
        width != kIconSize || height != kIconSize || perPixel != 1)
        return false;
    std::map<char, int> indexOf;   // -1 for transparent
    for (int i = 1; i <= colours; ++i) {
        const std::string line = xpm[i];
        const std::string value = line.substr(line.find(" c ") + 3);
        if (value == "None") {
            indexOf[line[0]] = -1;
            continue;
        }
        // Skips the '#' and splits the number into bytes: "#FF8000" gives red 255, green 128, blue
        // 0.
        const unsigned long rgb = std::strtoul(value.c_str() + 1, nullptr, 16);
        // Taken before the push, so it is the position the new colour is about to get; the first
        // one gets 1.
        indexOf[line[0]] = static_cast<int>(picture->palette.size());
        picture->palette.push_back(Rgb{static_cast<std::uint8_t>(rgb >> 16),
                                       static_cast<std::uint8_t>(rgb >> 8),
                                       static_cast<std::uint8_t>(rgb)});
    }
    // Larger indexes would not fit in 4 bits. Black and 15 colours make 16 and pass; one more is
    // refused. The same colour listed under two characters counts twice.
    if (picture->palette.size() > kPaletteSize)
        return false;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // The rows follow the header and the colours: with 5 colours, row 0 is xpm[6]. A
            // character without a colour string fails the parse.
            const auto found = indexOf.find(xpm[1 + colours + y][x]);
            if (found == indexOf.end())
                return false;
            // Where the mask is set, Windows combines the colour with the background by XOR; black
            // leaves the background unchanged.
            picture->index.push_back(static_cast<std::uint8_t>(found->second < 0 ? 0 : found->second));
            picture->transparent.push_back(found->second < 0);
        }
    return true;
}

// Low byte first, the order icon and bitmap files use: 0x0102 is written as 02 01. Bits above the
// 16th are dropped.
void Put16(std::string& out, unsigned value)
{
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>((value >> 8) & 0xFF);
}

void Put32(std::string& out, std::uint32_t value)
{
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

// An icon file with one 32 x 32 image in 16 colours: header, directory entry,
// then the image as a bottom-up 4-bit bitmap of twice the height (colours,
// then the transparency mask).
std::string IconFile(const Picture& picture)
{
    constexpr std::uint32_t kHeaderBytes = 40;
    constexpr std::uint32_t kColourBytes = kIconSize * kIconSize / 2;
    constexpr std::uint32_t kMaskBytes = kIconSize * 4;   // 32 bits a row
    // 40 + 64 + 512 + 128 = 744 bytes. The directory entry states this size, so it must equal what
    // is written after the directory.
    constexpr std::uint32_t kImageBytes = kHeaderBytes + kPaletteSize * 4 + kColourBytes + kMaskBytes;

    std::string out;
    Put16(out, 0);   // reserved
    Put16(out, 1);   // an icon
    Put16(out, 1);   // one image
    out += static_cast<char>(kIconSize);
    out += static_cast<char>(kIconSize);
    out += static_cast<char>(kPaletteSize);
    out += '\0';
    Put16(out, 1);   // planes
    Put16(out, 4);   // bits per pixel
    Put32(out, kImageBytes);
    Put32(out, 6 + 16);   // the image follows the directory

    Put32(out, kHeaderBytes);
    Put32(out, kIconSize);
    Put32(out, kIconSize * 2);
    Put16(out, 1);
    Put16(out, 4);
    Put32(out, 0);   // uncompressed
    Put32(out, kColourBytes + kMaskBytes);
    Put32(out, 0);
    Put32(out, 0);
    Put32(out, kPaletteSize);
    Put32(out, 0);
    for (int i = 0; i < kPaletteSize; ++i) {
        // The colour table has a fixed 16 entries, so a smaller palette is filled up with black.
        // Each entry is stored as blue, green, red and a zero byte.
        const Rgb c = i < static_cast<int>(picture.palette.size()) ? picture.palette[i] : Rgb{0, 0, 0};
        out += static_cast<char>(c.b);
        out += static_cast<char>(c.g);
        out += static_cast<char>(c.r);
        out += '\0';
    }
    for (int y = kIconSize - 1; y >= 0; --y)
        for (int x = 0; x < kIconSize; x += 2) {
            const std::size_t at = static_cast<std::size_t>(y * kIconSize + x);
            // The left pixel goes into the high four bits: indexes 3 and 10 give 0x3A. A row takes
            // 16 bytes, already a multiple of 4, so it needs no padding.
            out += static_cast<char>((picture.index[at] << 4) | picture.index[at + 1]);
        }
    for (int y = kIconSize - 1; y >= 0; --y)
        for (int byte = 0; byte < kIconSize / 8; ++byte) {
            unsigned bits = 0;
            // The leftmost pixel is the highest bit: if only the first and third of eight are
            // transparent, the byte is 0xA0.
            for (int bit = 0; bit < 8; ++bit)
                if (picture.transparent[static_cast<std::size_t>(y * kIconSize + byte * 8 + bit)])
                    bits |= 0x80u >> bit;
            out += static_cast<char>(bits);
        }
    return out;
}

// A text as a resource script's string literal.
std::string Quoted(const char* text)
{
    // Inside a script literal a quotation mark is written twice. Backslashes pass through
    // unchanged; ScriptPath deals with those.
    std::string out = "\"";
    for (const char* c = text; *c; ++c)
        out += *c == '"' ? std::string("\"\"") : std::string(1, *c);
    return out + "\"";
}

// Doubles backslashes, which the literal would otherwise read as escapes: C:\res\a.ico becomes
// C:\\res\\a.ico. Quoted then adds the surrounding marks.
std::string ScriptPath(const std::string& path)
{
    std::string out;
    for (char c : path)
        out += c == '\\' ? std::string("\\\\") : std::string(1, c);
    return Quoted(out.c_str());
}

std::string Script(const ResourceModule& module, const std::string& iconPath,
                   const std::string& manifestPath)
{
    const VersionInfo& v = *module.version;
    std::ostringstream rc;
    // Code page 65001 has the script's text read as UTF-8. Resource type 24 is the manifest. The
    // block name 041104b0 is language 0x0411 and code page 1200 (0x04B0) in hexadecimal; it must
    // agree with the Translation value at the end, or the strings are not found.
    rc << "#pragma code_page(65001)\n"
       << "LANGUAGE 0x11, 0x01\n\n"   // Japanese
       << IDR_MAINFRAME << " ICON " << ScriptPath(iconPath) << "\n"
       << "1 24 " << ScriptPath(manifestPath) << "\n\n"
       << "1 VERSIONINFO\n"
       << "FILEVERSION " << v.fileVersion[0] << "," << v.fileVersion[1] << ","
       << v.fileVersion[2] << "," << v.fileVersion[3] << "\n"
       << "PRODUCTVERSION " << v.productVersion[0] << "," << v.productVersion[1] << ","
       << v.productVersion[2] << "," << v.productVersion[3] << "\n"
       << "FILEFLAGSMASK 0x3F\nFILEFLAGS 0\n"
       << "FILEOS 0x4\n"        // 32-bit Windows
       << "FILETYPE 0x1\n"      // an application
       << "FILESUBTYPE 0\n"
       << "BEGIN\n  BLOCK \"StringFileInfo\"\n  BEGIN\n    BLOCK \"041104b0\"\n    BEGIN\n"
       << "      VALUE \"FileDescription\", " << Quoted(v.fileDescription) << "\n"
       << "      VALUE \"FileVersion\", " << Quoted(v.fileVersionText) << "\n"
       << "      VALUE \"InternalName\", " << Quoted(v.internalName) << "\n"
       << "      VALUE \"LegalCopyright\", " << Quoted(v.legalCopyright) << "\n"
       << "      VALUE \"OriginalFilename\", " << Quoted(v.originalFilename) << "\n"
       << "      VALUE \"ProductName\", " << Quoted(v.productName) << "\n"
       << "      VALUE \"ProductVersion\", " << Quoted(v.productVersionText) << "\n"
       << "    END\n  END\n"
       << "  BLOCK \"VarFileInfo\"\n  BEGIN\n    VALUE \"Translation\", 0x411, 1200\n  END\nEND\n";
    return rc.str();
}

bool Write(const std::string& path, const std::string& bytes)
{
    // Binary mode keeps newline bytes in the icon from being translated on Windows.
    std::ofstream file(path, std::ios::binary);
    file << bytes;
    return static_cast<bool>(file);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: resource_script OUTPUT.rc ICON.ico MANIFEST\n");
        return 1;
    }
    const ResourceModule& module = TolmiraResources();
    // An HICON here points to the table's own icon entry, so the XPM can be read straight through
    // it; null means the table has no such icon.
    const HICON icon = [&]() -> HICON {
        for (std::size_t i = 0; i < module.iconCount; ++i)
            if (module.icons[i].id == static_cast<int>(IDR_MAINFRAME))
                return &module.icons[i];
        return nullptr;
    }();
    Picture picture;
    // The order matters: the icon is tested before its XPM is read, and the version is known to
    // exist before Script dereferences it.
    if (!icon || !module.version || !ParseXpm(icon->xpm, &picture)) {
        std::fprintf(stderr, "resource_script: icon %u is no 32 x 32 XPM of up to 15 colours\n",
                     IDR_MAINFRAME);
        return 1;
    }
    // The icon is written first, so a script is produced only when the icon it names has been
    // written.
    if (!Write(argv[2], IconFile(picture)) || !Write(argv[1], Script(module, argv[2], argv[3]))) {
        std::fprintf(stderr, "resource_script: cannot write %s or %s\n", argv[1], argv[2]);
        return 1;
    }
    return 0;
}
