#pragma once

#include <QObject>

#include <memory>

class QSocketNotifier;

// The signals by which the system asks a program to end: SIGTERM (a logout, a shutdown, a kill
// without -9), SIGINT (Ctrl+C in the terminal it was started from) and SIGHUP (its terminal or
// session went away). Without a handler each of them ends the process on the spot, in the middle
// of whatever it was doing. While an object of this class lives, they are caught instead, noted at
// once (EndRequested in end_request.h, for work that lets no events run) and reported as
// EndRequested, delivered by the event loop of the thread that made it, where the program can end
// as it ends by itself. A second such signal ends the process as before: whoever sends it again
// does not want to wait. A signal the process was started to ignore (under nohup) stays ignored.
// The request noted is forgotten with the object. One object at a time in the process.
class TEndSignals : public QObject
{
    Q_OBJECT
public:
    TEndSignals();
    ~TEndSignals() override;
    TEndSignals(const TEndSignals &) = delete;
    TEndSignals &operator=(const TEndSignals &) = delete;

signals:
    // The number of the signal received.
    void EndRequested(int signalNumber);

private:
    void Receive();

    // The two ends of the pipe the handler writes the signal's number into.
    int pipe_[2] = {-1, -1};
    std::unique_ptr<QSocketNotifier> notifier_;
};
