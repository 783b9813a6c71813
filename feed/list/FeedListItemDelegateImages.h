/*
 * Holds the fixed pictures shared by the painting and the geometry code. Many of their sizes enter
 * the layout, so replacing a picture by one of another size also moves the elements placed beside
 * it.
 */
#pragma once

#include "FeedListItemDelegate.h"

#include <QPixmap>

// The pictures of the row painter, loaded once.
struct FeedListItemDelegate::Images
{
    Images();

    QPixmap loading;
    QPixmap noImage;
    QPixmap defaultProfile;
    QPixmap defaultCover;
    QPixmap teamCover;
    QPixmap arrow;
    QPixmap unwatched;
    QPixmap watched;
    QPixmap alarm;
    QPixmap like;
    QPixmap liked;
    QPixmap reply;
    QPixmap number;
    QPixmap file;
    QPixmap settings;
    QPixmap settingsHover;
    QPixmap invite;
    QPixmap inviteHover;
    QPixmap members;
    QPixmap membersHover;
    QPixmap files;
    QPixmap filesHover;
    QPixmap favorite;
    QPixmap favoriteHover;
    QPixmap starred;
    QPixmap greyLabel;
    QPixmap whiteLabel;
};
