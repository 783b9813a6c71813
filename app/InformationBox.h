#pragma once

#include <QString>

class QWidget;

// The program's modal message box with the product name as title and one OK button; returns the
// button's code, or Cancel when the box was closed without it.
int ShowInformation(QWidget* parent, const QString& text);
