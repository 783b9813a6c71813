#pragma once

#include <QColor>
#include <QPointer>
#include <QString>

class ContentsEdit;
class Norvaneapi;
class QPixmap;
class ProfilePictureControl;
class QLabel;
class QLineEdit;
class QSkinButton;
class QWidget;

// The parts the own-profile editor and the team profile page share.

// The row at the top of both: the picture, the name and the status message with its emoji button.
struct ProfileHeadRow
{
    QWidget* widget1 = nullptr;
    QWidget* imageWidget = nullptr;
    QLabel* nameLabel = nullptr;
    QLabel* statusLabel = nullptr;
    ContentsEdit* statusEdit = nullptr;
    QSkinButton* emojiButton = nullptr;
};
ProfileHeadRow BuildProfileHeadRow(QWidget* parent);

// A left-column caption: 8 points, grey on white, 80 x 30.
QLabel* MakeProfileCaption(const QString& text, QWidget* parent);
// A phone field: 30 high, at most 250 wide, frameless, grey background.
QLineEdit* MakeProfilePhoneEdit(QWidget* parent);
// A flat button: 10 points bold in the given colours.
QSkinButton* MakeProfileFlatButton(const QString& text, const QColor& foreground, const QColor& background,
                                   QWidget* parent);
// Paints a flat button: filled, its text centred in its own pen and font.
void PaintProfileFlatButton(QWidget* button, const QColor& fill);

// Opens the emoji picker below the button, inserting into the editor; a second call closes it.
void ToggleEmojiPopup(QPointer<QWidget>& popup, QSkinButton* button, ContentsEdit* edit);

// The three texts of a profile form, trimmed.
struct ProfileTexts
{
    QString message;
    QString phone;
    QString mobile;
};
ProfileTexts ReadProfileTexts(const ContentsEdit* status, const QLineEdit* phone, const QLineEdit* mobile);

// The member's picture at that size: from the pool when it has it (true, with picture set); else
// asked for through api, answered to callback with context (false); when that cannot be sent, the
// built-in picture stands in under the picture's key.
bool TakeOrRequestProfilePicture(Norvaneapi& api, quint64 team, quint64 user, int size, void* context, void* callback,
                                 bool defaultToDisk, QPixmap& picture);

// Stands the built-in picture in for a profile picture that could not be fetched.
void CacheDefaultProfilePicture(const QString& key, bool toDisk);

// The answer of a profile request that the member may not see: says so over the window and closes
// it; true when the code was that refusal.
bool CloseOnRefusedProfile(QWidget* window, int code);

// A save the service refused: logged under the tag, and told over the window; the form keeps what
// the member entered.
void ReportProfileSaveFailure(QWidget* window, const QString& tag, int code);

// The picture part of a save: false when the picture did not change. A removed picture gives the
// name "delete_image" and no data; a new one is shrunk to fit 1024 x 1024 (and kept so), named
// after the local time and sent as Base64 JPEG.
bool PreparePictureUpload(ProfilePictureControl& control, QString& name, QString& data);

// What a profile save sends of the form, written into the picture and text fields of the save's
// argument (the default profile's or a team's): true when any of them differs from the record.
template<class SaveArg, class Record>
bool ReadProfileSave(ProfilePictureControl& picture, const ContentsEdit* status, const QLineEdit* phone,
                     const QLineEdit* mobile, const Record& record, SaveArg& arg)
{
    const bool pictureChanged = PreparePictureUpload(picture, arg.profile_image_name, arg.profile_image_base64);
    const ProfileTexts texts = ReadProfileTexts(status, phone, mobile);
    arg.message = texts.message;
    arg.phone = texts.phone;
    arg.mobile = texts.mobile;
    return pictureChanged || arg.message != record.message || arg.phone != record.phone || arg.mobile != record.mobile;
}
