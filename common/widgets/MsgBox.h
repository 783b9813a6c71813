#pragma once

#include "MainEventFilter.h"

#include <QDialog>
#include <QMessageBox>
#include <QPixmap>
#include <QTextDocument>

class QAbstractButton;
class QButtonGroup;
class QHBoxLayout;
class QSkinButton;
class QSpacerItem;
class QVBoxLayout;

// The program's message box: an icon strip, the message as plain text and a row of white skinned
// buttons, in a small box that widens for a medium line and grows in height for long text. It answers
// with the QMessageBox::StandardButton value of the button clicked, or Cancel when closed otherwise.
// Ctrl+C copies title and text.
class MsgBox : public QDialog, public MainEventFilter
{
    Q_OBJECT
public:
    explicit MsgBox(QWidget* parent);

    // Modal boxes, destroyed before they return. The default button is not used: no button is default.
    static int Information(QWidget* parent, const QString& title, const QString& text,
                           QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                           QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
    static int Question(QWidget* parent, const QString& title, const QString& text,
                        QMessageBox::StandardButtons buttons = QMessageBox::Yes | QMessageBox::No);
    // With the given icon in place of the alert icon, unless it is null.
    static int InformationWithIcon(QWidget* parent, const QString& title, const QString& text,
                                   QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton,
                                   const QPixmap& icon);
    // Two buttons of the caller's wording answering Yes and No.
    static int QuestionWithTexts(QWidget* parent, const QString& title, const QString& text, const QString& yesText,
                                 const QString& noText);

    // The text trimmed, as plain text; a blank text changes nothing.
    void SetText(const QString& text);
    // One button per standard button set, left to right in rising value order.
    void AddButtons(QMessageBox::StandardButtons buttons);
    void AddButton(QMessageBox::StandardButton button);
    void AddButton(QAbstractButton* button, int id);
    // Inserts the button at the end of the centred row, followed by a 4-pixel gap.
    void InsertButton(QAbstractButton* button);
    void RemoveButton(int id);
    // The pixmap, or the alert icon when it is null.
    void SetIcon(const QPixmap& icon);
    void ShowModeless(const QString& title, const QString& text);

public slots:
    // Puts title and text on the clipboard between lines of hyphens.
    void OnTextCopy();

protected slots:
    virtual void OnButtonClicked(int buttonID);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* e) override;

private:
    void BuildForm();
    QSkinButton* MakeButton(const QString& text, int height);
    int Run();
    void AdjustLayout();
    void PaintIcon();
    void PaintText();
    static QString StandardButtonText(int value);

    QVBoxLayout* verticalLayout = nullptr;
    QWidget* iconWidget_ = nullptr;
    QWidget* textWidget_ = nullptr;
    QWidget* buttonWidget_ = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QSpacerItem* leftSpacer_ = nullptr;
    QSpacerItem* rightSpacer_ = nullptr;
    QButtonGroup* buttonGroup_ = nullptr;
    QPixmap alertIcon_;
    QTextDocument document_;
    QPixmap icon_;
};
