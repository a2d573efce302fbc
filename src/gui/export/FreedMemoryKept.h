#pragma once
// While one lives, memory freed stays with the program instead of going back to the system. The
// PDF writer takes and frees megabytes for every picture and page; memory taken back from the
// system each time costs a page fault every 4 KiB. The memory kept is given back at the end.

namespace tiku {

class FreedMemoryKept {
public:
    FreedMemoryKept();
    ~FreedMemoryKept();
    FreedMemoryKept(const FreedMemoryKept &) = delete;
    FreedMemoryKept &operator=(const FreedMemoryKept &) = delete;
};

} // namespace tiku
