/*
 * Finds dialog templates, icons and strings by id in the one registered module, scanning its
 * tables in order and returning the first match. Only the module's address is kept and results
 * point into it, so it must outlive both. Unknown ids, or no module, give null, or "" for strings.
 */
#include "resources.h"

namespace {

const ResourceModule* g_module = nullptr;

} // namespace

void AfxSetResources(const ResourceModule& module)
{
    g_module = &module;
}

const DialogTemplate* FindDialogTemplate(int id)
{
    if (!g_module)
        return nullptr;
    for (std::size_t i = 0; i < g_module->dialogCount; ++i)
        if (g_module->dialogs[i]->id == id)
            return g_module->dialogs[i];
    return nullptr;
}

HICON FindIcon(int id)
{
    if (!g_module)
        return nullptr;
    for (std::size_t i = 0; i < g_module->iconCount; ++i)
        if (g_module->icons[i].id == id)
            return &g_module->icons[i];
    return nullptr;
}

const char* FindString(UINT id)
{
    if (!g_module)
        return "";
    for (std::size_t i = 0; i < g_module->stringCount; ++i)
        if (g_module->strings[i].id == id)
            return g_module->strings[i].text;
    return "";
}
