#pragma once

#include <QObject>
#include <QString>

class QLocalServer;

// A named local server that turns each connection's one frame into a command number.
class IpcServer : public QObject
{
    Q_OBJECT

public:
    explicit IpcServer(QObject* parent = nullptr);

    // Starts listening under the name, in the user's runtime folder and for this user only. A socket
    // file that a dead server left behind is replaced; a live server's is not.
    bool Listen(const QString& name);

signals:
    void sig_OnCommand(int command);

private slots:
    void OnConnect();
    void OnFrame(const QString& text);

private:
    bool ListenAt(const QString& name, const QString& path, QString& error);

    QLocalServer* server_ = nullptr;
};
