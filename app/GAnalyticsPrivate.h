#pragma once

#include "GAnalytics.h"

#include <QList>
#include <QNetworkRequest>
#include <QPair>
#include <QTimer>

class QNetworkAccessManager;

// Everything of a GAnalytics: the hit parameters, the queue and the one request in flight.
class GAnalytics::Private : public QObject
{
    Q_OBJECT

public:
    using Param = QPair<QString, QString>;
    struct Hit
    {
        QList<Param> params;
        qint64 enqueuedMs = 0;
    };

    explicit Private(GAnalytics* parent);

    // The parameters every hit starts with, "t" being the hit type.
    QList<Param> BaseParams(const QString& hitType) const;
    void AppendApp(QList<Param>& params) const;
    static void AppendIfNotEmpty(QList<Param>& params, const QString& key, const QString& value);
    static void AppendCustom(QList<Param>& params, const QVariantMap& customValues);
    void Enqueue(const QList<Param>& params);
    // The form-encoded body: every byte but the unreserved characters percent-encoded as UTF-8.
    static QByteArray Encode(const QList<Param>& params);
    void SetSending(bool sending);
    void Log(LogLevel level, const QString& text) const;
    static QString UserAgent();

    GAnalytics* q;
    QString trackingID;
    QString clientID;
    QString userID;
    QString appName;
    QString appVersion;
    QString language;
    QString screenResolution;
    QString viewportSize;
    LogLevel logLevel = Error;
    bool isSending = false;
    QList<Hit> queue;
    QNetworkRequest request;
    QNetworkAccessManager* networkManager = nullptr;
    QTimer timer;
    std::function<qint64()> now;

signals:
    void postNextMessage();

public slots:
    void postMessage();
    void postMessageFinished();
};
