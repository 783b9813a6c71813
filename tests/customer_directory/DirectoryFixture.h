#pragma once

#include "LoopbackService.h"

#include <QByteArray>
#include <QList>
#include <QString>

// The loopback service with the demo directory, and the settings that point the customer edition's
// directory and make-call clients at it. One per test program.
class DirectoryFixture
{
public:
    bool Start();
    LoopbackService& Service() { return service_; }

    // The directory endpoint at this host and path (https unless a scheme is given), on the
    // service's port unless another is given.
    void PointDirectoryAt(const QString& host, const QString& path, const QString& scheme = QStringLiteral("https"),
                          quint16 port = 0);
    void PointDirectoryAtService();
    QList<RecordedRequest> RequestsTo(const QByteArray& pathPart) const;

    // A member of the team pool with this login id (empty for none).
    static void AddMember(quint64 team, quint64 user, const QString& account);

    static QString LogText();
    static void ClearLog();
    // The code of the newest "soap ret [%d]" line of the log; -1 when there is none.
    static int LastSoapCode();

private:
    LoopbackService service_;
};

DirectoryFixture& Fixture();
