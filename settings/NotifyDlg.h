#pragma once

#include "api/Norvaneapi.h"

#include <QDialog>
#include <QPixmap>
#include <QVector>

class QMouseEvent;
class QPainter;
class QSkinButton;
class Raising;

// The base of the desktop popups of new messages and posts: a frameless tool window above the others
// that takes no focus, slides into the bottom-right corner of the screen on its first show, stays
// for the hold time, slides out and closes. It draws what both popups share: the framed background,
// the round photo of the member it tells of and the team chip.
class NotifyDlg : public QDialog
{
    Q_OBJECT
public:
    // How long a popup stays once it has slid in; tests shorten it.
    static constexpr int DefaultHoldMs = 7000;
    static void SetHoldTime(int ms);
    // The gap between a popup and the corner of the screen's available area.
    static constexpr int CornerGap = 5;
    // The popup's frame rectangle moved into the bottom-right corner of the available area.
    static QRect CornerRect(const QRect& available, const QRect& frame);
    // Where a popup goes when the popups in taken are up: the corner rectangle, moved above each
    // one it would cover, so that none hides another; back at the corner once the column is full.
    static QRect StackedRect(const QRect& corner, const QVector<QRect>& taken, const QRect& available);

    explicit NotifyDlg(QWidget* parent = nullptr);

    Raising* GetRaising() const { return raising_; }

public slots:
    // Closes the popup; connected to the close button's click.
    void OnXButtonClicked();

protected:
    void showEvent(QShowEvent* event) override;

    // Set by a subclass in its constructor, before the first show: jump to a random place after the
    // hold time instead of sliding out.
    void SetWander(bool wander) { wander_ = wander; }
    // The popup's form (fixed 380 x 90, the close button in the top-right corner), sized to the
    // background picture at backgroundPath and scaled, and the member whose photo it shows (asked
    // for on the first show).
    void SetUpForm(const QString& objectName, const QString& backgroundPath, quint64 photoTeam, quint64 photoUser);
    // True once for a press of exactly the left button; the popup then hides at once.
    bool TakeClick(QMouseEvent* event);

    static bool IsSignedIn();
    static bool IsLocked();

    // The background stretched over the popup with its outline.
    void PaintFrame(QPainter& painter) const;
    // The owner's photo (the locked photo while the app lock is on), cut round; returns its rectangle.
    QRect PaintPhoto(QPainter& painter) const;
    // The team's name in a grey chip inside row; returns the name's rectangle.
    QRect PaintTeamChip(QPainter& painter, const QRect& row, quint64 team) const;

private:
    void PlaceAndRaise();

    bool firstShow_ = true;
    bool wander_ = false;
    bool photoPending_ = true;
    bool clicked_ = false;
    quint64 photoTeam_ = 0;
    quint64 photoUser_ = 0;
    Raising* raising_;
    Norvaneapi api_;
    QPixmap background_;
    QPixmap defaultPhoto_;
    QPixmap lockedPhoto_;
    QPixmap teamFrame_;
};
