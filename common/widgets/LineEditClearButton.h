#pragma once

#include <QObject>
#include <QPixmap>
#include <QRect>

class QLineEdit;

// The round clear mark inside the right end of a line edit, shown while the edit holds more than
// blanks: the edit paints itself, then the mark 10 pixels from its right edge; a press and release
// on the mark clears the edit, and the cursor turns to a pointing hand over it.
class LineEditClearButton : public QObject
{
    Q_OBJECT
public:
    explicit LineEditClearButton(QLineEdit* edit);

    QRect GetRect() const { return rect_; }
    // Whether the mark shows now.
    bool IsShown() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Paint();

    QLineEdit* edit_;
    QPixmap picture_;
    QRect rect_;
    bool pressed_ = false;
};
