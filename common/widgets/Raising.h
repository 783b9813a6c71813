#pragma once

#include <QObject>
#include <QRect>

class QPropertyAnimation;
class QWidget;

// Slides its parent pop-up into view from one edge, keeps it shown for the display time, then
// collapses it back to that edge and closes it. The entrance follows the member's pop-up
// animation setting. With the wandering flag the pop-up instead jumps to a random place on the
// desktop before it closes (a debugging aid).
class Raising : public QObject
{
    Q_OBJECT
public:
    static constexpr int BouncingEntranceMs = 900;
    static constexpr int PlainEntranceMs = 500;
    static constexpr int ClosingMs = 500;
    static constexpr int WanderingMs = 1000;

    // The durations of the four moves; tests shorten them.
    struct Durations
    {
        int bouncingEntranceMs = BouncingEntranceMs;
        int plainEntranceMs = PlainEntranceMs;
        int closingMs = ClosingMs;
        int wanderingMs = WanderingMs;
    };
    static void SetDurations(const Durations& durations);

    explicit Raising(QObject* popup);

    // Reads the animation setting, keeps the display time (ms) and the wandering flag, and for a
    // pop-up parent stores the target geometry and its collapsed start on the entrance edge.
    void SetTarget(const QRect& target, int displayTime, int wandering);
    void Start();

    // 0 left, 1 top, 2 right, 3 bottom: the edge the pop-up grows from.
    int Mode() const { return mode_; }
    bool Bouncing() const { return bouncing_ != 0; }
    QRect StartRect() const { return start_; }
    QRect TargetRect() const { return target_; }

public slots:
    void OnStartClosing();
    void OnStartDebug();
    void OnRaisingFinished();
    void OnClosingFinished();
    void OnDebugFinished();
    void OnDebugParentClose();

private:
    QWidget* Popup() const;
    // A self-deleting animation of the pop-up's geometry, owned by this object while it runs.
    QPropertyAnimation* Animate(const QByteArray& property, const QVariant& from, const QVariant& to, int durationMs,
                                bool overshoot);

    int displayTime_ = 5000;
    int mode_ = 0;
    int bouncing_ = 0;
    QRect start_;
    QRect target_;
    int wandering_ = 0;
};
