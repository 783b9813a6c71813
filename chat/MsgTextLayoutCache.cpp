#include "MsgTextLayoutCache.h"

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
    if (font == font_)
        return;
    font_ = font;
    Clear();
}

MsgTextMeasure MsgTextLayoutCache::Measure(const msg_info& message, int width, const MeasureBuilder& build)
{
    if (!enabled_)
        return build();
    if (const MeasureEntry* kept = measures_.object(message.msg); kept && kept->text.Matches(message)) {
        const MsgTextMeasure& m = kept->measure;
        if (kept->width == width || (!m.widthBound && width >= m.natural.width() + kFitSlack))
            return m;
    }
    auto* entry = new MeasureEntry{{message.content, message.shortened}, width, build()};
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
