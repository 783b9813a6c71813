#pragma once

#include <QListWidget>

// A list of message search results in the program's scroll-bar style.
class MsgSearchRetList : public QListWidget
{
    Q_OBJECT
public:
    explicit MsgSearchRetList(QWidget* parent = nullptr);
};
