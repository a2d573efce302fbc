#include "export/FreedMemoryKept.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace tiku {

#ifdef __GLIBC__

namespace {

constexpr int kKept = 128 << 20;
constexpr int kDefault = 128 << 10; // the C library's own thresholds

} // namespace

FreedMemoryKept::FreedMemoryKept()
{
    // Blocks up to this size come from the heap, and free memory this large stays at its top.
    mallopt(M_MMAP_THRESHOLD, kKept / 2);
    mallopt(M_TRIM_THRESHOLD, kKept);
}

FreedMemoryKept::~FreedMemoryKept()
{
    mallopt(M_MMAP_THRESHOLD, kDefault);
    mallopt(M_TRIM_THRESHOLD, kDefault);
    malloc_trim(0);
}

#else

FreedMemoryKept::FreedMemoryKept() = default;
FreedMemoryKept::~FreedMemoryKept() = default;

#endif

} // namespace tiku
