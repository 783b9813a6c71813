#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <functional>

// Usage reports as hits of the web-analytics measurement protocol (version 1): each screen view,
// event, exception or session mark is queued in memory and posted form-encoded to the collection
// endpoint, one at a time and in order, on a timer or on demand.
class GAnalytics : public QObject
{
    Q_OBJECT
    Q_PROPERTY(LogLevel logLevel READ logLevel WRITE setLogLevel NOTIFY logLevelChanged)
    Q_PROPERTY(QString viewportSize READ viewportSize WRITE setViewportSize NOTIFY viewportSizeChanged)
    Q_PROPERTY(QString language READ language WRITE setLanguage NOTIFY languageChanged)
    Q_PROPERTY(QString trackingID READ trackingID WRITE setTrackingID NOTIFY trackingIDChanged)
    Q_PROPERTY(int sendInterval READ sendInterval WRITE setSendInterval NOTIFY sendIntervalChanged)
    Q_PROPERTY(bool isSending READ isSending NOTIFY isSendingChanged)

public:
    enum LogLevel
    {
        Debug = 0,
        Info = 1,
        Error = 2,
    };
    Q_ENUM(LogLevel)

    // A hit older than this when its turn comes is dropped unsent.
    static constexpr qint64 kMaxHitAgeMs = 4LL * 60 * 60 * 1000;
    // Scheme and host of the collection endpoint unless the setting "GAnalytics-endpoint" names another.
    static const char* const kDefaultEndpoint;

    explicit GAnalytics(const QString& trackingID, QObject* parent = nullptr);
    ~GAnalytics() override;

    LogLevel logLevel() const;
    void setLogLevel(LogLevel level);
    QString viewportSize() const;
    void setViewportSize(const QString& size);
    QString language() const;
    void setLanguage(const QString& language);
    QString trackingID() const;
    void setTrackingID(const QString& id);
    int sendInterval() const;
    void setSendInterval(int ms);
    bool isSending() const;

    // The clock that stamps and ages hits, in milliseconds since 1970; tests replace it.
    void setClock(std::function<qint64()> now);

public slots:
    void sendScreenView(const QString& screenName, const QVariantMap& customValues = QVariantMap());
    void sendAppView(const QString& screenName, const QVariantMap& customValues = QVariantMap());
    void sendEvent(const QString& category = QString(), const QString& action = QString(),
                   const QString& label = QString(), const QVariant& value = QVariant(),
                   const QVariantMap& customValues = QVariantMap());
    void sendException(const QString& exceptionDescription, bool exceptionFatal = false,
                       const QVariantMap& customValues = QVariantMap());
    void startSession();
    void endSession();
    void sendNow();

signals:
    void logLevelChanged();
    void viewportSizeChanged();
    void languageChanged();
    void trackingIDChanged();
    void sendIntervalChanged();
    void isSendingChanged(bool isSending);

private:
    class Private;
    Private* d;
};
