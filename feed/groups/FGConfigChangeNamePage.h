#pragma once

#include "FGConfigPage.h"

#include "api/Norvaneapi.h"
#include "common/widgets/WaitCursor.h"

class GroupCoverArea;
class QLineEdit;
class QSkinButton;

// The group's cover and name, for administrators. Apply sends the name and a changed cover (at
// most 1024 px a side) and ends the window; the new name reaches the open views.
class FGConfigChangeNamePage : public FGConfigPage
{
    Q_OBJECT
public:
    // What Apply sends for the cover.
    enum CoverState
    {
        CoverUnchanged = 0,
        CoverRemoved = 1,
        CoverChosen = 2
    };

    FGConfigChangeNamePage(const FeedGroupDetail* detail, QWidget* parent);

    // The chosen picture shrunk to fit 1024 x 1024, as Base64 JPEG.
    static QString CoverText(const QString& path);

    bool eventFilter(QObject* watched, QEvent* event) override;

    static void _put_feedgroup_base_finished_callback(void* context, put_feedgroup_base_Ret* ret);

signals:
    // The service took the new name or cover, before the settings close.
    void sig_GroupChanged();

private slots:
    void OnApplyButtonClicked();

private:
    void BuildForm();
    void SetBusy(bool busy);
    void OnApplyFinished(const put_feedgroup_base_Ret& ret);
    bool FilterNameEdit(QEvent* event);
    void Notice(const QString& title, const QString& text);

    Norvaneapi api_;
    WaitCursor wait_{true};
    bool busy_ = false;
    bool hadCover_ = false;
    CoverState coverState_ = CoverUnchanged;
    QString newPicturePath_;
    QPixmap clearMark_;
    QRect clearRect_;
    bool pressOnClear_ = false;

    QWidget* imageWidget_ = nullptr;
    GroupCoverArea* cover_ = nullptr;
    QLineEdit* nameEdit_ = nullptr;
    QSkinButton* applyButton_ = nullptr;
    QSkinButton* cancelButton_ = nullptr;
};
