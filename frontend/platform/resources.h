// Resources as data: dialog templates with their initialisation data, strings,
// icons and the version information. The program hands its table to the layer
// once (AfxSetResources); dialogs, LoadIcon and LoadString look up ids in it.
#pragma once

#include "types.h"

#include <cstddef>
#include <cstdint>

enum class ControlClass { Button, Edit, Static, ComboBox, ProgressBar };

// One control of a template. Position and size are in dialog units; a combo
// box's height is that of its open list. An SS_ICON static names its icon by
// iconId and has no text.
struct ControlRow {
    int id;
    ControlClass controlClass;
    const char* text;
    int iconId;
    int x;
    int y;
    int cx;
    int cy;
    DWORD style;
};

// One record of a dialog's initialisation data: a message sent to a control
// with a text, e.g. CB_ADDSTRING to fill a combo box.
struct DialogInitRecord {
    int controlId;
    UINT message;
    const char* text;
};

constexpr UINT CB_ADDSTRING = 0x0403;

// What assistive technology reads of a control besides its template row: its
// name, the static that labels it, and whether it is the dialog's status line.
struct AccessibleControl {
    int controlId;
    const char* name;   // null: the control's own text names it
    int labelRow;       // the template row (from 0) of the static labelling it, or -1
    bool statusLine;    // each change of its text is announced
};

struct DialogTemplate {
    int id;
    const char* caption;
    int x;
    int y;
    int cx;
    int cy;
    DWORD style;
    DWORD exStyle;
    const char* fontFace;
    int pointSize;
    std::uint8_t charSet;   // the font's character set, as the template states it
    const ControlRow* controls;   // template order, which is the tab order
    std::size_t controlCount;
    const DialogInitRecord* initData;
    std::size_t initCount;
    const AccessibleControl* accessible;
    std::size_t accessibleCount;
};

struct StringResource {
    UINT id;
    const char* text;
};

// An icon as an XPM picture (the lines of its C form).
struct IconResource {
    int id;
    const char* const* xpm;
};

struct VersionInfo {
    int fileVersion[4];
    int productVersion[4];
    const char* fileDescription;
    const char* fileVersionText;
    const char* productVersionText;
    const char* originalFilename;
    const char* internalName;
    const char* productName;
    const char* legalCopyright;
};

struct ResourceModule {
    const DialogTemplate* const* dialogs;
    std::size_t dialogCount;
    const StringResource* strings;
    std::size_t stringCount;
    const IconResource* icons;
    std::size_t iconCount;
    const VersionInfo* version;
};

// Installs the program's resources; lookups before that find nothing.
void AfxSetResources(const ResourceModule& module);

// The installed resources' entries for an id, or null.
const DialogTemplate* FindDialogTemplate(int id);
HICON FindIcon(int id);

// The text of string `id`, or an empty text when there is none.
const char* FindString(UINT id);
