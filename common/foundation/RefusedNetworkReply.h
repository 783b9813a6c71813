#pragma once

#include <QNetworkReply>

// A reply that never touches the network: it ends at once with "access denied".
class RefusedNetworkReply : public QNetworkReply
{
    Q_OBJECT
public:
    RefusedNetworkReply(QNetworkAccessManager::Operation operation, const QNetworkRequest& request,
                        QObject* parent = nullptr);

    void abort() override {}
    qint64 bytesAvailable() const override { return 0; }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char*, qint64) override { return -1; }

private:
    void OnRefuse();
};
