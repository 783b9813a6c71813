#pragma once

#include <QIcon>
#include <QString>

// The program's own icon: in the resource bundle, under the edition's resource folder.
QString ProgramIconResource();

// The icon its windows carry: the pictures of the resource up to 128 pixels. Every window hands its
// icon's pictures to the window system when it is made, and the 256-pixel one alone is three
// quarters of the data; window lists and task bars scale from 128 (as Qt does for icons without
// fixed sizes).
QIcon ProgramWindowIcon();

// A PNG copy of its largest picture in the user's data folder, for desktop entries, which need a
// file; empty when it cannot be written.
QString ProgramIconFile();
