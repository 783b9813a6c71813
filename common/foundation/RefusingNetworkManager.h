#pragma once

#include <QNetworkAccessManager>

// A network access manager that answers every request with a refusal and opens no connection.
class RefusingNetworkManager : public QNetworkAccessManager
{
    Q_OBJECT
public:
    explicit RefusingNetworkManager(QObject* parent = nullptr);

    int refusedCount() const { return refused_; }

signals:
    void sig_Refused(const QUrl& url);

protected:
    QNetworkReply* createRequest(Operation operation, const QNetworkRequest& request,
                                 QIODevice* outgoingData = nullptr) override;

private:
    int refused_ = 0;
};
