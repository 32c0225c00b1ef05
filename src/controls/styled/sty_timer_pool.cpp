/*
 * Runs many timers off one shared QTimer that fires every MinInterval milliseconds. Each item
 * fires on the ticks that are a multiple of its own tick count, so every interval must be a whole
 * multiple of MinInterval. Items join the pool's list when constructed and leave it when
 * destroyed, so deleting an item is how it leaves the pool. AddTimer and RemoveTimer restart or
 * stop the shared timer. TimerTick walks the items, counts their firings and calls either the
 * item's handler or the pool's OnTimer.
 */
#include "controls/styled/sty_timer_pool.h"

#include "controls/styled/sty_errors.h"

#include <QTimer>

#include <algorithm>
#include <limits>

TStyTimerItem::TStyTimerItem(TStyTimerPool &pool, std::uint16_t ident)
    : pool_(pool), ident_(ident), ticks_(interval_ / pool.MinInterval())
{
    // The item joins the pool's list here and its destructor takes it out through Forget. This is
    // what lets Clear keep deleting from the back until the list is empty.
    pool_.items_.push_back(this);
}

TStyTimerItem::~TStyTimerItem()
{
    enabled_ = false;
    OnTimer = nullptr;
    pool_.Forget(this);
}

void TStyTimerItem::SetInterval(int value)
{
    const int tick = pool_.MinInterval();
    // A value that is not a multiple of MinInterval is ignored silently: with a MinInterval of 10,
    // 50 gives 5 ticks, while 25 leaves the interval as it was. Zero passes this test and becomes
    // one tick.
    if (value == interval_ || value % tick != 0)
        return;
    if (value == 0)
        value = tick;
    ticks_ = value / tick;
    interval_ = value;
    Counter = 0;
}

void TStyTimerItem::SetEnabled(bool value)
{
    // An item whose MaxCount is 0 can never be enabled.
    if (value == enabled_ || (value && MaxCount == 0))
        return;
    enabled_ = value;
    Counter = 0;
}

TStyTimerPool::TStyTimerPool(QObject *owner, int minInterval)
    : TStyCustomComponent(owner), minInterval_(minInterval)
{
}

TStyTimerPool::~TStyTimerPool()
{
    Clear();
}

void TStyTimerPool::SetMinInterval(int value)
{
    // The value is taken only while loading and only within 1..65535; any other call is ignored.
    if (Loading() && value >= 1 && value <= 0xFFFF)
        minInterval_ = value;
}

int TStyTimerPool::AddTimer(std::uint16_t ident, int interval, TStyNotifyEvent event)
{
    if (IndexOfIdent(ident) >= 0)
        throw EStyError(QStringLiteral("Δείκτης λίστας εκτός ορίων (%1)").arg(ident));
    if (interval < minInterval_ || interval % minInterval_ != 0)
        throw EStyError(QStringLiteral("Interval not compatible with MinInterval property!"));
    auto *item = new TStyTimerItem(*this, ident);
    item->SetInterval(interval);
    item->OnTimer = std::move(event);
    // Restarting resets the shared tick count to 1, so every timer's phase starts again from this
    // moment. The timer runs only when at least one item is enabled.
    Restart(true);
    // The new item was appended last, so its index is the last one in the list.
    return int(items_.size()) - 1;
}

void TStyTimerPool::RemoveTimer(std::uint16_t ident)
{
    TStyTimerItem *item = TimerByIdent(ident);
    if (!item)
        return;
    // While removing_ is set, a tick that arrives skips all handlers.
    removing_ = true;
    item->SetEnabled(false);
    item->OnTimer = nullptr;
    delete item;
    // The shared timer stops when the last item goes.
    if (items_.empty())
        Restart(false);
    removing_ = false;
}

TStyTimerItem *TStyTimerPool::TimerByIdent(std::uint16_t ident) const
{
    const int index = IndexOfIdent(ident);
    return index < 0 ? nullptr : items_[std::size_t(index)];
}

int TStyTimerPool::IndexOfIdent(std::uint16_t ident) const
{
    for (std::size_t index = 0; index < items_.size(); ++index)
        if (items_[index]->Ident() == ident)
            return int(index);
    return -1;
}

int TStyTimerPool::EnabledCount() const
{
    return int(std::count_if(items_.begin(), items_.end(),
                             [](const TStyTimerItem *item) { return item->Enabled(); }));
}

void TStyTimerPool::Restart(bool run)
{
    if (!timer_) {
        timer_ = std::make_unique<QTimer>();
        // The QTimer is created on first use, so a pool that never adds a timer owns no QTimer.
        QObject::connect(timer_.get(), &QTimer::timeout, this, &TStyTimerPool::TimerTick);
    }
    active_ = false;
    timer_->stop();
    if (!run || EnabledCount() == 0)
        return;
    timer_->start(minInterval_);
    if (!timer_->isActive())
        throw EOutOfResources(QStringLiteral("Δεν υπάρχουν άλλοι διαθέσιμοι χρονομετρητές"));
    // The count starts at 1, so an item of 3 ticks waits for the third timeout: with a MinInterval
    // of 10 it fires at 30, 60 and 90 ms.
    tickCount_ = 1;
    active_ = true;
}

void TStyTimerPool::Clear()
{
    // Stopping first keeps a tick from reaching items that are being deleted.
    Restart(false);
    while (!items_.empty())
        delete items_.back();
}

bool TStyTimerPool::TimerRunning() const
{
    return timer_ && timer_->isActive();
}

void TStyTimerPool::TimerTick()
{
    // A tick that arrives while handlers are still running is dropped rather than nested.
    if (inTimer_)
        return;
    // Cleared however the handlers end, so that an exception does not stop the pool for good.
    struct Guard
    {
        bool &flag;
        ~Guard() { flag = false; }
    } guard{inTimer_ = true};
    if (!removing_) {
        // A handler may remove timers, its own among them: each is looked up again before it runs.
        std::vector<std::uint16_t> idents;
        for (const TStyTimerItem *item : items_)
            idents.push_back(item->Ident());
        for (std::uint16_t ident : idents) {
            TStyTimerItem *item = TimerByIdent(ident);
            if (!item || !item->Enabled() || tickCount_ % item->Ticks() != 0)
                continue;
            // Counter wraps to 0 instead of overflowing.
            item->Counter = item->Counter == std::numeric_limits<int>::max() ? 0 : item->Counter + 1;
            // Reaching MaxCount disables the item before its handler runs, so the handler sees it
            // disabled. With a MaxCount of 3, the third firing is the last.
            if (item->Counter == item->MaxCount)
                item->SetEnabled(false);
            if (item->OnTimer) {
                // A copy: the handler may remove its own timer, and with it the handler, while it runs.
                const auto handler = item->OnTimer;
                handler(this);
            } else if (OnTimer)
                OnTimer(this, item->Ident(), item->Counter);
        }
    }
    // After the wrap to 0, 0 % Ticks() is zero, so every enabled item fires on the tick after the
    // wrap.
    tickCount_ = tickCount_ == std::numeric_limits<int>::max() ? 0 : tickCount_ + 1;
}

void TStyTimerPool::Forget(TStyTimerItem *item)
{
    items_.erase(std::remove(items_.begin(), items_.end(), item), items_.end());
}
