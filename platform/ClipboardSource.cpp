#include "ClipboardSource.h"

#include "SourceSlot.h"

#include <QClipboard>
#include <QGuiApplication>

namespace {

class SystemClipboardSource final : public ClipboardSource
{
public:
    QImage Image() override
    {
        QClipboard* clipboard = QGuiApplication::clipboard();
        return clipboard ? clipboard->image() : QImage();
    }
};

} // namespace

ClipboardSource& ClipboardSource::Current()
{
    static SystemClipboardSource system;
    return SourceSlot<ClipboardSource>::Get(system);
}

void ClipboardSource::Replace(ClipboardSource* fake)
{
    SourceSlot<ClipboardSource>::Replace(fake);
}
