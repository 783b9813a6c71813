#include "FGConfigChangeNamePage.h"

#include "FeedGroupDetail.h"
#include "GroupCoverArea.h"
#include "feed/FeedNavigator.h"

#include "api/ApiCallbackCast.h"
#include "common/foundation/DataExchange.h"
#include "common/foundation/Log.h"
#include "common/widgets/MsgBox.h"
#include "common/widgets/PixPool.h"
#include "common/widgets/PixmapHelpers.h"
#include "common/widgets/QSkinButton.h"
#include "common/widgets/StyleSheets.h"
#include "common/widgets/WidgetLook.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace {

constexpr int kAborted = 6;
constexpr int kCoverLimit = 1024;
constexpr int kThumbSize = 720;
constexpr int kCoverSide = 80;
const char kDeleteImage[] = "delete_image";

} // namespace

FGConfigChangeNamePage::FGConfigChangeNamePage(const FeedGroupDetail* detail, QWidget* parent)
    : FGConfigPage(detail, parent)
    , clearMark_(LoadPixmap(QStringLiteral(":/Norvane/image/btn_close_circle.png")))
{
    BuildForm();
    const thumbnail_info& thumb = detail_->info.thumbnail;
    const QString url = PixPool::MakeThumbUrl(thumb.host, thumb.path, thumb.width, thumb.height, kThumbSize);
    QPixmap cached = PixPool::GetInstance()->GetCachedPixmap(url, false);
    if (!cached.isNull())
        cached = CropPixmapToFill(cached, kCoverSide, kCoverSide);
    hadCover_ = !cached.isNull();
    cover_->SetPicture(cached);

    connect(cover_, &GroupCoverArea::sig_RemoveClicked, this, [this] {
        coverState_ = hadCover_ ? CoverRemoved : CoverUnchanged;
        cover_->SetPicture(QPixmap());
    });
    connect(cover_, &GroupCoverArea::sig_PictureChosen, this, [this](const QString& path) {
        newPicturePath_ = path;
        coverState_ = CoverChosen;
    });
}

void FGConfigChangeNamePage::BuildForm()
{
    setObjectName(QStringLiteral("FGConfigChangeNamePage"));
    resize(560, 309);
    setFixedWidth(560);
    setStyleSheet(QStringLiteral("QDialog#FGConfigChangeNamePage{ background-color: rgb(255, 255, 255); }"));
    auto* verticalLayout = new QVBoxLayout(this);
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);

    imageWidget_ = new QWidget(this);
    imageWidget_->setObjectName(QStringLiteral("imageWidget_"));
    imageWidget_->setFixedHeight(80);
    cover_ = new GroupCoverArea(imageWidget_, QStringLiteral(":/Norvane/image/btn_close_circle.png"));

    auto* editWidget = new QWidget(this);
    editWidget->setObjectName(QStringLiteral("editWidget_"));
    editWidget->setFixedHeight(32);
    auto* editRow = new QHBoxLayout(editWidget);
    editRow->setSpacing(0);
    editRow->setContentsMargins(0, 0, 0, 0);
    nameEdit_ = new QLineEdit(editWidget);
    nameEdit_->setObjectName(QStringLiteral("nameEdit_"));
    nameEdit_->setFixedSize(280, 30);
    nameEdit_->setMaxLength(32767);
    SetWidgetFont(nameEdit_, 9, false, true);
    SetLineEditStyle(nameEdit_, QStringLiteral("242,242,242"), 10, 5, 30, 5);
    nameEdit_->setText(detail_->info.groupname);
    nameEdit_->setMouseTracking(true);
    nameEdit_->installEventFilter(this);
    editRow->addStretch();
    editRow->addWidget(nameEdit_);
    editRow->addStretch();

    QWidget* buttonWidget = BuildButtonRow("buttonWidget_", 40, 0, applyButton_, cancelButton_);

    verticalLayout->addSpacing(60);
    verticalLayout->addWidget(imageWidget_);
    verticalLayout->addSpacing(20);
    verticalLayout->addWidget(editWidget);
    verticalLayout->addStretch();
    verticalLayout->addWidget(buttonWidget);
    verticalLayout->addSpacing(20);

    connect(applyButton_, &QSkinButton::clicked, this, &FGConfigChangeNamePage::OnApplyButtonClicked);
}

bool FGConfigChangeNamePage::eventFilter(QObject* watched, QEvent* event)
{
    return watched == nameEdit_ && FilterNameEdit(event);
}

// The clear mark inside the edit while it holds text; a click on it empties the edit.
bool FGConfigChangeNamePage::FilterNameEdit(QEvent* event)
{
    const bool hasText = !nameEdit_->text().trimmed().isEmpty();
    switch (event->type()) {
    case QEvent::Paint: {
        nameEdit_->removeEventFilter(this);
        QCoreApplication::sendEvent(nameEdit_, event);
        nameEdit_->installEventFilter(this);
        if (hasText) {
            QRect mark(QPoint(0, 0), clearMark_.size());
            mark.moveRight(nameEdit_->rect().right() - 10);
            mark.moveTop((nameEdit_->height() - mark.height()) / 2);
            clearRect_ = mark;
            QPainter painter(nameEdit_);
            painter.drawPixmap(mark.topLeft(), clearMark_);
        }
        return true;
    }
    case QEvent::MouseButtonPress:
        if (hasText)
            pressOnClear_ = clearRect_.contains(static_cast<QMouseEvent*>(event)->pos());
        return false;
    case QEvent::MouseButtonRelease:
        if (hasText && pressOnClear_) {
            if (clearRect_.contains(static_cast<QMouseEvent*>(event)->pos()))
                nameEdit_->clear();
            nameEdit_->setCursor(Qt::IBeamCursor);
            pressOnClear_ = false;
        }
        return false;
    case QEvent::MouseMove:
        if (hasText)
            nameEdit_->setCursor(clearRect_.contains(static_cast<QMouseEvent*>(event)->pos()) ? Qt::PointingHandCursor
                                                                                              : Qt::IBeamCursor);
        return false;
    default:
        return false;
    }
}

void FGConfigChangeNamePage::Notice(const QString& title, const QString& text)
{
    MsgBox::Information(this, title, text, QMessageBox::Ok);
}

void FGConfigChangeNamePage::SetBusy(bool busy)
{
    busy_ = busy;
    if (busy)
        wait_.Set();
    else
        wait_.Restore();
    for (QWidget* widget : {static_cast<QWidget*>(imageWidget_), static_cast<QWidget*>(nameEdit_),
                            static_cast<QWidget*>(applyButton_), static_cast<QWidget*>(cancelButton_)})
        widget->setEnabled(!busy);
}

QString FGConfigChangeNamePage::CoverText(const QString& path)
{
    const QPixmap picture = LoadPixmap(path);
    if (picture.isNull())
        return QString();
    return ImageToBase64Jpeg(ShrinkPixmapToFit(picture, QSize(kCoverLimit, kCoverLimit)).toImage());
}

void FGConfigChangeNamePage::OnApplyButtonClicked()
{
    if (busy_)
        return;
    const QString name = nameEdit_->text().trimmed();
    if (name.isEmpty()) {
        Notice(tr("Notice"), tr("There is no group name. Please try again."));
        return;
    }
    // A change of letter case alone does not count as a new name.
    if (coverState_ == CoverUnchanged && name.compare(detail_->info.groupname, Qt::CaseInsensitive) == 0) {
        Notice(tr("Notice"), tr("There is no change. Please try again."));
        return;
    }
    put_feedgroup_base_Arg arg;
    arg.feedgroup = detail_->info.feedgroup;
    arg.name = name;
    if (coverState_ == CoverRemoved) {
        arg.coverimage = QString::fromLatin1(kDeleteImage);
    } else if (coverState_ == CoverChosen) {
        arg.coverimage = CoverText(newPicturePath_);
        if (arg.coverimage.isEmpty()) {
            Notice(tr("Notice"), tr("The picture could not be read. Please choose another one."));
            return;
        }
    }
    SetBusy(true);
    if (!api_.put_feedgroup_base(arg, this, Callback(&_put_feedgroup_base_finished_callback)))
        SetBusy(false);
}

void FGConfigChangeNamePage::_put_feedgroup_base_finished_callback(void* context, put_feedgroup_base_Ret* ret)
{
    static_cast<FGConfigChangeNamePage*>(context)->OnApplyFinished(*ret);
}

void FGConfigChangeNamePage::OnApplyFinished(const put_feedgroup_base_Ret& ret)
{
    wait_.Restore();
    if (ret.code == kAborted) {
        SetBusy(false);
        return;
    }
    if (ret.code != 0) {
        WriteLog(1, QStringLiteral("FGConfigChangeNamePage::OnApplyFinished"), "code %d", ret.code);
        switch (ret.code) {
        case 9:
            Notice(tr("FileUpload"), tr("You can not upload capacity is insufficient."));
            break;
        case 409:
            Notice(tr("GroupName change"), tr("The group name is already registered. Please re-enter."));
            break;
        case 400:
            Notice(tr("Notice"), tr("groupFeed name can be entered only text."));
            break;
        default:
            Notice(tr("Notice"), tr("unkown error. try again."));
            break;
        }
        SetBusy(false);
        return;
    }
    QDialog* dialog = ConfigDialog();
    emit sig_GroupChanged();
    if (FeedNavigator* navigator = FeedNavigator::OfSession())
        navigator->RenameFeedGroupInViews(ret.arg.feedgroup, ret.arg.name);
    if (dialog)
        dialog->done(0);
}
