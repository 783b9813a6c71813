#pragma once

#include "ReplaceableSource.h"

#include <QImage>

// The image on the system clipboard (GUI thread only).
class ClipboardSource : public ReplaceableSource<ClipboardSource>
{
public:
    virtual ~ClipboardSource() = default;
    // A null image when the clipboard holds none.
    virtual QImage Image() = 0;

    static ClipboardSource& Current();
};
