#pragma once

#include "feed/Feed.h"

#include "common/foundation/TagRange.h"

#include <QVector>

class QTextDocument;

// Lays a row's post text out for painting: emoji as pictures, mentions and post tags as their
// shown runs (tags receives them, in document positions), web addresses as links, and "..." behind
// a shortened text. False, and the document untouched, for a blank text.
bool BuildFeedRowDocument(QTextDocument* document, const Feed& feed, QVector<TagRange>& tags);

// The excerpt of a post text that a list row shows: the plain text of a rich-text body (type 2),
// at most 100 UTF-16 units (99 when the 100th opens a surrogate pair) and five lines. True when the
// excerpt is shorter than the text.
bool MakeFeedExcerpt(const QString& text, int type, QString& excerpt);
