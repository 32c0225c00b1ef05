/*
 * Restarts a single-shot timer on each commit that DbConnection reports, and checkpoints all
 * connections when it runs out or when Checkpoint is called.
 */
#include "platform/db/idle_checkpoint.h"

#include "platform/db/database.h"

TIdleCheckpoint::TIdleCheckpoint(std::chrono::milliseconds delay)
{
    timer_.setSingleShot(true);
    timer_.setInterval(delay);
    connect(&timer_, &QTimer::timeout, this, &TIdleCheckpoint::Checkpoint);
    DbConnection::ObserveCommits([this] { timer_.start(); });
}

TIdleCheckpoint::~TIdleCheckpoint()
{
    DbConnection::ObserveCommits({});
}

void TIdleCheckpoint::Checkpoint()
{
    timer_.stop();
    DbConnection::CheckpointAll();
}
