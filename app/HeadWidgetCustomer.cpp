// The head bar's customer buttons: what they show and do is the edition's button controller's.
#include "HeadWidget.h"

#include "common/foundation/EditionConfig.h"
#include "common/foundation/Log.h"
#include "common/widgets/PixmapHelpers.h"
#include "common/widgets/QSkinButton.h"
#include "custom/HCustomBtnController_base.h"

#include <QFrame>
#include <QHBoxLayout>

namespace {

HCustomBtnController_base* ButtonController()
{
    const EditionConfig* edition = GetEditionConfig();
    return edition ? edition->GetButtonController() : nullptr;
}

} // namespace

void HeadWidget::CreateCustomerButtons(QHBoxLayout* row)
{
    const EditionConfig* edition = GetEditionConfig();
    QString folder = edition ? edition->GetResourceFolder() : QString();
    // The folder ends with a slash; a doubled one would not name the resource.
    while (folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    const QString sprite = QStringLiteral(":/Norvane/image/%0/btn_head_menu_customer.png").arg(folder);
    void (HeadWidget::*const clicks[])() = {&HeadWidget::OnCustomerBtn1Action, &HeadWidget::OnCustomerBtn2Action,
                                            &HeadWidget::OnCustomerBtn3Action, &HeadWidget::OnCustomerBtn4Action};
    for (int i = 0; i < 4; ++i) {
        auto* button = new QSkinButton(buttonWidget_);
        button->setObjectName(QStringLiteral("customerBtn%0_").arg(i + 1));
        button->setFixedSize(30, 30);
        button->SetImage(LoadPixmapRect(sprite, 0, 31 * i, 123, 30), false);
        button->hide();
        connect(button, &QPushButton::clicked, this, clicks[i]);
        customerButtons_.append(button);
        row->addWidget(button);
    }
    customerBtnBar_ = MakeSeparator(buttonWidget_, QStringLiteral("customerBtnBar_"));
    customerBtnBar_->hide();
    row->addWidget(customerBtnBar_);
}

void HeadWidget::StartCustomerButtons()
{
    HCustomBtnController_base* controller = ButtonController();
    for (QSkinButton* button : qAsConst(customerButtons_))
        button->setVisible(controller != nullptr);
    customerBtnBar_->setVisible(controller != nullptr);
    if (!controller)
        return;
    QVector<QWidget*> buttons;
    for (QSkinButton* button : qAsConst(customerButtons_))
        buttons.append(button);
    controller->SetButtons(buttons);
    controller->UpdateCounts(-1);
}

void HeadWidget::RefreshCustomerButtons()
{
    WriteLog(2, QStringLiteral("HeadWidget::RefreshCustomerButtons"), "start");
    if (HCustomBtnController_base* controller = ButtonController())
        controller->UpdateCounts(-1);
}

void HeadWidget::OnCustomerButton(int index)
{
    if (HCustomBtnController_base* controller = ButtonController())
        controller->OnButtonClicked(index);
}

void HeadWidget::OnCustomerBtn1Action()
{
    OnCustomerButton(0);
}

void HeadWidget::OnCustomerBtn2Action()
{
    OnCustomerButton(1);
}

void HeadWidget::OnCustomerBtn3Action()
{
    OnCustomerButton(2);
}

void HeadWidget::OnCustomerBtn4Action()
{
    OnCustomerButton(3);
}
