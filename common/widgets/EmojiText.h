#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QSize>
#include <QString>

#include <memory>

class QPainter;
class QTextDocument;

// Text with emoji shown as the pictures of the program's emoji set.

// Replaces every character of the document that the set has a picture for by that picture at
// width x height (named with the character's own text), in one undo step; true when any was placed.
bool ReplaceEmojiWithImages(QTextDocument* document, int width, int height);

// True when the text holds a character outside the Basic Multilingual Plane or one the set has at 18 x 18.
bool ScanTextForEmoji(const QString& text);

// The unwrapped size of the text with emoji as width x height pictures; returns what the replacement returned.
bool EmojiTextSize(const QFont& font, const QString& text, int width, int height, QSize* size);

// Paints the text with emoji pictures at rect's top-left: wrapped at rect's width and clipped to it,
// or on one unclipped line when singleLine. Writes the laid-out size; true when any picture was placed.
bool DrawEmojiText(QPainter* painter, const QRect& rect, const QFont& font, const QColor& colour, const QString& text,
                   int width, int height, QSize* size = nullptr, bool singleLine = false);

// As DrawEmojiText, wrapped, with every line as tall as rect: only the first line shows inside the clip.
void DrawEmojiTextWrapped(QPainter* painter, const QRect& rect, const QFont& font, const QColor& colour,
                          const QString& text, int width, int height);

// The text laid out as DrawEmojiTextWrapped shows it in a rectangle of box's size, to be kept and
// painted again with DrawLaidOutEmojiText (clipped to that rectangle) without laying it out anew.
std::unique_ptr<QTextDocument> LayOutEmojiTextWrapped(const QSize& box, const QFont& font, const QColor& colour,
                                                      const QString& text, int width, int height);
void DrawLaidOutEmojiText(QPainter* painter, const QRect& rect, QTextDocument* document);
