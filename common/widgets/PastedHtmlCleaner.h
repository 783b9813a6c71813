#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class RefusingNetworkManager;
class WebHtmlCleaner;

// Cleans pasted HTML as NormalizePastedHtml does, keeping the web engine's page (made on the first
// paste) for every later one of its owner.
class PastedHtmlCleaner
{
public:
    PastedHtmlCleaner();
    ~PastedHtmlCleaner();
    PastedHtmlCleaner(const PastedHtmlCleaner&) = delete;
    PastedHtmlCleaner& operator=(const PastedHtmlCleaner&) = delete;

    QString Normalize(const QString& html, const QStringList& allowedAttributes,
                      const QStringList& allowedStyleProperties);

private:
    // Declared first: the network outlives the page that sends to it.
    std::unique_ptr<RefusingNetworkManager> network_;
    std::unique_ptr<WebHtmlCleaner> engineCleaner_;
};
