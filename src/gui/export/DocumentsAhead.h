#pragma once
// Documents made and laid out for the page on a thread of their own (pictures decoded, HTML read)
// while the painter draws the ones before them. Jobs run one after the other in the order given,
// and their documents come back in that order, belonging to the thread that made this.

#include <QTextDocument>
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>

class QThread;

namespace tiku {

class DocumentsAhead {
public:
    // Makes a document not laid out (PdfLayout::text), or none.
    using Job = std::function<std::unique_ptr<QTextDocument>()>;

    DocumentsAhead();
    // Stops the thread; jobs not run yet are dropped. Finish the PDF its documents went into first.
    ~DocumentsAhead();

    // Jobs given and not taken back yet: the caller keeps this small, so memory stays flat.
    int pending() const { return pending_; }
    void give(Job job);
    // The document of the oldest job given, laid out; null when the job made none.
    // Waits for it; rethrows what the job threw.
    std::unique_ptr<QTextDocument> take();

private:
    struct Done {
        std::unique_ptr<QTextDocument> doc;
        std::exception_ptr failure;
    };
    void run();

    QThread *const home_;
    std::unique_ptr<QThread> thread_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Job> jobs_;
    std::deque<Done> done_;
    bool stopping_ = false;
    int pending_ = 0;
};

} // namespace tiku
