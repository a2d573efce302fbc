#include "export/FreedMemoryKept.h"

#include <cstdlib> // defines __GLIBC__ with the GNU C library
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace tiku {

#ifdef __GLIBC__

namespace {

constexpr int kLargestFromHeap = 32 << 20; // the most the C library allows
constexpr int kKeptAtTop = 128 << 20;
constexpr int kDefault = 128 << 10; // the C library's own thresholds

} // namespace

FreedMemoryKept::FreedMemoryKept()
{
    // Blocks up to this size come from the heap, and free memory this large stays at its top.
    mallopt(M_MMAP_THRESHOLD, kLargestFromHeap);
    mallopt(M_TRIM_THRESHOLD, kKeptAtTop);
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
