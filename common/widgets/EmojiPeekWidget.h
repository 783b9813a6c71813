#pragma once

#include <QWidget>

class QListWidget;
class QListWidgetItem;

// The emoji picker that opens below an emoji button: the emoji set as a grid of pictures; a click
// hands the emoji's code point on and closes the picker.
class EmojiPeekWidget : public QWidget
{
    Q_OBJECT
public:
    explicit EmojiPeekWidget(QWidget* parent = nullptr);

    QListWidget* GetList() const { return list_; }

signals:
    void sig_InsertEmoji(uint unicode);

private slots:
    void OnItemClicked(QListWidgetItem* item);

private:
    QListWidget* list_;
};
