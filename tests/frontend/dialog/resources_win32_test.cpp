// The program's system resources as Windows reads them: icon group 128, the
// version resource and the manifest (the test program carries the same ones).
#include <windows.h>

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

namespace {

#pragma pack(push, 2)
struct IconDirectoryEntry {   // one image of an icon group resource
    BYTE width;
    BYTE height;
    BYTE colourCount;
    BYTE reserved;
    WORD planes;
    WORD bitCount;
    DWORD bytes;
    WORD id;
};
#pragma pack(pop)

std::string Resource(LPCWSTR type, LPCWSTR name)
{
    HRSRC found = FindResourceW(nullptr, name, type);
    if (!found)
        return std::string();
    const auto* data = static_cast<const char*>(LockResource(LoadResource(nullptr, found)));
    return std::string(data, SizeofResource(nullptr, found));
}

TEST(ProgramResources, IconGroup128HoldsOne32x32ImageIn16Colours)
{
    const std::string group = Resource(MAKEINTRESOURCEW(14), MAKEINTRESOURCEW(128));   // RT_GROUP_ICON
    ASSERT_EQ(group.size(), 6 + sizeof(IconDirectoryEntry));
    const auto* count = reinterpret_cast<const WORD*>(group.data() + 4);
    EXPECT_EQ(*count, 1);
    const auto* entry = reinterpret_cast<const IconDirectoryEntry*>(group.data() + 6);
    EXPECT_EQ(entry->width, 32);
    EXPECT_EQ(entry->height, 32);
    EXPECT_EQ(entry->colourCount, 16);
    EXPECT_EQ(entry->bitCount, 4);
    // The image itself: a 4-bit bitmap of 32 x 64 (colours and mask).
    const std::string image = Resource(MAKEINTRESOURCEW(3), MAKEINTRESOURCEW(entry->id));   // RT_ICON
    ASSERT_GE(image.size(), sizeof(BITMAPINFOHEADER));
    const auto* header = reinterpret_cast<const BITMAPINFOHEADER*>(image.data());
    EXPECT_EQ(header->biWidth, 32);
    EXPECT_EQ(header->biHeight, 64);
    EXPECT_EQ(header->biBitCount, 4);
    EXPECT_NE(LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(128)), nullptr);
}

std::string Utf8(const wchar_t* text)
{
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string narrow(static_cast<std::size_t>(bytes > 0 ? bytes : 1), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, narrow.data(), bytes, nullptr, nullptr);
    narrow.pop_back();   // the terminating NUL
    return narrow;
}

std::string VersionString(const std::vector<char>& info, const wchar_t* name)
{
    const std::wstring path = std::wstring(L"\\StringFileInfo\\041104b0\\") + name;
    wchar_t* value = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(info.data(), path.c_str(), reinterpret_cast<void**>(&value), &length) ||
        length == 0)
        return std::string();
    return Utf8(value);
}

TEST(ProgramResources, VersionResource)
{
    wchar_t self[MAX_PATH];
    ASSERT_GT(GetModuleFileNameW(nullptr, self, MAX_PATH), 0u);
    const DWORD size = GetFileVersionInfoSizeW(self, nullptr);
    ASSERT_GT(size, 0u);
    std::vector<char> info(size);
    ASSERT_TRUE(GetFileVersionInfoW(self, 0, size, info.data()));

    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
    EXPECT_EQ(fixed->dwFileVersionMS, 0x00010000u);   // 1.0.0.1
    EXPECT_EQ(fixed->dwFileVersionLS, 0x00000001u);
    EXPECT_EQ(fixed->dwProductVersionMS, 0x00010000u);
    EXPECT_EQ(fixed->dwProductVersionLS, 0x00000001u);
    EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));
    EXPECT_EQ(fixed->dwFileOS, static_cast<DWORD>(VOS__WINDOWS32));

    WORD* translation = nullptr;
    ASSERT_TRUE(VerQueryValueW(info.data(), L"\\VarFileInfo\\Translation",
                               reinterpret_cast<void**>(&translation), &length));
    ASSERT_EQ(length, 4u);
    EXPECT_EQ(translation[0], 0x0411);
    EXPECT_EQ(translation[1], 1200);

    EXPECT_EQ(VersionString(info, L"FileDescription"), "Tolmira MFC ｱﾌﾟﾘｹｰｼｮﾝ");
    EXPECT_EQ(VersionString(info, L"FileVersion"), "1, 0, 2, 1");
    EXPECT_EQ(VersionString(info, L"ProductVersion"), "1, 0, 2, 1");
    EXPECT_EQ(VersionString(info, L"OriginalFilename"), "tolmira.EXE");
    for (const wchar_t* name : {L"InternalName", L"ProductName", L"LegalCopyright"})
        EXPECT_FALSE(VersionString(info, name).empty());
}

// The manifest asks for the version-6 common controls and the UTF-8 code page,
// which the C runtime then uses for file names.
TEST(ProgramResources, ManifestAsksForCommonControls6AndUtf8)
{
    const std::string manifest = Resource(MAKEINTRESOURCEW(24), MAKEINTRESOURCEW(1));   // RT_MANIFEST
    EXPECT_NE(manifest.find("name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\""),
              std::string::npos)
        << manifest;
    EXPECT_NE(manifest.find(">UTF-8</activeCodePage>"), std::string::npos) << manifest;
    EXPECT_EQ(GetACP(), static_cast<UINT>(CP_UTF8));
}

// The manifest declares the program aware of the system's display scale, so
// Windows draws its dialogs at that scale instead of stretching them; the
// setting is read as the system reads it, from the program's activation context.
// (Wine treats every program as aware, so only this setting shows the fault.)
TEST(ProgramResources, ManifestDeclaresDpiAwareness)
{
    wchar_t value[16] = {};
    SIZE_T written = 0;
    ASSERT_TRUE(QueryActCtxSettingsW(0, nullptr, L"http://schemas.microsoft.com/SMI/2005/WindowsSettings",
                                     L"dpiAware", value, std::size(value), &written));
    EXPECT_EQ(Utf8(value), "true");
}

} // namespace
