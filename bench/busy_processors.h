#pragma once

#include <sched.h>

#include <atomic>
#include <thread>
#include <vector>

// Keeps some processors busy while it lives, one spinning thread on each of the last `count` that
// this process may use, and keeps the calling thread (and what it starts) off them.
class TBusyProcessors
{
public:
    explicit TBusyProcessors(int count);
    ~TBusyProcessors();
    TBusyProcessors(const TBusyProcessors &) = delete;
    TBusyProcessors &operator=(const TBusyProcessors &) = delete;

private:
    cpu_set_t before_;
    bool pinned_ = false;
    std::atomic<bool> stop_ = false;
    std::vector<std::thread> spinners_;
};
