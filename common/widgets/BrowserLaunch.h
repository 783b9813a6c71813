#pragma once

class QUrl;
class QWidget;

// Opens a web address of the program's own menus in the member's browser. When no browser could
// be started, a box over parent says so, instead of the click doing nothing. An address the
// browser may not take (not http or https) is only refused and logged. True when it was handed on.
bool OpenInBrowserOrTell(QWidget* parent, const QUrl& url);
