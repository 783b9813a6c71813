#pragma once

#include "api/ItemRecords.h"
#include "common/foundation/TagRange.h"

#include <QCache>
#include <QFont>
#include <QFontMetrics>
#include <QSharedPointer>
#include <QSize>
#include <QTextDocument>
#include <QVector>

#include <functional>

// How a message's text measures when laid out at a width (the measuring form, without links).
struct MsgTextMeasure
{
    int height = 0;
    QSize natural; // the widest line by the total height
    // The measure holds only at the width it was made at: a paragraph was broken into lines, or
    // ends in white space, which counts only where it fits. Otherwise it holds at every width the
    // text fits in.
    bool widthBound = false;
    int lines = 1; // the lines of every paragraph together
};

// A message's text laid out as it is painted, shared by the painter and the list's hit tests.
struct MsgTextLayout
{
    QTextDocument document;
    QVector<TagRange> tags;
    QSize natural; // the widest line by the total height, at the width it was built for
};

// The message list's text layouts, kept per (message, width) so that painting, hit tests and a
// re-layout after a resize do not lay every text out again. A text that needed no line break is
// measured once for every width it fits in. Entries are checked against the message's text,
// so a row that was replaced or edited is laid out afresh; the least recently used entries go
// beyond the limits. GUI thread only.
class MsgTextLayoutCache
{
public:
    static constexpr int MaxMeasures = 20000;
    static constexpr int MaxLayouts = 200;

    using MeasureBuilder = std::function<MsgTextMeasure()>;
    using LayoutBuilder = std::function<QSharedPointer<const MsgTextLayout>()>;

    // Off, every call builds afresh and nothing is kept.
    void SetEnabled(bool enabled);
    void Clear();
    // Layouts made with another font are dropped.
    void UseFont(const QFont& font);

    MsgTextMeasure Measure(const msg_info& message, int width, const MeasureBuilder& build);
    // Whether Measure at the width would answer from what is kept, without building.
    bool HoldsMeasure(const msg_info& message, int width) const;
    // A guess at the height Measure would give at the width, without laying anything out: the
    // kept measure's lines re-flowed to the width, or, for a text never measured, its length in
    // average characters of the font. Always at least one line.
    int EstimateHeight(const msg_info& message, int width) const;
    QSharedPointer<const MsgTextLayout> Layout(const msg_info& message, int width, const LayoutBuilder& build);

private:
    struct Text
    {
        QString content;
        bool shortened = false;
        bool Matches(const msg_info& m) const { return shortened == m.shortened && content == m.content; }
    };
    struct MeasureEntry
    {
        Text text;
        int width = 0;
        MsgTextMeasure measure;
    };
    struct LayoutEntry
    {
        Text text;
        int width = 0;
        QSharedPointer<const MsgTextLayout> layout;
    };

    const MeasureEntry* KeptMeasure(const msg_info& message) const;

    bool enabled_ = true;
    QFont font_;
    int lineSpacing_ = 0;
    int charWidth_ = 0;
    QCache<quint64, MeasureEntry> measures_{MaxMeasures};
    QCache<quint64, LayoutEntry> layouts_{MaxLayouts};
};
