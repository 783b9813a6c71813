/*
 * Shows a picture the caller already holds in the inherited viewer, overriding only the choice of
 * tools and the caption.
 */
#include "ProfileImageViewer.h"

#include "QSkinButton.h"
#include "QSkinCheckButton.h"

ProfileImageViewer::ProfileImageViewer(QWidget* parent)
    : ImageViewer(parent)
{}

void ProfileImageViewer::SetPicture(const file_info& info, QPixmap picture)
{
    ShowImage(info, picture);
}

void ProfileImageViewer::ShowToolBox(bool show)
{
    // Hidden whatever show says, so that a call with true does not bring them back.
    for (QWidget* w :
         std::initializer_list<QWidget*>{prevButton_, nextButton_, downButton_, cloudButton_, fileViewButton_})
        w->hide();
    for (QWidget* w : std::initializer_list<QWidget*>{showCheckBox_, originalButton_, fitButton_})
        w->setVisible(show);
}

void ProfileImageViewer::UpdateCaption()
{
    SetScaledCaption(tr("ImageViewerCaption"), tr("Profile"), tr("FitScaled"), tr("OriginalScaled"));
}
