#pragma once

#include <QString>

class QLineEdit;
class QWidget;

// The program's shared style sheets. Sizes are pixels at 96 dots per inch, scaled by the UI factor.
// Appending helpers drop an earlier copy of their rules first, so repeated calls keep the sheet's size
// and still leave the rules last (the later copy wins).

// "QLineEdit {background-color: rgb(<colour>);}" (colour: "r,g,b"), replacing the sheet, and the text margins.
void SetLineEditStyle(QLineEdit* lineEdit, const QString& colour, int left, int top, int right, int bottom);
// Appends the menu rules: white menu, item padding, selected background, separator and check/radio indicators.
void ApplyMenuStyle(QWidget* menu);
// Appends the vertical scroll-bar rules; they reach every vertical scroll bar inside the widget.
void ApplyScrollBarStyle(QWidget* widget);
// Replaces the sheet with the splitter-handle rules.
void ApplySplitterStyle(QWidget* splitter);
