#pragma once
// Jobs run in order on a thread of their own, a few at most waiting, so that whoever hands them
// on (reading and checking a file) overlaps with them (encoding and writing) while memory stays flat.

#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

namespace tiku {

class WorkerThread {
public:
    WorkerThread();
    // Waits for the jobs handed on; what they throw is dropped (the caller is failing already).
    ~WorkerThread();
    WorkerThread(const WorkerThread &) = delete;
    WorkerThread &operator=(const WorkerThread &) = delete;

    // Hands `job` on, waiting while the queue is full. Once a job has thrown, later jobs are
    // dropped and this throws what it threw; finish() must still be called (the destructor does).
    void push(std::function<void()> job);
    // Whether push() would wait now: the handing thread may do some of the jobs' work meanwhile.
    bool full();
    // Waits for every job, runs `last` on the thread (even after a job threw: it may release
    // what the jobs held), and throws what a job or `last` threw.
    void finish(std::function<void()> last = {});

private:
    void run();

    static constexpr size_t kQueued = 4;
    std::mutex mutex_;
    std::condition_variable jobAdded_, jobTaken_;
    std::deque<std::function<void()>> jobs_;
    std::function<void()> last_;
    bool ending_ = false;
    std::exception_ptr failure_;
    std::thread thread_; // last, so that it starts when the rest is ready
};

} // namespace tiku
