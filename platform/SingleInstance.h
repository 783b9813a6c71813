#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;

// One running instance per user session: a lock file and a local server, both named after the
// application identifier in the user's private runtime folder. The first instance holds the lock and
// listens; a later one finds the lock taken and hands a message number to the first over the socket.
class SingleInstance : public QObject
{
    Q_OBJECT

public:
    explicit SingleInstance(const QString& appId, QObject* parent = nullptr);
    ~SingleInstance() override;

    // True when this process now is the instance: the lock is held and the server listens. False when
    // another instance holds the lock, or when the lock or the server cannot be made.
    bool Acquire();
    // Delivers the message number to the running instance, trying to connect for at most timeoutMs
    // (it may be starting up); true when it was written.
    bool NotifyRunning(int message, int timeoutMs);
    // Stops listening and releases the lock; also done by the destructor.
    void Release();
    bool IsHeld() const { return held_; }

    // Where the lock file and the socket live; empty when the identifier cannot name them.
    QString LockPath() const;
    QString SocketPath() const;

signals:
    // A message another start of the program sent.
    void sig_Message(int message);

private slots:
    void OnConnection();

private:
    QString appId_;
    std::unique_ptr<QLockFile> lock_;
    QLocalServer* server_ = nullptr;
    bool held_ = false;
};
