/*
 * Answers requests for the clipboard's image from Qt's own clipboard.
 */
#include "ClipboardSource.h"

#include <QClipboard>
#include <QGuiApplication>

namespace {

class SystemClipboardSource final : public ClipboardSource
{
public:
    QImage Image() override
    {
        QClipboard* clipboard = QGuiApplication::clipboard();
        // A missing clipboard object gives the same null image as an empty clipboard.
        return clipboard ? clipboard->image() : QImage();
    }
};

} // namespace

ClipboardSource& ClipboardSource::Current()
{
    static SystemClipboardSource system;
    return Pick(system);
}
