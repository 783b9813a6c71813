#pragma once

#include "DesktopOpener.h"

#include <QPair>
#include <QString>
#include <QVector>

#include <functional>

class QUrl;

// Opens a page in the member's browser by posting a form to it (a portal's sign-in page that then
// redirects). The form goes through a local page that submits itself: written 0600 into the private
// folder and removed after FormPageLifetimeMs, or at the latest when the program ends, because it
// holds what the form carries. Only https targets are posted to.
using FormFields = QVector<QPair<QString, QString>>;

class BrowserFormPost
{
public:
    static constexpr int DefaultFormPageLifetimeMs = 60000;

    // True when the browser was handed the page; failed runs when no browser took it (see
    // DesktopOpener).
    static bool Post(const QUrl& target, const FormFields& fields, const DesktopOpener::Failed& failed = {});

    // The self-submitting page; every value is escaped for HTML.
    static QString FormPage(const QUrl& target, const FormFields& fields);

    // Tests shorten the lifetime and see the local page the browser would open; an empty opener
    // restores the desktop's.
    static void SetFormPageLifetime(int ms);
    static void SetPageOpener(std::function<bool(const QString& localFile)> opener);
};
