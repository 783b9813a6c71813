/*
 * Keeps text measures and painted layouts in two QCache maps keyed by message.msg. A lookup counts
 * only while the stored content and shortened flag match the message, so an edited message misses
 * and its new entry replaces the old one under the same key. UseFont has to run before
 * EstimateHeight can guess at unmeasured text, since it sets the character width and line spacing.
 */
#include "MsgTextLayoutCache.h"

#include <algorithm>

namespace {

// A text laid out without a break stays unbroken at any width this much wider than its widest
// line (the natural width is rounded).
constexpr int kFitSlack = 2;

} // namespace

void MsgTextLayoutCache::SetEnabled(bool enabled)
{
    enabled_ = enabled;
    Clear();
}

void MsgTextLayoutCache::Clear()
{
    measures_.clear();
    layouts_.clear();
}

void MsgTextLayoutCache::UseFont(const QFont& font)
{
    // lineSpacing_ is 0 until the first call, so that call goes through even when the font equals
    // the default font_.
    if (lineSpacing_ > 0 && font == font_)
        return;
    font_ = font;
    const QFontMetrics metrics(font);
    lineSpacing_ = std::max(1, metrics.lineSpacing());
    charWidth_ = std::max(1, metrics.averageCharWidth());
    Clear();
}

const MsgTextLayoutCache::MeasureEntry* MsgTextLayoutCache::KeptMeasure(const msg_info& message) const
{
    if (!enabled_)
        return nullptr;
    const MeasureEntry* kept = measures_.object(message.msg);
    return kept && kept->text.Matches(message) ? kept : nullptr;
}

bool MsgTextLayoutCache::HoldsMeasure(const msg_info& message, int width) const
{
    const MeasureEntry* kept = KeptMeasure(message);
    if (!kept)
        return false;
    const MsgTextMeasure& m = kept->measure;
    // An unbroken text 118 wide holds from width 120 up, but not at 119.
    return kept->width == width || (!m.widthBound && width >= m.natural.width() + kFitSlack);
}

int MsgTextLayoutCache::EstimateHeight(const msg_info& message, int width) const
{
    width = std::max(1, width);
    if (const MeasureEntry* kept = KeptMeasure(message)) {
        const MsgTextMeasure& m = kept->measure;
        if (HoldsMeasure(message, width))
            return m.height;
        // Every line taken as full as the widest: a wrapped text fills its lines nearly so.
        const int lines = std::max(1, m.lines);
        const int perLine = std::max(1, m.height / lines);
        const qint64 ink = qint64(lines) * m.natural.width();
        // Rounds up: 3 lines of 200 make 600 of ink, which is 3 lines at width 250 and 2 at width
        // 400.
        const int flowed = std::max(1, int((ink + width - 1) / width));
        return flowed * perLine;
    }
    const int paragraphs = 1 + int(message.content.count(QLatin1Char('\n')));
    const qint64 ink = qint64(message.content.size()) * charWidth_;
    // Text with two line breaks takes at least 3 lines, however short it is.
    const int flowed = std::max(paragraphs, int((ink + width - 1) / width));
    return flowed * lineSpacing_;
}

MsgTextMeasure MsgTextLayoutCache::Measure(const msg_info& message, int width, const MeasureBuilder& build)
{
    if (!enabled_)
        return build();
    if (HoldsMeasure(message, width))
        return KeptMeasure(message)->measure;
    auto* entry = new MeasureEntry{{message.content, message.shortened}, width, build()};
    // Copied out first, because the cache owns the entry after insert and may delete it.
    const MsgTextMeasure measure = entry->measure;
    measures_.insert(message.msg, entry);
    return measure;
}

QSharedPointer<const MsgTextLayout> MsgTextLayoutCache::Layout(const msg_info& message, int width,
                                                               const LayoutBuilder& build)
{
    if (!enabled_)
        return build();
    if (const LayoutEntry* kept = layouts_.object(message.msg);
        kept && kept->width == width && kept->text.Matches(message))
        return kept->layout;
    auto* entry = new LayoutEntry{{message.content, message.shortened}, width, build()};
    QSharedPointer<const MsgTextLayout> layout = entry->layout;
    layouts_.insert(message.msg, entry);
    return layout;
}
