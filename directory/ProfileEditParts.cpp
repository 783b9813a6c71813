#include "ProfileEditParts.h"

#include "ProfilePictureControl.h"
#include "api/Norvaneapi.h"
#include "common/foundation/DataExchange.h"
#include "common/foundation/Log.h"
#include "common/widgets/ContentsEdit.h"
#include "common/widgets/EmojiPeekWidget.h"
#include "common/widgets/MsgBox.h"
#include "common/widgets/PixPool.h"
#include "common/widgets/PixmapHelpers.h"
#include "common/widgets/QSkinButton.h"
#include "common/widgets/StyleSheets.h"
#include "common/widgets/WidgetLook.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QColor CaptionGrey(165, 165, 165);
constexpr int StatusMaxLength = 60;
constexpr int UploadSide = 1024;

void SetUpStatusEdit(ContentsEdit* edit)
{
    edit->setObjectName(QStringLiteral("statusEdit_"));
    edit->setMinimumSize(205, 30);
    edit->setMaximumHeight(30);
    edit->viewport()->setCursor(Qt::IBeamCursor);
    edit->setFocusPolicy(Qt::StrongFocus);
    edit->setFrameShape(QFrame::NoFrame);
    edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edit->setLineWrapMode(QTextEdit::NoWrap);
    edit->setAcceptRichText(false);
    SetWidgetFont(edit, 9, false, true);
    edit->setPlaceholderText(QObject::tr("Input state message."));
    SetWidgetBackground(edit, QColor(242, 242, 242), 10, 5, 10, 5);
    edit->singleLine_ = true;
    edit->maxLength_ = StatusMaxLength;
}

} // namespace

ProfileHeadRow BuildProfileHeadRow(QWidget* parent)
{
    ProfileHeadRow row;
    row.widget1 = new QWidget(parent);
    row.widget1->setObjectName(QStringLiteral("widget1_"));
    row.widget1->setFixedHeight(80);
    auto* horizontalLayout_3 = new QHBoxLayout(row.widget1);
    horizontalLayout_3->setSpacing(20);
    horizontalLayout_3->setContentsMargins(20, 0, 20, 0);
    row.imageWidget = new QWidget(row.widget1);
    row.imageWidget->setObjectName(QStringLiteral("imageWidget_"));
    row.imageWidget->setFixedSize(80, 80);
    horizontalLayout_3->addWidget(row.imageWidget);

    auto* nameWidget = new QWidget(row.widget1);
    nameWidget->setObjectName(QStringLiteral("nameWidget_"));
    auto* verticalLayout_4 = new QVBoxLayout(nameWidget);
    verticalLayout_4->setSpacing(0);
    verticalLayout_4->setContentsMargins(0, 0, 0, 0);
    row.nameLabel = new QLabel(nameWidget);
    row.nameLabel->setObjectName(QStringLiteral("nameLabel_"));
    row.nameLabel->setMaximumHeight(30);
    row.nameLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    SetWidgetFont(row.nameLabel, 12, true, true);
    SetWidgetColors(row.nameLabel, Qt::black, Qt::white);
    verticalLayout_4->addWidget(row.nameLabel);

    auto* statusWidget = new QWidget(nameWidget);
    statusWidget->setObjectName(QStringLiteral("statusWidget_"));
    statusWidget->setMinimumSize(235, 30);
    statusWidget->setMaximumHeight(30);
    auto* horizontalLayout = new QHBoxLayout(statusWidget);
    horizontalLayout->setSpacing(0);
    horizontalLayout->setContentsMargins(0, 0, 0, 0);
    row.statusLabel = MakeProfileCaption(QObject::tr("Status message"), statusWidget);
    row.statusLabel->setObjectName(QStringLiteral("statusLabel_"));
    horizontalLayout->addWidget(row.statusLabel);
    row.statusEdit = new ContentsEdit(statusWidget);
    SetUpStatusEdit(row.statusEdit);
    horizontalLayout->addWidget(row.statusEdit);
    horizontalLayout->addItem(new QSpacerItem(6, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    row.emojiButton = new QSkinButton(statusWidget);
    row.emojiButton->setObjectName(QStringLiteral("emojiButton_"));
    row.emojiButton->setFixedSize(16, 16);
    row.emojiButton->SetImage(LoadPixmap(QStringLiteral(":/Norvane/image/btn_emoticon.png")), false);
    horizontalLayout->addWidget(row.emojiButton);
    verticalLayout_4->addWidget(statusWidget);
    horizontalLayout_3->addWidget(nameWidget);
    return row;
}

QLabel* MakeProfileCaption(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    SetWidgetFont(label, 8, false, false);
    // 80 pixels, or what the translated caption needs in the font at hand.
    label->setFixedSize(std::max(80, label->fontMetrics().horizontalAdvance(text) + 2), 30);
    SetWidgetColors(label, CaptionGrey, Qt::white);
    return label;
}

QLineEdit* MakeProfilePhoneEdit(QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setFixedHeight(30);
    edit->setMaximumWidth(250);
    edit->setFrame(false);
    SetWidgetFont(edit, 9, false, true);
    SetWidgetColors(edit, Qt::black, Qt::white);
    SetLineEditStyle(edit, QStringLiteral("242,242,242"), 10, 5, 10, 5);
    return edit;
}

QSkinButton* MakeProfileFlatButton(const QString& text, const QColor& foreground, const QColor& background,
                                   QWidget* parent)
{
    auto* button = new QSkinButton(parent);
    button->setText(text);
    SetWidgetFont(button, 10, true, false);
    SetWidgetColors(button, foreground, background);
    return button;
}

void PaintProfileFlatButton(QWidget* button, const QColor& fill)
{
    QPainter painter(button);
    painter.fillRect(button->rect(), fill);
    painter.setPen(button->palette().color(QPalette::WindowText));
    painter.setFont(button->font());
    painter.drawText(button->rect(), Qt::AlignCenter, static_cast<QSkinButton*>(button)->text());
}

void ToggleEmojiPopup(QPointer<QWidget>& popup, QSkinButton* button, ContentsEdit* edit)
{
    if (popup) {
        popup->close();
        popup = nullptr;
        return;
    }
    auto* picker = new EmojiPeekWidget(nullptr);
    picker->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(picker, &EmojiPeekWidget::sig_InsertEmoji, edit, &ContentsEdit::OnInsertEmoji);
    picker->move(button->mapToGlobal(QPoint(0, button->height() - 1)));
    picker->show();
    popup = picker;
}

bool PreparePictureUpload(ProfilePictureControl& control, QString& name, QString& data)
{
    if (!control.IsChanged())
        return false;
    if (control.GetPicture().isNull()) {
        name = QStringLiteral("delete_image");
        data.clear();
        return true;
    }
    const QDateTime now = QDateTime::currentDateTime();
    const QDate d = now.date();
    const QTime t = now.time();
    name = QStringLiteral("%1/%2/%3/%4/%5/%6.png")
               .arg(d.year())
               .arg(d.month())
               .arg(d.day())
               .arg(t.hour())
               .arg(t.minute())
               .arg(t.second());
    const QPixmap shrunk = ShrinkPixmapToFit(control.GetPicture(), QSize(UploadSide, UploadSide));
    control.SetPicture(shrunk);
    data = ImageToBase64Jpeg(shrunk.toImage());
    return true;
}

ProfileTexts ReadProfileTexts(const ContentsEdit* status, const QLineEdit* phone, const QLineEdit* mobile)
{
    QVector<TagRange> tags;
    return ProfileTexts{status->GetContents(tags).trimmed(), phone->text().trimmed(), mobile->text().trimmed()};
}

bool TakeOrRequestProfilePicture(Norvaneapi& api, quint64 team, quint64 user, int size, void* context, void* callback,
                                 bool defaultToDisk, QPixmap& picture)
{
    PixPool* pool = PixPool::GetInstance();
    const QString key = pool->GetProfileThumbKey(team, user, size);
    if (key.isEmpty())
        return false;
    if (pool->IsCached(key)) {
        picture = pool->GetCachedPixmap(key, true);
        return true;
    }
    get_thumb_profile_Arg arg;
    arg.url = key;
    arg.spare1 = team;
    arg.spare2 = user;
    if (!api.get_thumb_profile(arg, context, callback))
        CacheDefaultProfilePicture(key, defaultToDisk);
    return false;
}

void CacheDefaultProfilePicture(const QString& key, bool toDisk)
{
    PixPool::GetInstance()->AddPixmap(key, LoadPixmap(QString::fromLatin1(PixPool::DefaultProfilePicture)), toDisk,
                                      true);
}

void ReportProfileSaveFailure(QWidget* window, const QString& tag, int code)
{
    WriteLog(1, tag, "[ERROR] code %d", code);
    MsgBox::Information(window, QCoreApplication::translate("ProfileEditWidget", "Error"),
                        QCoreApplication::translate("ProfileEditWidget", "Unknown error has occurred."));
}

bool CloseOnRefusedProfile(QWidget* window, int code)
{
    if (code != 403)
        return false;
    MsgBox::Information(window, QCoreApplication::translate("ProfileDlg", "Notice"),
                        QCoreApplication::translate("ProfileDlg", "You do not have permission."));
    window->close();
    return true;
}
