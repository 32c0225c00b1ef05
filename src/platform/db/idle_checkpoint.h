#pragma once

#include <QObject>
#include <QTimer>

#include <chrono>

// Copies the write-ahead logs into their database files once the program has written nothing for
// a while. The log grows with every commit and is only copied back when it is long or when the
// program ends: without this, a file copied alone, or left by a program that did not get to its
// end, would lack the day's work. Each commit starts the wait again, so a run of writes is never
// interrupted by a copy. One at a time in the process.
class TIdleCheckpoint : public QObject
{
public:
    static constexpr std::chrono::milliseconds DefaultDelay{3000};

    explicit TIdleCheckpoint(std::chrono::milliseconds delay = DefaultDelay);
    ~TIdleCheckpoint() override;
    TIdleCheckpoint(const TIdleCheckpoint &) = delete;
    TIdleCheckpoint &operator=(const TIdleCheckpoint &) = delete;

    // Whether a commit waits for its copy into the file.
    bool Pending() const { return timer_.isActive(); }
    // The end of the wait: every log is copied into its file and emptied.
    void Checkpoint();

private:
    QTimer timer_;
};
