#include "drop_files.h"

#include "dropped_files.h"

#include <algorithm>
#include <cstring>

UINT DragQueryFile(HDROP drop, UINT index, char* buffer, UINT size)
{
    const UINT count = DroppedFileCount(drop);
    if (index == kDragQueryCount)
        return count;
    if (index >= count)
        return 0;
    const std::string path = DroppedFilePath(drop, index);
    if (!buffer)
        return static_cast<UINT>(path.size());
    if (size == 0)
        return 0;
    const std::size_t copied = std::min<std::size_t>(path.size(), size - 1);
    std::memcpy(buffer, path.data(), copied);
    buffer[copied] = '\0';
    return static_cast<UINT>(copied);
}
