/*
 * Shows a modal information box titled with the product name, or with an empty title when no
 * edition is available.
 */
#include "InformationBox.h"

#include "common/foundation/EditionConfig.h"
#include "common/widgets/MsgBox.h"

int ShowInformation(QWidget* parent, const QString& text)
{
    const EditionConfig* edition = GetEditionConfig();
    return MsgBox::Information(parent, edition ? edition->GetProductName() : QString(), text, QMessageBox::Ok,
                               QMessageBox::NoButton);
}
