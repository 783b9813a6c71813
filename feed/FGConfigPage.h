#pragma once

#include <QDialog>

struct FeedGroupDetail;
class QSkinButton;

// A page of the feed-group settings window: a frameless child of the window's page area that reads
// the window's copy of the group. Escape, Close and close() on the page end the whole window.
class FGConfigPage : public QDialog
{
    Q_OBJECT
public:
    FGConfigPage(const FeedGroupDetail* detail, QWidget* parent);

    void reject() override;

protected:
    // The settings window: the page area's parent.
    QDialog* ConfigDialog() const;
    void CloseDialog();
    // The round Apply (blue) and Close (white) buttons of the pages, 120 x 40, 10 points.
    static void SkinApplyButton(QSkinButton* button, int cap);
    static void SkinCloseButton(QSkinButton* button, int cap);
    static void SetFont(QWidget* widget, int pointSize, bool bold);

    const FeedGroupDetail* detail_;
};
