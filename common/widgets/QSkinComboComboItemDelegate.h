#pragma once

#include "QSkinComboItemDelegate.h"

// The row delegate the skinned combo box installs on its own list; it paints exactly like the one
// other dialogs give their combo lists.
class QSkinComboComboItemDelegate : public QSkinComboItemDelegate
{
    Q_OBJECT
public:
    using QSkinComboItemDelegate::QSkinComboItemDelegate;
};
