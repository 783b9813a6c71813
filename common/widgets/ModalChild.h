#pragma once

class QWidget;

// The modal window on top when it was opened over window (a message box of that window or of one
// of its children); null otherwise, so that closing it never touches another window's box.
QWidget* ActiveModalChildOf(const QWidget* window);
