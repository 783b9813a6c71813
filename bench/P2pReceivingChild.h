#pragma once

#include "BoxAnswerer.h"
#include "LeanStopAndWait.h"
#include "LoopbackService.h"

#include "api/Norvaneapi.h"
#include "transfer/FileRecvTransfer.h"
#include "transfer/P2P_SessionRequest.h"
#include "transfer/P2P_SessionWidget.h"

#include <QCoreApplication>
#include <QProcess>
#include <QSocketNotifier>
#include <QSslCertificate>
#include <QTcpSocket>

#include <cstdio>
#include <iostream>
#include <memory>
#include <string>

// The receiving member of a direct transfer as a process of its own, as it is on a colleague's
// machine: the benchmark program started again with "--receive". It listens, prints "port N", and
// for every line "receive SESSION SENDER_PORT RELAY FOLDER" on its standard input takes that
// session into FOLDER, answering "done" or "failed". For a line "echo PORT" it connects to PORT and
// answers every BlockFrameSize bytes with AckFrameSize bytes, as the receiver's acknowledgements
// would, until the other end closes; then it answers "done". For a line "lean PORT" it does the
// same with blocking sockets and the cipher (LeanStopAndWait::Receive), answering "done" or
// "failed"; "lean PORT FILE" also writes the blocks to FILE. It ends when its input closes.
class P2pReceivingChild : public QObject
{
public:
    // The frames of one data block and of its acknowledgement under the packet cipher.
    static constexpr int BlockFrameSize = 5 + 65552;
    static constexpr int AckFrameSize = 5 + 16;

    // In the child, inside its application object.
    int Run()
    {
        Norvaneapi::SetExtraCaCertificates(QSslCertificate::fromPath(LoopbackService::caFile()));
        Norvaneapi::SetTokenType(QStringLiteral("Bearer"));
        Norvaneapi::SetAccessToken(QStringLiteral("tok"));
        P2P_SessionRequest::SetDelays(300, 3000);
        BoxAnswerer boxes;
        P2P_SessionWidget manager;
        if (!manager.Listen(0))
            return 1;
        connect(&manager, &P2P_SessionWidget::sig_TransferCreated, this,
                [this](P2P_SessionRequest*, FileTransfer* transfer) {
                    if (auto* recv = qobject_cast<FileRecvTransfer*>(transfer))
                        Follow(recv);
                });
        QSocketNotifier input(0, QSocketNotifier::Read);
        connect(&input, &QSocketNotifier::activated, this, [&] {
            std::string line;
            if (!std::getline(std::cin, line)) {
                QCoreApplication::quit();
                return;
            }
            const QStringList words = QString::fromStdString(line).split(QLatin1Char(' '));
            if (words.size() == 2 && words[0] == QLatin1String("echo"))
                return Echo(quint16(words[1].toUInt()));
            if ((words.size() == 2 || words.size() == 3) && words[0] == QLatin1String("lean"))
                return Answer(LeanStopAndWait::Receive(quint16(words[1].toUInt()), words.value(2)) ? "done" : "failed");
            if (words.size() != 5 || words[0] != QLatin1String("receive"))
                return Answer("failed");
            folder_ = words[4];
            manager.AddSession(0, QStringLiteral("Demo"), words[1], P2P_SessionRequest::Receiver,
                               QStringLiteral("127.0.0.1"), QStringLiteral("127.0.0.1"), words[2].toInt(), {},
                               words[3]);
            manager.RequestSession(words[1]);
        });
        std::printf("port %d\n", manager.ListenPort());
        std::fflush(stdout);
        return QCoreApplication::exec();
    }

    // In the parent: the child started, its port read; 0 when it did not start in time.
    static quint16 Start(QProcess& child, int waitMs)
    {
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--receive")});
        if (!child.waitForReadyRead(waitMs))
            return 0;
        const QByteArray line = child.readLine().trimmed();
        return line.startsWith("port ") ? quint16(line.mid(5).toUInt()) : 0;
    }

private:
    void Echo(quint16 port)
    {
        auto* socket = new QTcpSocket(this);
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        socket->setSocketOption(QAbstractSocket::SendBufferSizeSocketOption, FileTransfer::SendBufferSize);
        auto pending = std::make_shared<qint64>(0);
        connect(socket, &QIODevice::readyRead, socket, [socket, pending] {
            for (*pending += socket->readAll().size(); *pending >= BlockFrameSize; *pending -= BlockFrameSize)
                socket->write(QByteArray(AckFrameSize, '0'));
            socket->flush();
        });
        connect(socket, &QAbstractSocket::disconnected, this, [socket] {
            socket->deleteLater();
            Answer("done");
        });
        socket->connectToHost(QHostAddress::LocalHost, port);
    }

    void Follow(FileRecvTransfer* transfer)
    {
        connect(transfer, &FileRecvTransfer::sig_ListReceived, transfer, [this, transfer] {
            QString error;
            if (!transfer->Accept(folder_, error))
                Answer("failed");
        });
        connect(transfer, &FileTransfer::sig_Completed, this, [this] { Answer("done"); });
        connect(transfer, &FileTransfer::sig_Cancelled, this, [this] { Answer("failed"); });
    }

    static void Answer(const char* word)
    {
        std::printf("%s\n", word);
        std::fflush(stdout);
    }

    QString folder_;
};
