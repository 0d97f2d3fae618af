/*
 * Serialises a dialog template into the byte layout that the dialog manager reads: one header,
 * then one record per control in template order. The Image writer appends fields strictly in
 * sequence, so the order of the calls is the format, and a field left out would shift all that
 * follow. A text that cannot be converted only clears a flag; writing continues, and DialogImage
 * discards the bytes at the end.
 */
#include "dialog_image.h"

#include "styles.h"
#include "utf16.h"

namespace {

// The dialog manager's ordinals of the predefined control classes.
constexpr std::uint16_t kButtonClass = 0x0080;
constexpr std::uint16_t kEditClass = 0x0081;
constexpr std::uint16_t kStaticClass = 0x0082;
constexpr std::uint16_t kComboBoxClass = 0x0085;
constexpr char kProgressClass[] = "msctls_progress32";
constexpr std::uint16_t kOrdinal = 0xFFFF;   // an ordinal follows, not a text

class Image {
public:
    // Once false it stays false, so the writers need not check for failure after each text.
    bool ok = true;
    std::vector<std::uint8_t> bytes;

    void Word(std::uint32_t value)
    {
        // Low byte first: 0x0085 is stored as 85 00. Bits above the low 16 are dropped.
        bytes.push_back(static_cast<std::uint8_t>(value & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
    }
    void Dword(std::uint32_t value)
    {
        // The low half goes first, which keeps the whole value little-endian: 0x00010080 becomes
        // 80 00 01 00.
        Word(value & 0xFFFF);
        Word(value >> 16);
    }
    void Byte(std::uint8_t value) { bytes.push_back(value); }
    // A NUL-terminated UTF-16 text.
    void Text(const char* text)
    {
        const auto wide = ToUtf16(text ? text : "");
        if (!wide)
            ok = false;
        else
            for (wchar_t unit : *wide)
                Word(static_cast<std::uint16_t>(unit));
        Word(0);
    }
    void AlignToDword()
    {
        // Pads with zeros relative to the start of the image: 70 bytes grow to 72, while 72 stay
        // as they are.
        while (bytes.size() % 4 != 0)
            Byte(0);
    }
};

void ControlClassOf(Image& image, ControlClass controlClass)
{
    switch (controlClass) {
    case ControlClass::Button: image.Word(kOrdinal); image.Word(kButtonClass); return;
    case ControlClass::Edit: image.Word(kOrdinal); image.Word(kEditClass); return;
    case ControlClass::Static: image.Word(kOrdinal); image.Word(kStaticClass); return;
    case ControlClass::ComboBox: image.Word(kOrdinal); image.Word(kComboBoxClass); return;
    // The progress bar has no predefined ordinal, so its class is given by name.
    case ControlClass::ProgressBar: image.Text(kProgressClass); return;
    }
}

void Header(Image& image, const DialogTemplate& t)
{
    image.Word(1);         // version of the extended form
    image.Word(kOrdinal);  // its signature
    image.Dword(0);        // help id
    image.Dword(t.exStyle);
    image.Dword(t.style);
    // This count tells the reader how many control records follow, so it must match the loop in
    // DialogImage.
    image.Word(static_cast<std::uint32_t>(t.controlCount));
    // The cast keeps a negative coordinate as 16-bit two's complement: -1 is stored as 0xFFFF.
    image.Word(static_cast<std::uint16_t>(t.x));
    image.Word(static_cast<std::uint16_t>(t.y));
    image.Word(static_cast<std::uint16_t>(t.cx));
    image.Word(static_cast<std::uint16_t>(t.cy));
    image.Word(0);   // no menu
    image.Word(0);   // the dialog manager's own window class
    image.Text(t.caption);
    // The reader expects the font fields only when this style bit is set; otherwise they must be
    // absent.
    if (t.style & DS_SETFONT) {
        image.Word(static_cast<std::uint16_t>(t.pointSize));
        image.Word(0);   // normal weight
        image.Byte(0);   // not italic
        image.Byte(t.charSet);
        image.Text(t.fontFace);
    }
}

void Control(Image& image, const ControlRow& row)
{
    // Each control record has to begin on a four-byte boundary, and the variable-length texts
    // before it can end off one.
    image.AlignToDword();
    image.Dword(0);   // help id
    image.Dword(0);   // no extended style
    image.Dword(row.style);
    image.Word(static_cast<std::uint16_t>(row.x));
    image.Word(static_cast<std::uint16_t>(row.y));
    image.Word(static_cast<std::uint16_t>(row.cx));
    image.Word(static_cast<std::uint16_t>(row.cy));
    // Ids take 32 bits in the extended form, so IDC_STATIC (-1) becomes 0xFFFFFFFF.
    image.Dword(static_cast<std::uint32_t>(row.id));
    ControlClassOf(image, row.controlClass);
    if (row.controlClass == ControlClass::Static && (row.style & SS_TYPEMASK) == SS_ICON) {
        // An icon static names its icon resource by ordinal.
        image.Word(kOrdinal);
        image.Word(static_cast<std::uint16_t>(row.iconId));
    } else {
        image.Text(row.text);
    }
    image.Word(0);   // no creation data
}

} // namespace

std::vector<std::uint8_t> DialogImage(const DialogTemplate& dialogTemplate)
{
    Image image;
    Header(image, dialogTemplate);
    for (std::size_t i = 0; i < dialogTemplate.controlCount; ++i)
        Control(image, dialogTemplate.controls[i]);
    return image.ok ? image.bytes : std::vector<std::uint8_t>();
}
