#include "export/FreedMemoryKept.h"

#include <QtTest>
#include <cstdlib>
#ifdef __GLIBC__
#include <malloc.h>
#endif

using namespace tiku;

namespace {

// Holds a block where the compiler cannot see it unused and drop the allocation.
void *volatile held = nullptr;

} // namespace

class FreedMemoryKeptTest : public QObject {
    Q_OBJECT

private slots:
    // A picture-sized block comes from the heap and stays there once freed while one lives; after
    // it, such a block is mapped apart again and the heap's free memory is given back.
    void largeBlocksStayUntilTheEnd()
    {
#ifndef __GLIBC__
        QSKIP("the thresholds are the GNU C library's");
#else
        constexpr size_t kBlock = 8 << 20;
        const size_t mappedBefore = mallinfo2().hblks;
        {
            const FreedMemoryKept kept;
            held = std::malloc(kBlock);
            QCOMPARE(mallinfo2().hblks, mappedBefore);
            std::free(held);
            QVERIFY(mallinfo2().fordblks >= kBlock);
        }
        QVERIFY(mallinfo2().fordblks < kBlock);
        held = std::malloc(kBlock);
        QCOMPARE(mallinfo2().hblks, mappedBefore + 1);
        std::free(held);
#endif
    }
};

QTEST_MAIN(FreedMemoryKeptTest)
#include "tst_freedmemorykept.moc"
