#pragma once

#include <QMetaType>
#include <QRect>
#include <QString>
#include <QVector>

// One mention or post-tag run inside a shown text.
struct TagRange
{
    enum Kind
    {
        None = 0,
        KnownMention = 1,
        OtherMention = 2,
        PostTag = 3
    };

    int kind = None;
    int start = -1;       // first character of the shown text
    int end = -1;         // documents: just behind the run; plain strings: its last character
    QString text;         // the member's name, or "#" and the post number
    quint64 target = 0;   // the member's identifier or the post number
    QVector<QRect> rects; // hit rectangles, filled by the views that paint the run
};

Q_DECLARE_METATYPE(TagRange)

// The targets of the runs in run order: mentions (known or not) into users, post tags into posts;
// other kinds are skipped, a target named twice is kept twice.
inline void CollectTagTargets(const QVector<TagRange>& tags, QVector<quint64>& users, QVector<quint64>& posts)
{
    for (const TagRange& tag : tags) {
        if (tag.kind == TagRange::KnownMention || tag.kind == TagRange::OtherMention)
            users.append(tag.target);
        else if (tag.kind == TagRange::PostTag)
            posts.append(tag.target);
    }
}
