#pragma once

#include "api/Norvaneapi.h"

#include <QModelIndex>
#include <QPixmap>
#include <QWidget>

class QLabel;
class QLineEdit;
class QListWidgetItem;
class QuickChatListWidget;

// The quick-chat window of a signed-in session: the member types a few letters of a colleague's
// name or contact field and opens the one-to-one chat by Enter or a double click. Always on top;
// created at sign-in, shown by the hot key, destroyed at log-out.
class QuickChatWidget : public QWidget
{
    Q_OBJECT
public:
    static QuickChatWidget* GetInstance();
    static void DestroyInstance();
    static bool HasInstance() { return instance_ != nullptr; }

    // Brings the window up afresh for a new search.
    void ResetAndShow();
    void HideAndReset();
    void Search(const QString& text);

    QLineEdit* GetInputEdit() const { return inputEdit_; }
    QuickChatListWidget* GetList() const { return searchListWidget_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private slots:
    void OnTextChanged(const QString& text);
    void OnListScrollStop(QModelIndex firstIndex, QModelIndex lastIndex);
    void OnListItemDoubleClicked(QListWidgetItem* item);

private:
    QuickChatWidget();
    ~QuickChatWidget() override;

    void SetUpForm();
    void SetCompact();
    void ClearList();
    void OpenChat(QListWidgetItem* item);
    bool FilterEditMouse(QEvent* event);
    void PaintClearButton();

    QLabel* infoLabel_ = nullptr;
    QLineEdit* inputEdit_ = nullptr;
    QuickChatListWidget* searchListWidget_ = nullptr;
    Norvaneapi api_;
    bool closing_ = false;
    QPixmap clearPicture_;
    QRect clearRect_;

    static QuickChatWidget* instance_;
};
