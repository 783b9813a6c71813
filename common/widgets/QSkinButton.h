#pragma once

#include <QColor>
#include <QCursor>
#include <QPixmap>
#include <QPushButton>
#include <QRect>
#include <QVector>

// The general push button drawn from a skin: a strip of four state pictures (normal, hover, pressed,
// disabled), optionally three-sliced to any width, with its text, an optional highlighted word and
// count badges over it. Owners set the look through the public fields right after construction (and
// call update() when they change them later). Without exactly four state rectangles it paints like a
// standard push button.
class QSkinButton : public QPushButton
{
    Q_OBJECT
public:
    explicit QSkinButton(QWidget* parent = nullptr);

    // Cuts the skin into four frames of (W - 3) / 4 with one-pixel gaps, or uses it whole four times.
    bool SetImage(const QPixmap& skin, bool single);
    // The whole picture at path as the four-frame skin, three-sliced with caps of capWidth, so that
    // the button takes any width (the round buttons of dialogs).
    bool SetSlicedImage(const QString& path, int capWidth);
    // Composes four pictures side by side into a new skin.
    bool SetImages(const QPixmap& normal, const QPixmap& hover, const QPixmap& pressed, const QPixmap& disabled);
    // The same from files; an empty disabled path means the normal file. False when one does not load.
    bool SetImageFiles(const QString& normal, const QString& hover, const QString& pressed, const QString& disabled);

    QVector<QRect> stateRects;
    QPixmap skin;
    bool showText = true;
    int imageWidth = -1; // with imageHeight >= 0: the picture's size, centred; else it fills the button
    int imageHeight = -1;
    int imageX = 0; // when either is non-zero: the picture's top-left corner
    int imageY = 0;
    int textX = 0; // when either is non-zero: the text rectangle's top-left corner
    int textY = 0;
    QColor textColor;
    QColor activeTextColor; // hover and pressed; invalid: the text colour
    QColor disabledTextColor;
    QColor normalBackground;
    QColor hoverBackground;
    QString toolTipText;
    int pointSize = 0; // 0 keeps the font's size
    bool bold = false;
    int alignment = 0;     // 0: centred both ways
    QString highlightText; // every occurrence drawn bold in highlightColor
    QColor highlightColor;
    QCursor hoverCursor{Qt::PointingHandCursor};
    int leftWidth = 0; // slice widths; all three non-zero: the frame is three-sliced
    int middleWidth = 0;
    int rightWidth = 0;
    int badgeCount = 0;
    QString badgeText;

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    QRect PictureRect(int frame) const;
    void PaintText(QPainter* painter, int frame);
    void PaintHighlightedText(QPainter* painter, const QRect& rect, int flags, const QString& text, const QFont& font);
    void PaintBadges(QPainter* painter);
};
