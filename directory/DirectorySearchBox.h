#pragma once

#include <QModelIndex>
#include <QObject>
#include <QPixmap>
#include <QQueue>
#include <QRect>
#include <QString>

class DepartmentTree;
class Norvaneapi;
class QKeyEvent;
class QLineEdit;
class QListWidgetItem;
class QuickChatListWidget;

// The search box over an organisation tree with its drop-down list of hits, as the directory
// window and the member picker show it: the hint and clear button painted on the box, hits that
// follow the composing syllable, arrow keys into the list or the tree, and revealing a hit in the
// tree. The owner builds the widgets; the box connects and filters them, and must go before them.
class DirectorySearchBox : public QObject
{
    Q_OBJECT
public:
    // focusHolder takes the focus when the box loses it; api fetches the hits' pictures.
    DirectorySearchBox(QLineEdit* edit, QWidget* focusHolder, DepartmentTree* tree, QuickChatListWidget* hitList,
                       Norvaneapi* api);

    void Search(const QString& text);
    void HideHitList();
    // Makes the tree row of a hit (its kind, team and index) current and focuses the tree.
    void Reveal(int type, quint64 team, quint64 index);
    void FocusTree();

signals:
    // A hit was revealed in the tree.
    void sig_Revealed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void OnTextChanged(const QString& text);
    void OnReturnPressed();
    void OnListItemPressed(void* treeItemData);
    void OnListItemDoubleClicked(QListWidgetItem* item);
    void OnListScrollStop(QModelIndex firstIndex, QModelIndex lastIndex);

private:
    bool FilterSearchEdit(QEvent* event);
    void PaintSearchEdit(QEvent* event);
    void ForwardArrowKey(QKeyEvent* event);
    void RequestHitThumbnails();

    QLineEdit* edit_;
    QWidget* focusHolder_;
    DepartmentTree* tree_;
    QuickChatListWidget* hitList_;
    Norvaneapi* api_;
    QPixmap clearPixmap_;
    QPixmap searchPixmap_;
    QRect clearRect_;
    QString searchHint_;
    QString preeditText_;
    bool clearPressed_ = false;
    bool returnBusy_ = false;
    bool doubleClickBusy_ = false;
    bool thumbnailBusy_ = false;
    QQueue<QPair<QModelIndex, QModelIndex>> thumbnailQueue_;
};
