#pragma once

#include <QObject>
#include <QTimer>

// When the favourites branch must go to the server. An edit marks the branch dirty and (re)starts
// the save delay; the delay repeats until a save is on its way. Only a successful save of the very
// edit it carried clears the mark: a failed save, or an edit made while a save was on its way, starts
// the delay again, so no edit is ever dropped.
class FavoritesSaveSchedule : public QObject
{
    Q_OBJECT

public:
    static constexpr int DefaultSaveDelayMs = 10000;
    static int saveDelayMs; // tests shorten it

    explicit FavoritesSaveSchedule(QObject* parent = nullptr);

    // The branch changed: a new edit to save, after the delay from now.
    void MarkEdited();
    // An edit ended without a change while a save is due: the delay starts again from now.
    void RestartDelay();
    bool IsDelayRunning() const { return timer_.isActive(); }
    bool IsDirty() const { return dirty_; }
    bool IsSaving() const { return saving_; }

    // A save request was sent; returns the edit it carries.
    quint64 BeginSave();
    // The answer to the save that carried edit.
    void EndSave(quint64 edit, bool success);
    // Forgets everything: a new session starts clean.
    void Reset();

signals:
    // The delay ran out; repeats every delay until a save begins.
    void sig_SaveDue();

private:
    QTimer timer_;
    quint64 edit_ = 0;
    bool dirty_ = false;
    bool saving_ = false;
};
