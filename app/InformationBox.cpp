#include "InformationBox.h"

#include "common/EditionConfig.h"

#include <QMessageBox>

int ShowInformation(QWidget* parent, const QString& text)
{
    const EditionConfig* edition = GetEditionConfig();
    QMessageBox box(QMessageBox::Information, edition ? edition->GetProductName() : QString(), text, QMessageBox::Ok,
                    parent);
    box.setDefaultButton(QMessageBox::NoButton);
    const int answer = box.exec();
    return box.clickedButton() ? answer : int(QMessageBox::Cancel);
}
