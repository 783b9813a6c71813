#include "MCPageFile.h"

#include "MCPageForm.h"
#include "SettingsPrompts.h"

#include "common/foundation/FileHold.h"
#include "common/foundation/FolderHelpers.h"
#include "common/foundation/TimeFormat.h"
#include "common/foundation/UserConfig.h"
#include "common/widgets/PixmapHelpers.h"
#include "common/widgets/QSkinButton.h"
#include "common/widgets/QSkinCheckButton.h"
#include "common/widgets/QSkinRadioButton.h"
#include "common/widgets/WaitCursor.h"

#include <QButtonGroup>
#include <QDir>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>

MCPageFile::MCPageFile(QWidget* parent, SettingsPrompts* prompts)
    : MCPage(parent, prompts)
{
    BuildForm();
    connect(routingPathButton_, &QAbstractButton::clicked, this, &MCPageFile::OnRoutingPath);
    connect(targetPathButton_, &QAbstractButton::clicked, this, &MCPageFile::OnTargetPath);
    connect(closeDownWndCheck_, &QAbstractButton::clicked, this, &MCPageFile::OnCloseDownWndCheck);
    connect(autoAcceptCheck_, &QAbstractButton::clicked, this, &MCPageFile::OnAutoAcceptCheck);
    SkinButtons();
    connect(cacheClearButton_, &QAbstractButton::clicked, this, &MCPageFile::OnClearCache);
    downPathEdit_->setTextMargins(10, 5, 10, 5);
    downPathEdit_->installEventFilter(this);
    connect(downPathButton_, &QAbstractButton::clicked, this, &MCPageFile::OnPathPickButton);
}

void MCPageFile::BuildForm()
{
    setObjectName(QStringLiteral("MCPageFile"));
    setWindowTitle(tr("MCPageFile"));
    MCPageForm form(this);

    routingPathButton_ =
        form.Field<QSkinRadioButton>("routingPathButton_", tr("Specify download path for each download"));
    routingPathButton_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    QLabel* pathLabel = form.Label("downPathLabel_", tr("Download Path"));
    pathLabel->setMaximumHeight(20);
    form.Row(pathLabel, routingPathButton_);
    form.Gap(QFormLayout::FieldRole, 3);
    targetPathButton_ = form.Field<QSkinRadioButton>("targetPathButton_", tr("Download to specified download path"));
    targetPathButton_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    form.Row(nullptr, targetPathButton_);
    auto* pathGroup = new QButtonGroup(this);
    pathGroup->setObjectName(QStringLiteral("buttonGroupDownPath_"));
    pathGroup->addButton(routingPathButton_);
    pathGroup->addButton(targetPathButton_);
    form.Gap(QFormLayout::FieldRole, 3);

    auto* pathWidget = new QWidget(this);
    pathWidget->setObjectName(QStringLiteral("downPathWidget_"));
    pathWidget->setFixedHeight(30);
    auto* pathLayout = new QHBoxLayout(pathWidget);
    pathLayout->setObjectName(QStringLiteral("horizontalLayout_6"));
    pathLayout->setSpacing(6);
    pathLayout->setContentsMargins(17, 0, 20, 0);
    downPathEdit_ = new QLineEdit(pathWidget);
    downPathEdit_->setObjectName(QStringLiteral("downPathEdit_"));
    downPathEdit_->setFrame(false);
    downPathEdit_->setReadOnly(true);
    downPathEdit_->setMinimumHeight(29);
    downPathButton_ = new QSkinButton(pathWidget);
    downPathButton_->setObjectName(QStringLiteral("downPathButton_"));
    downPathButton_->setFixedSize(40, 30);
    pathLayout->addWidget(downPathEdit_);
    pathLayout->addWidget(downPathButton_);
    form.Row(nullptr, pathWidget);
    form.Gap(QFormLayout::LabelRole, 23);

    closeDownWndCheck_ = form.Field<QSkinCheckButton>("closeDownWndCheck_", tr("close window after file download"));
    form.Row(form.Label("closeDownWndLabel_", tr("Download Window")), closeDownWndCheck_);
    form.Gap(QFormLayout::LabelRole, 40);
    autoAcceptCheck_ =
        form.Field<QSkinCheckButton>("autoAcceptCheck_", tr("Receiving automatically when receiving files"));
    form.Row(form.Label("autoAcceptLabel_", tr("Auto Accept")), autoAcceptCheck_);
    form.Gap(QFormLayout::LabelRole, 23);

    cacheClearButton_ = new QSkinButton(this);
    cacheClearButton_->setObjectName(QStringLiteral("cacheClearButton_"));
    cacheClearButton_->setFixedHeight(30);
    cacheClearButton_->setMaximumWidth(200);
    QLabel* cacheLabel = form.Label("cacheLabel_", tr("Cache"));
    cacheLabel->setFixedHeight(30);
    form.Row(cacheLabel, cacheClearButton_);
    form.End();
}

void MCPageFile::SkinButtons()
{
    downPathButton_->SetImage(LoadPixmap(QStringLiteral(":/Norvane/image/btn_directory.png")), false);
    const QPixmap line = LoadPixmap(QStringLiteral(":/Norvane/image/btn_line_h30.png"));
    cacheClearButton_->textColor = Qt::black;
    cacheClearButton_->pointSize = 10;
    cacheClearButton_->leftWidth = 5;
    cacheClearButton_->middleWidth = 1;
    cacheClearButton_->rightWidth = 5;
    cacheClearButton_->SetImages(line.copy(0, 0, 30, 30), line.copy(31, 0, 30, 30), line.copy(62, 0, 30, 30),
                                 line.copy(31, 0, 30, 30));
}

void MCPageFile::LoadSettings()
{
    const UserConfig* user = GetUserConfig();
    downPathEdit_->setText(user->GetDownPathTarget());
    const bool routing = user->GetDownPathRouting();
    (routing ? routingPathButton_ : targetPathButton_)->setChecked(true);
    downPathEdit_->setEnabled(!routing);
    ShowCacheSize();
    closeDownWndCheck_->setChecked(user->GetCloseDownWnd());
    autoAcceptCheck_->setChecked(user->GetP2PAutoAccept());
}

qint64 MCPageFile::MeasureCache()
{
    return DirectorySize(GetThumbCacheDir()) + DirectorySize(GetImageCacheDir()) + DirectorySize(GetClipCacheDir());
}

void MCPageFile::ShowCacheSize()
{
    cacheClearButton_->setText(QStringLiteral("%0 (%1)").arg(tr("clear cache"), FormatFileSize(MeasureCache())));
}

bool MCPageFile::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != downPathEdit_ || event->type() != QEvent::Paint)
        return false;
    static_cast<QObject*>(downPathEdit_)->event(event); // the line edit paints itself first
    QPainter painter(downPathEdit_);
    const QRect r = downPathEdit_->rect();
    painter.setPen(QColor(219, 219, 219));
    painter.drawRect(QRect(r.topLeft(), QPoint(r.right() - 1, r.bottom() - 1)));
    return true;
}

void MCPageFile::OnRoutingPath()
{
    SetRouting(true);
}

void MCPageFile::OnTargetPath()
{
    SetRouting(false);
}

void MCPageFile::SetRouting(bool routing)
{
    UserConfig* user = GetUserConfig();
    const bool before = user->GetDownPathRouting();
    user->SetDownPathRouting(routing);
    const bool kept = Kept(user, [=] {
        user->SetDownPathRouting(before);
        (before ? routingPathButton_ : targetPathButton_)->setChecked(true);
    });
    downPathEdit_->setEnabled(!(kept ? routing : before));
}

void MCPageFile::OnCloseDownWndCheck()
{
    SaveFlag(GetUserConfig(), &UserConfig::SetCloseDownWnd, closeDownWndCheck_);
}

void MCPageFile::OnAutoAcceptCheck()
{
    SaveFlag(GetUserConfig(), &UserConfig::SetP2PAutoAccept, autoAcceptCheck_);
}

// No question first: the caches fill again from the service.
void MCPageFile::OnClearCache()
{
    WaitCursor cursor(true);
    cursor.Set();
    // A pasted picture still waiting to be sent stays (see FileHold).
    for (const QString& folder : {GetThumbCacheDir(), GetImageCacheDir(), GetClipCacheDir()})
        RemoveUnheldFiles(folder);
    ShowCacheSize();
    cursor.Restore();
}

// The routing choice stays: a folder picked while each download asks is used once the member
// chooses the stored folder.
void MCPageFile::OnPathPickButton()
{
    UserConfig* user = GetUserConfig();
    QString start = user->GetDownPathTarget();
    if (start.isEmpty())
        start = GetDocumentsDir();
    const QString folder = prompts_->ChooseFolder(this, tr("Select Directory"), start);
    if (folder.isEmpty())
        return;
    if (!QFileInfo(folder).isDir() || !IsDirectoryWritable(folder)) {
        prompts_->Warn(this, windowTitle(), tr("The folder does not have write permissions."));
        return;
    }
    const QString before = user->GetDownPathTarget();
    user->SetDownPathTarget(folder);
    if (Kept(user, [=] { user->SetDownPathTarget(before); }))
        downPathEdit_->setText(folder);
}
