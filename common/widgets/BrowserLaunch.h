#pragma once

class QString;
class QUrl;
class QWidget;

// Hand an address, a file or a folder to the desktop, and say so in a box over parent when nothing
// opened it: at once when no opener could be started, or later when the opener found no program.
// A box is not shown once parent is gone. True when it was handed on.

// A web address of the program's own windows. One the browser may not take (not http or https) is
// only refused and logged.
bool OpenInBrowserOrTell(QWidget* parent, const QUrl& url);
// A link the member clicked: web addresses as above, mail links to the mail program.
bool OpenLinkOrTell(QWidget* parent, const QUrl& url);
// A local file in the application of its type; a folder in the file manager.
bool OpenFileOrTell(QWidget* parent, const QString& path);
bool OpenFolderOrTell(QWidget* parent, const QString& folder);
// The file manager with the file selected when it offers that, else the file's folder.
bool ShowInFolderOrTell(QWidget* parent, const QString& path);
