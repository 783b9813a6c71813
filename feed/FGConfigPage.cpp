#include "FGConfigPage.h"

#include "common/widgets/QSkinButton.h"

FGConfigPage::FGConfigPage(const FeedGroupDetail* detail, QWidget* parent)
    : QDialog(parent)
    , detail_(detail)
{
    setWindowFlags((windowFlags() & ~Qt::Window) | Qt::FramelessWindowHint);
}

QDialog* FGConfigPage::ConfigDialog() const
{
    return parent() ? qobject_cast<QDialog*>(parent()->parent()) : nullptr;
}

void FGConfigPage::reject()
{
    if (QDialog* dialog = ConfigDialog())
        dialog->reject();
    else
        QDialog::reject();
}

void FGConfigPage::CloseDialog()
{
    if (QDialog* dialog = ConfigDialog())
        dialog->close();
}

void FGConfigPage::SkinApplyButton(QSkinButton* button, int cap)
{
    button->SetSlicedImage(QStringLiteral(":/Norvane/image/btn_round_blue.png"), cap);
    button->textColor = Qt::white;
    button->pointSize = 10;
    button->setFixedSize(120, 40);
}

void FGConfigPage::SkinCloseButton(QSkinButton* button, int cap)
{
    button->SetSlicedImage(QStringLiteral(":/Norvane/image/btn_round_white.png"), cap);
    button->textColor = Qt::black;
    button->pointSize = 10;
    button->setFixedSize(120, 40);
}

void FGConfigPage::SetFont(QWidget* widget, int pointSize, bool bold)
{
    QFont font = widget->font();
    font.setPointSize(pointSize);
    font.setWeight(bold ? 75 : 50);
    widget->setFont(font);
}
