/*
 * Tracks unsaved edits by number and runs a repeating timer whose timeout is forwarded as the save
 * signal.
 */
#include "FavoritesSaveSchedule.h"

int FavoritesSaveSchedule::saveDelayMs = FavoritesSaveSchedule::DefaultSaveDelayMs;

FavoritesSaveSchedule::FavoritesSaveSchedule(QObject* parent)
    : QObject(parent)
{
    timer_.setTimerType(Qt::CoarseTimer);
    connect(&timer_, &QTimer::timeout, this, &FavoritesSaveSchedule::sig_SaveDue);
}

void FavoritesSaveSchedule::MarkEdited()
{
    ++edit_;
    dirty_ = true;
    RestartDelay();
}

void FavoritesSaveSchedule::RestartDelay()
{
    timer_.start(saveDelayMs);
}

quint64 FavoritesSaveSchedule::BeginSave()
{
    saving_ = true;
    timer_.stop();
    return edit_;
}

void FavoritesSaveSchedule::EndSave(quint64 edit, bool success)
{
    saving_ = false;
    // If edit 5 was sent and edit 6 came meanwhile, the answer for 5 leaves the branch dirty.
    if (success && edit == edit_)
        dirty_ = false;
    if (dirty_)
        RestartDelay();
    else
        timer_.stop();
}

void FavoritesSaveSchedule::Reset()
{
    // edit_ keeps counting, so a number handed out earlier can't match a later edit.
    timer_.stop();
    dirty_ = false;
    saving_ = false;
}
