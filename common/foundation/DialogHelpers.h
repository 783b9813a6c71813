#pragma once

#include <QString>

// A plain modal message box that stays on top: kind 0 information, 1 warning, 2 question with Yes
// and No buttons carrying the given texts, any other kind no icon. Returns the standard button that
// closed it.
int ShowMessageBox(int kind, const QString& title, const QString& text, const QString& yesText, const QString& noText);
