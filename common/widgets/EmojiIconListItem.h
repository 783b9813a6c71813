#pragma once

#include <QListWidgetItem>

// One emoji tile of the picker; code_ is the code point in hexadecimal as the emoji set names it.
class EmojiIconListItem : public QListWidgetItem
{
public:
    EmojiIconListItem(const QIcon& icon, const QString& code)
        : QListWidgetItem(icon, QString())
        , code_(code)
    {}

    QString code_;
};
