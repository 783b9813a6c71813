#include "DirectoryFixture.h"

#include "common/foundation/EditionConfig.h"
#include "common/foundation/Log.h"
#include "common/foundation/Logger.h"
#include "common/session/TeamPool.h"
#include "custom/CustomData.h"
#include "routes/ServiceRoutes.h"

#include <QFile>
#include <QRegularExpression>
#include <QSslCertificate>
#include <QSslConfiguration>

DirectoryFixture& Fixture()
{
    static DirectoryFixture fixture;
    return fixture;
}

bool DirectoryFixture::Start()
{
    if (!service_.loadDemoData(LoopbackService::defaultDemoData()))
        return false;
    RegisterServiceRoutes(service_);
    if (!service_.start())
        return false;
    qputenv("NORVANE_CA_FILE", LoopbackService::caFile().toUtf8());
    qputenv("NORVANE_MAKECALL_URL", service_.url(ServiceRole::Auth, QString()).toString().toUtf8());
    PointDirectoryAtService();
    CreateEditionConfig();
    CustomData::RegisterMaker();
    // The make-call request goes through Qt's TLS, which trusts the test CA as the program would.
    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    ssl.addCaCertificates(QSslCertificate::fromPath(LoopbackService::caFile(), QSsl::Pem));
    QSslConfiguration::setDefaultConfiguration(ssl);
    SetLogTraceLevel(2);
    return true;
}

void DirectoryFixture::PointDirectoryAt(const QString& host, const QString& path, const QString& scheme, quint16 port)
{
    qputenv("NORVANE_DIRECTORY_URL",
            QStringLiteral("%1://%2:%3%4").arg(scheme, host).arg(port ? port : service_.port()).arg(path).toUtf8());
}

void DirectoryFixture::PointDirectoryAtService()
{
    PointDirectoryAt(LoopbackService::host(ServiceRole::Auth), CustomerDirectoryPath());
}

QList<RecordedRequest> DirectoryFixture::RequestsTo(const QByteArray& pathPart) const
{
    QList<RecordedRequest> found;
    const QList<RecordedRequest> all = service_.requests();
    for (const RecordedRequest& request : all)
        if (request.path.contains(pathPart))
            found << request;
    return found;
}

void DirectoryFixture::AddMember(quint64 team, quint64 user, const QString& account)
{
    user_info member;
    member.team = team;
    member.index = user;
    member.account = account;
    member.name = account;
    member.status = QStringLiteral("approval");
    TeamPool::GetInstance()->SetUserInfo(member);
}

QString DirectoryFixture::LogText()
{
    QFile file(Logger::FilePath());
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

void DirectoryFixture::ClearLog()
{
    QFile::remove(Logger::FilePath());
}

int DirectoryFixture::LastSoapCode()
{
    static const QRegularExpression line(QStringLiteral("soap ret \\[(-?\\d+)\\]"));
    int code = -1;
    QRegularExpressionMatchIterator it = line.globalMatch(LogText());
    while (it.hasNext())
        code = it.next().captured(1).toInt();
    return code;
}
