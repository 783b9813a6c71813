/*
 * Turns a form post into a local HTML page that the browser opens and submits. Post checks the
 * target, writes FormPage's text to a temporary file, hands the file to the opener and leaves a
 * timer to remove it. The lifetime and the opener are shared by the whole process, and each Post
 * reads them afresh.
 */
#include "BrowserFormPost.h"

#include "DesktopOpener.h"
#include "PrivateFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryFile>
#include <QTimer>
#include <QUrl>

#include <atomic>
#include <memory>

namespace {

std::atomic<int> pageLifetimeMs{BrowserFormPost::DefaultFormPageLifetimeMs};

// Empty: the desktop's opener.
std::function<bool(const QString&)>& PageOpener()
{
    static std::function<bool(const QString&)> opener;
    return opener;
}

// A replacement opener gets only the file name, and failed is not passed on to it. With the
// desktop's opener the null context means that failed is not tied to any object's life.
bool OpenLocalPage(const QString& file, const DesktopOpener::Failed& failed)
{
    const auto& opener = PageOpener();
    return opener ? opener(file) : DesktopOpener::Current().Open(QUrl::fromLocalFile(file), nullptr, failed);
}

// Quotes are escaped too, which the page relies on: names, values and the address all stand inside
// double quotes.
QString Escaped(const QString& text)
{
    return text.toHtmlEscaped();
}

} // namespace

void BrowserFormPost::SetFormPageLifetime(int ms)
{
    pageLifetimeMs = ms;
}

void BrowserFormPost::SetPageOpener(std::function<bool(const QString&)> opener)
{
    PageOpener() = std::move(opener);
}

QString BrowserFormPost::FormPage(const QUrl& target, const FormFields& fields)
{
    QString inputs;
    for (const auto& field : fields)
        inputs += QStringLiteral("<input type=\"hidden\" name=\"%0\" value=\"%1\">\n")
                      .arg(Escaped(field.first), Escaped(field.second));
    // Both places are filled by one arg call, so a field value that itself contains "%1" is not
    // taken for a placeholder.
    return QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\">"
                          "<meta name=\"referrer\" content=\"no-referrer\"></head>\n"
                          "<body onload=\"document.forms[0].submit()\">\n"
                          "<form method=\"post\" action=\"%0\" enctype=\"application/x-www-form-urlencoded\">\n"
                          "%1</form>\n</body></html>\n")
        .arg(Escaped(QString::fromLatin1(target.toEncoded())), inputs);
}

bool BrowserFormPost::Post(const QUrl& target, const FormFields& fields, const DesktopOpener::Failed& failed)
{
    if (!target.isValid() || target.scheme() != QLatin1String("https") || target.host().isEmpty())
        return false;
    const QString folder = EnsurePrivateFolder(QStringLiteral("forms"));
    if (folder.isEmpty())
        return false;
    // Owned by the application object, so that the page also goes when the program ends first.
    auto* page = new QTemporaryFile(folder + QStringLiteral("/form-XXXXXX.html"), QCoreApplication::instance());
    if (!page->open()) {
        delete page;
        return false;
    }
    page->setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    // Flushed here so that a failed write is noticed before the browser is given the page.
    const bool written = page->write(FormPage(target, fields).toUtf8()) >= 0 && page->flush();
    // Closing keeps the file on disk; it is removed when the QTemporaryFile object is destroyed,
    // as in the failure path below.
    page->close();
    if (!written || !OpenLocalPage(page->fileName(), failed)) {
        delete page;
        return false;
    }
    // The browser reads the page after this function returns, so it must stay for a while. With
    // page as the timer's context, nothing fires if the page is destroyed earlier.
    QTimer::singleShot(pageLifetimeMs.load(), page, &QObject::deleteLater);
    return true;
}
