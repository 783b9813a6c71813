#include "P2pCodecTests.h"
#include "SocketPair.h"

#include "platform/SocketSend.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QtTest>

namespace {

// A connected pair of loopback sockets whose send and receive buffers are small, so that the
// system soon stops taking bytes while no event loop turns to read them.
struct SmallBufferPair : SocketPair
{
    bool Connect()
    {
        if (!SocketPair::Connect())
            return false;
        client.setSocketOption(QAbstractSocket::SendBufferSizeSocketOption, 65536);
        accepted->setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, 65536);
        return true;
    }

    // What the receiving end reads until expected bytes are there or the bound passes; the
    // sender's queue drains meanwhile.
    QByteArray ReadAll(int expected)
    {
        QByteArray got = accepted->readAll();
        QElapsedTimer clock;
        clock.start();
        while (got.size() < expected && clock.elapsed() < 10000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            got += accepted->readAll();
        }
        return got;
    }
};

QByteArray Block(int index, int size)
{
    return QByteArray(size, char('a' + index % 26));
}

} // namespace

class TestSocketSend : public QObject
{
    Q_OBJECT

private slots:
    // Whatever the system takes at once and whatever waits in the socket, the peer reads the bytes
    // whole and in the order they were sent.
    void keepsOrder_data()
    {
        QTest::addColumn<int>("blocks");
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("queuedFirst");
        QTest::newRow("one small frame") << 1 << 21 << false;
        QTest::newRow("more than the system buffers hold") << 40 << 65557 << false;
        QTest::newRow("behind bytes already waiting in the socket") << 3 << 21 << true;
        QTest::newRow("large, behind bytes already waiting") << 20 << 65557 << true;
    }
    void keepsOrder()
    {
        QFETCH(int, blocks);
        QFETCH(int, size);
        QFETCH(bool, queuedFirst);
        SmallBufferPair pair;
        QVERIFY(pair.Connect());
        QByteArray expected;
        if (queuedFirst) {
            // Written but not flushed: the socket holds these bytes until its event loop turns.
            expected = QByteArray("queued first");
            pair.client.write(expected);
            QVERIFY(pair.client.bytesToWrite() > 0);
        }
        for (int i = 0; i < blocks; ++i) {
            const QByteArray block = Block(i, size);
            QCOMPARE(SendOnSocket(&pair.client, block.constData(), block.size()), qint64(block.size()));
            expected += block;
        }
        // Rows of many blocks are about what the system did not take at once.
        QCOMPARE(pair.client.bytesToWrite() > 0, blocks > 3);
        const QByteArray got = pair.ReadAll(expected.size());
        QCOMPARE(got.size(), expected.size());
        QVERIFY(got == expected);
        QCOMPARE(pair.client.state(), QAbstractSocket::ConnectedState);
    }

    // Writing on after the peer is gone neither stops the program nor passes for success: the
    // socket reports the lost connection as usual.
    void reportsLostPeer()
    {
        SmallBufferPair pair;
        QVERIFY(pair.Connect());
        QSignalSpy failed(&pair.client, &QAbstractSocket::errorOccurred);
        pair.accepted->abort();
        const QByteArray block = Block(0, 65557);
        QElapsedTimer clock;
        clock.start();
        // The first writes may still be taken; the peer's reset fails the ones after.
        while (failed.isEmpty() && pair.client.state() == QAbstractSocket::ConnectedState && clock.elapsed() < 10000) {
            SendOnSocket(&pair.client, block.constData(), block.size());
            failed.wait(20);
        }
        QVERIFY(!failed.isEmpty());
        QCOMPARE(SendOnSocket(&pair.client, block.constData(), block.size()), qint64(-1));
    }
};

QObject* NewSocketSendTest()
{
    return new TestSocketSend;
}

#include "tst_socketsend.moc"
