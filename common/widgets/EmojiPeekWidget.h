#pragma once

#include <QPoint>
#include <QVector>
#include <QWidget>

class QButtonGroup;
class QListWidget;
class QListWidgetItem;
class QSkinButton;

// The emoji picker: the emoji set in seven categories, one list each, with a tab bar of category
// buttons at the bottom. A click hands the emoji's code point on and leaves the picker open; Esc,
// another window's activation or the owner closes it.
class EmojiPeekWidget : public QWidget
{
    Q_OBJECT
public:
    static constexpr int CategoryCount = 7;

    explicit EmojiPeekWidget(QWidget* parent = nullptr);

    QListWidget* GetList(int category) const { return lists_.value(category - 1); }
    QSkinButton* GetTabButton(int category) const { return buttons_.value(category - 1); }
    // 1..7, or 0 while no list is shown.
    int CurrentCategory() const;
    const QString& GetCategoryTitle() const { return categoryTitle_; }

signals:
    void sig_InsertEmoji(uint unicode);

public slots:
    void OnButton1() { ShowCategory(1); }
    void OnButton2() { ShowCategory(2); }
    void OnButton3() { ShowCategory(3); }
    void OnButton4() { ShowCategory(4); }
    void OnButton5() { ShowCategory(5); }
    void OnButton6() { ShowCategory(6); }
    void OnButton7() { ShowCategory(7); }
    void OnTabKey();
    void OnListItemClicked(QListWidgetItem* item);

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void ShowCategory(int category);
    void FillCategory(int category);

    QWidget* listWidget_;
    QWidget* tabWidget_;
    QButtonGroup* buttonGroup_;
    QVector<QListWidget*> lists_;
    QVector<QSkinButton*> buttons_;
    QPoint dragStart_;
    bool firstShowPending_ = true;
    QString categoryTitle_;
};
