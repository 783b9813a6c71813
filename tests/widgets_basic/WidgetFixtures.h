#pragma once

#include "drawing/DrawingFixtures.h"

#include <QColor>
#include <QCursor>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QPoint>
#include <QVector>
#include <QWidget>
#include <QWindow>
#include <QtTest>

// Colours of the test skins' frames, one per state, and of the gaps between them.
inline const QVector<QColor> FrameColours{QColor(255, 0, 0), QColor(0, 255, 0), QColor(0, 0, 255), QColor(255, 255, 0)};
inline const QColor GapColour(0, 0, 0);

// A strip of frames of the given width in the colours, gap columns between them.
inline QPixmap ColourCodedStrip(const QVector<QColor>& colours, int frameWidth, int height, int gap)
{
    QPixmap strip(colours.size() * frameWidth + (colours.size() - 1) * gap, height);
    strip.fill(GapColour);
    QPainter painter(&strip);
    for (int i = 0; i < colours.size(); ++i)
        painter.fillRect(i * (frameWidth + gap), 0, frameWidth, height, colours[i]);
    return strip;
}

// The colour at a point of what the widget paints now.
inline QColor GrabbedColour(QWidget* widget, const QPoint& point)
{
    return widget->grab().toImage().pixelColor(point);
}

// Index of colour in FrameColours; -1 for another colour.
inline int FrameOfColour(const QColor& colour)
{
    return FrameColours.indexOf(colour);
}

// Moves the pointer over a point of the widget, or far from every window.
inline void PointAt(QWidget* widget, const QPoint& point)
{
    QCursor::setPos(widget->mapToGlobal(point));
}
inline void PointAway()
{
    QCursor::setPos(-1000, -1000);
}

// Presses or releases the left button through the window system, so the application's button state
// follows, as it does for a real mouse.
inline void PressLeft(QWidget* widget, const QPoint& point)
{
    QTest::mousePress(widget->window()->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      widget->mapTo(widget->window(), point));
}
inline void ReleaseLeft(QWidget* widget, const QPoint& point)
{
    QTest::mouseRelease(widget->window()->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                        widget->mapTo(widget->window(), point));
}

// Shows a top-level widget and waits until it is exposed.
inline bool ShowAndWait(QWidget* widget)
{
    widget->show();
    return QTest::qWaitForWindowExposed(widget);
}

// Set in the child process that renders the gallery at a second resolution: the other tests skip.
inline bool IsGalleryChild()
{
    return qEnvironmentVariableIsSet("NORVANE_GALLERY_CHILD");
}
