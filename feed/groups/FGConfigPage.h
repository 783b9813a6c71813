#pragma once

#include <QDialog>

struct FeedGroupDetail;
class QSkinButton;
class QSkinRadioButton;
class QVBoxLayout;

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
    // Names the page, gives it the page area's width of 560 and the height, a white background and
    // the title; returns its vertical layout, without spacing or margins.
    QVBoxLayout* StartForm(const char* name, int height, const QString& title);
    // The row of the round Apply (blue) and Close (white) buttons, 120 x 40 each, centred 10 apart,
    // height high with bottom free pixels below them; Close ends the window.
    QWidget* BuildButtonRow(const char* name, int height, int bottom, QSkinButton*& apply, QSkinButton*& cancel);
    // The lone check mark "Watch posts in this group feed." centred over the grey explanation info;
    // its parent is parent, laid out in a grid with the given top margin.
    QSkinRadioButton* BuildWatchChoice(QWidget* parent, int top, const QString& info);
    static void SetFont(QWidget* widget, int pointSize, bool bold);

    const FeedGroupDetail* detail_;
};
