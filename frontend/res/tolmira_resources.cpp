/*
 * Gathers the dialogs, the string, the icon and the version data into one constant module that
 * lives as long as the program; TolmiraResources returns a reference to it, so callers neither
 * copy nor free anything.
 */
#include "tolmira_resources.h"

#include "dialog_templates.h"
#include "resource_ids.h"

#include <iterator>

namespace {

#include "icon_128.xpm"

const DialogTemplate* const kDialogs[] = {&kMainDialogTemplate, &kVersionBoxTemplate};

const StringResource kStrings[] = {
    {IDS_VERSION_MENU, "Tolmira のﾊﾞｰｼﾞｮﾝ情報(&A)..."},
};

// The picture comes from the XPM included inside the unnamed namespace above, which keeps its
// symbol local to this file.
const IconResource kIcons[] = {
    {static_cast<int>(IDR_MAINFRAME), icon_128_xpm},
};

// Kept with the program, shown nowhere (also in the .desktop entry).
const VersionInfo kVersion = {
    {1, 0, 0, 1},
    {1, 0, 0, 1},
    "Tolmira MFC ｱﾌﾟﾘｹｰｼｮﾝ",
    "1, 0, 2, 1",
    "1, 0, 2, 1",
    "tolmira.EXE",
    "tolmira",
    "Tolmira",
    "(c) 2026 the tolmira developers",
};

const ResourceModule kModule = {
    kDialogs, std::size(kDialogs), kStrings, std::size(kStrings),
    kIcons,   std::size(kIcons),   &kVersion,
};

} // namespace

const ResourceModule& TolmiraResources()
{
    return kModule;
}
