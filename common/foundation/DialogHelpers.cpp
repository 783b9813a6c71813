/*
 * Builds a message box for the given kind and blocks in its own event loop until the member closes
 * it.
 */
#include "DialogHelpers.h"

#include <QMessageBox>
#include <QPushButton>

int ShowMessageBox(int kind, const QString& title, const QString& text, const QString& yesText, const QString& noText)
{
    QMessageBox box;
    box.setWindowTitle(title);
    box.setText(text);
    box.setWindowFlags(Qt::WindowStaysOnTopHint);
    switch (kind) {
    case 0:
        box.setIcon(QMessageBox::Information);
        break;
    case 1:
        box.setIcon(QMessageBox::Warning);
        break;
    case 2:
        box.setIcon(QMessageBox::Question);
        // The buttons must be created first, as button() returns null for one the box lacks. Other
        // kinds set none, and Qt then adds an OK button.
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.button(QMessageBox::Yes)->setText(yesText);
        box.button(QMessageBox::No)->setText(noText);
        break;
    default:
        break;
    }
    return box.exec();
}
