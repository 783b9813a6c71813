#pragma once

#include <QColor>
#include <QPixmap>
#include <QPushButton>

// The paging row of the message read view: an icon and a text centred together, on a plain
// background with a line along the bottom (and the top unless bottomLineOnly).
class MsgButton : public QPushButton
{
    Q_OBJECT
public:
    explicit MsgButton(QWidget* parent = nullptr);

    void SetIcon(const QString& path);
    void SetBackgroundColor(const QColor& colour) { backgroundColor = colour; }
    void SetTextColor(const QColor& colour) { textColor = colour; }
    void SetBottomLineOnly(bool on) { bottomLineOnly = on; }

    QPixmap icon;
    QColor backgroundColor;
    QColor textColor;
    bool bottomLineOnly = false;

protected:
    void enterEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};
