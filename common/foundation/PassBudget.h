#pragma once

#include <QElapsedTimer>
#include <QObject>

// GUI-thread work done in slices from zero-time timers. Every such timer that is due runs in the
// same pass of the event loop, so the slices of separate jobs add up to one long pass. Jobs that
// share a budget ask it how long their slice may be: what is left of the pass's time, counted
// from the moment the event loop woke up for it, whatever ran before them.
class PassBudget : public QObject
{
public:
    static constexpr int DefaultMs = 8;

    explicit PassBudget(int budgetMs = DefaultMs, QObject* parent = nullptr);

    void SetBudget(int ms) { budgetMs_ = ms; }
    // Milliseconds the current pass may still spend on slices; 0 or less once it is spent. The
    // whole budget before the event loop first woke up.
    qint64 LeftMs() const;
    // A slice of `wantMs` at most, within what is left.
    qint64 SliceMs(int wantMs) const { return qMin<qint64>(wantMs, LeftMs()); }

private:
    QElapsedTimer pass_; // since the event loop woke up for the current pass
    int budgetMs_;
};
