// Writes the program's icon as a PNG, its pixels repeated SCALE times in each
// direction, for the desktop's icon theme (which finds PNG icons by name).
// Usage: icon_png OUTPUT.png SCALE
#include <QImage>

#include <cstdio>
#include <cstdlib>

#include "icon_128.xpm"

int main(int argc, char** argv)
{
    const int scale = argc == 3 ? std::atoi(argv[2]) : 0;
    if (scale < 1) {
        std::fprintf(stderr, "usage: icon_png OUTPUT.png SCALE\n");
        return 2;
    }
    const QImage icon(icon_128_xpm);
    if (icon.isNull()) {
        std::fprintf(stderr, "icon_png: the icon does not read as XPM\n");
        return 1;
    }
    const QImage scaled = icon.scaled(icon.size() * scale, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    if (!scaled.save(argv[1], "PNG")) {
        std::fprintf(stderr, "icon_png: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
