#pragma once

#include "ImageViewer.h"

// A member's profile picture, already at hand, in the picture window: zoom, fit, actual size and
// copy; the server buttons stay hidden.
class ProfileImageViewer : public ImageViewer
{
    Q_OBJECT
public:
    explicit ProfileImageViewer(QWidget* parent = nullptr);

    // info: type 2, owner 0 and the member's name as name.
    void SetPicture(const file_info& info, QPixmap picture);

protected:
    void ShowToolBox(bool show) override;
    void UpdateCaption() override;
};
