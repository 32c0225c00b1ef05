/*
 * Keeps `count` processors busy for the lifetime of a TBusyProcessors object. The constructor
 * saves the calling thread's affinity, starts one spinner per count, each pinned to one of the
 * last allowed processors, and limits the calling thread to the rest. The destructor stops and
 * joins the spinners, then restores the saved affinity. Without a processor to spare, the spinners
 * run unpinned and the caller is left as it was.
 */
#include "busy_processors.h"

#include <pthread.h>

TBusyProcessors::TBusyProcessors(int count)
{
    CPU_ZERO(&before_);
    pthread_getaffinity_np(pthread_self(), sizeof before_, &before_);
    std::vector<int> allowed;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
        if (CPU_ISSET(cpu, &before_))
            allowed.push_back(cpu);
    // A processor must remain for the caller: with 8 allowed and count 2, spinners take allowed[7]
    // and allowed[6], and the caller keeps allowed[0] to allowed[5].
    const bool room = int(allowed.size()) > count;
    for (int i = 0; i < count; ++i) {
        const int cpu = room ? allowed[allowed.size() - 1 - i] : -1;
        spinners_.emplace_back([this, cpu] {
            if (cpu >= 0) {
                cpu_set_t one;
                CPU_ZERO(&one);
                CPU_SET(cpu, &one);
                pthread_setaffinity_np(pthread_self(), sizeof one, &one);
            }
            // The volatile counter stops the compiler from removing the empty loop.
            volatile unsigned long long spins = 0;
            while (!stop_.load(std::memory_order_relaxed))
                spins = spins + 1;
        });
    }
    if (room) {
        cpu_set_t rest;
        CPU_ZERO(&rest);
        for (size_t i = 0; i + count < allowed.size(); ++i)
            CPU_SET(allowed[i], &rest);
        pinned_ = pthread_setaffinity_np(pthread_self(), sizeof rest, &rest) == 0;
    }
}

TBusyProcessors::~TBusyProcessors()
{
    // Set before joining; otherwise no spinner leaves its loop and join never returns.
    stop_ = true;
    for (std::thread &spinner : spinners_)
        spinner.join();
    if (pinned_)
        pthread_setaffinity_np(pthread_self(), sizeof before_, &before_);
}
