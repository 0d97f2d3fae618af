#include "module_path.h"

#include <unistd.h>

#include <vector>

std::string ModuleFileName()
{
    // readlink does not say whether it truncated: grow until the link fits.
    for (std::size_t size = 256;; size *= 2) {
        std::vector<char> buffer(size);
        const ssize_t length = readlink("/proc/self/exe", buffer.data(), size);
        if (length < 0)
            return std::string();
        if (static_cast<std::size_t>(length) < size)
            return std::string(buffer.data(), static_cast<std::size_t>(length));
    }
}
