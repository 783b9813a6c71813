/*
 * Runs one loopback service for the test program and points the client library at it. Start loads
 * the demo data, adds routes that answer from the fixture's message list, starts the service and
 * then hands its port, certificates and token to the client. SetMessages swaps the list, and the
 * routes turn its entries into JSON when a request comes in. The list and the service's state are
 * guarded by the same mutex, because requests are handled on the service's own threads.
 */
#include "ViewerFixture.h"
#include "app/AppShell.h"
#include "common/session/SessionStore.h"

#include "Norvaneapi.h"
#include "common/session/TeamPool.h"
#include "routes/ServiceRoutes.h"
#include "routes/ServiceTokens.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutexLocker>
#include <QPainter>
#include <QSslCertificate>
#include <QStandardPaths>
#include <QUrlQuery>
#include <QWidget>

namespace {

constexpr qint64 kStart = 1766300000; // a fixed day, so that the days of the messages are known

// Carries no port: Start sets a single one for the roles, which differ here by host name.
server_info Role(ServiceRole role)
{
    server_info info;
    info.host = LoopbackService::host(role);
    info.scheme = 2;
    return info;
}

QJsonObject MessageObject(const TestMessage& m)
{
    // Odd ids are sent by Colleague and even ones by Me. The time grows with the day and the id:
    // id 3 on day 1 gives 1766300000 + 86400 + 180 = 1766386580.
    QJsonObject o{{"msg", qint64(m.id)},
                  {"user", qint64(m.id % 2 ? Colleague : Me)},
                  {"type", m.media.isEmpty() ? 1 : 2},
                  {"content", QStringLiteral("Message %1").arg(m.id)},
                  {"len", QStringLiteral("Message %1").arg(m.id).size()},
                  {"created", kStart + m.day * 86400 + qint64(m.id) * 60},
                  {"team", qint64(TestTeam)},
                  {"room", qint64(TestRoom)}};
    if (!m.media.isEmpty()) {
        // The id has to stay "m-" plus digits, because the picture route in Start matches that
        // form. The chat viewer test builds its opening file with the same id, name and size, so a
        // change here must be made there too.
        const QString id = QStringLiteral("m-%1").arg(m.id);
        o.insert("file", QJsonObject{{"id", id},
                                     {"owner", qint64(Colleague)},
                                     {"type", m.media},
                                     {"name", id + (m.media == QLatin1String("video") ? ".mp4" : ".png")},
                                     {"size", 1000 + qint64(m.id)},
                                     {"msg", qint64(m.id)},
                                     {"thumbnail", QJsonObject{{"host", LoopbackService::host(ServiceRole::File)},
                                                               {"path", QStringLiteral("/thumb/%1").arg(id)},
                                                               {"width", 640},
                                                               {"height", 400}}}});
    }
    return o;
}

void JsonBody(ServiceReply& reply, const QJsonObject& o)
{
    reply.body = QJsonDocument(o).toJson(QJsonDocument::Compact);
}

} // namespace

msg_info Row(int type, quint64 msg, const QString& content, quint64 user)
{
    msg_info m;
    m.type = type;
    m.msg = msg;
    m.user = user;
    m.content = content;
    m.team = TestTeam;
    m.room = TestRoom;
    // The same value as kStart. It does not depend on msg, so rows built here share one time and
    // differ by their index.
    m.created = 1766300000;
    return m;
}

ViewerFixture& Fixture()
{
    // Built on the first call and shared by the suites from then on. Messages set by one test
    // therefore stay until another test replaces them.
    static ViewerFixture fixture;
    return fixture;
}

QImage ViewerFixture::SamplePicture(int width, int height, const QString& label)
{
    QImage image(width, height, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient gradient(0, 0, width, height);
    gradient.setColorAt(0, QColor(30, 110, 200));
    gradient.setColorAt(1, QColor(250, 170, 60));
    p.fillRect(image.rect(), gradient);
    if (label.isEmpty())
        return image;
    p.setPen(Qt::white);
    QFont font;
    // An eighth of the height, but at least 12 pixels: a height of 500 gives 62, while 60 would
    // give 7 and is raised to 12.
    font.setPixelSize(std::max(12, height / 8));
    p.setFont(font);
    p.drawText(image.rect(), Qt::AlignCenter, label);
    return image;
}

void ViewerFixture::SetMessages(const QVector<TestMessage>& list)
{
    // The routes read the list under this mutex. They walk it in index order without sorting, so
    // the caller must pass it with ascending ids.
    QMutexLocker lock(&service.stateMutex());
    messages = list;
}

int ViewerFixture::Requests(const QByteArray& pathPart) const
{
    // Looks for pathPart anywhere in the recorded paths and counts a request once. To show that a
    // step sends nothing, a test compares the counts taken before and after it.
    int count = 0;
    for (const RecordedRequest& request : service.requests())
        count += request.path.contains(pathPart);
    return count;
}

bool ViewerFixture::Start()
{
    if (!service.loadDemoData(LoopbackService::defaultDemoData()))
        return false;
    {
        // The inner block gives the mutex back before the routes are added. The token must equal
        // the one handed to the client further down, or its requests would not be those of member
        // 1001.
        QMutexLocker lock(&service.stateMutex());
        ServiceTokens::insertAccessToken(service.state(), QStringLiteral("tok"), Me);
    }
    // Pages of the test room's messages.
    service.route(ServiceRole::Edge, "GET", QStringLiteral("/v\\d+/messages/800/(\\d+)/(\\d+)/(\\d+)"),
                  [this](const RecordedRequest&, const QStringList& c, ServiceReply& reply) {
                      // The pattern captures count, mode and anchor in that order, and the anchor
                      // itself is left out of the page. With ids 1 to 20, count 3 and anchor 10,
                      // mode 1 gives 9, 8, 7 and another mode gives 11, 12, 13. The 800 in the
                      // path is TestRoom written out.
                      QMutexLocker lock(&service.stateMutex());
                      const int count = c.at(0).toInt();
                      const int mode = c.at(1).toInt();
                      const quint64 anchor = c.at(2).toULongLong();
                      QJsonArray page;
                      if (mode == 1) {
                          for (int i = messages.size() - 1; i >= 0 && page.size() < count; --i)
                              if (messages.at(i).id < anchor)
                                  page.append(MessageObject(messages.at(i)));
                      } else {
                          for (int i = 0; i < messages.size() && page.size() < count; ++i)
                              if (messages.at(i).id > anchor)
                                  page.append(MessageObject(messages.at(i)));
                      }
                      JsonBody(reply, {{"msgs", page}});
                  });
    // Pages of the test room's media around the anchor message.
    service.route(ServiceRole::Edge, "GET", QStringLiteral("/v\\d+/room/files/800/(\\d+)/(\\d+)"),
                  [this](const RecordedRequest& request, const QStringList& c, ServiceReply& reply) {
                      QMutexLocker lock(&service.stateMutex());
                      // Here the anchor and the direction come from the query, not the path. A
                      // missing or unreadable msg becomes 0, which gives nothing when older and
                      // starts at the first message otherwise.
                      const QUrlQuery q(QString::fromUtf8(request.query));
                      const int count = c.at(0).toInt();
                      const quint64 anchor = q.queryItemValue("msg").toULongLong();
                      const bool older = q.queryItemValue("reverse") == QLatin1String("1");
                      QJsonArray files;
                      // Skips messages without media and stops adding at count, although the loops
                      // run on to the end. With media on the even ids up to 20 and anchor 16,
                      // older gives 14, 12, 10 and so on, newer gives 18, 20.
                      const auto take = [&](const TestMessage& m) {
                          if (!m.media.isEmpty() && files.size() < count)
                              files.append(MessageObject(m).value("file"));
                      };
                      if (older) {
                          for (int i = messages.size() - 1; i >= 0; --i)
                              if (messages.at(i).id < anchor)
                                  take(messages.at(i));
                      } else {
                          for (const TestMessage& m : qAsConst(messages))
                              if (m.id > anchor)
                                  take(m);
                      }
                      JsonBody(reply, {{"cnt", files.size()}, {"files", files}});
                  });
    // The pictures themselves.
    service.route(ServiceRole::File, "GET", QStringLiteral("/v\\d+/file/10/(m-\\d+)"),
                  [](const RecordedRequest&, const QStringList&, ServiceReply& reply) {
                      // The buffer writes straight into the reply's body. The same picture is sent
                      // whatever id is asked for, and its length is not the size stated in the
                      // file's record.
                      QBuffer buffer(&reply.body);
                      buffer.open(QIODevice::WriteOnly);
                      // No label: text drawn on the service's own threads leaves a font cache for
                      // each of them that Qt never frees.
                      SamplePicture(1200, 800, QString()).save(&buffer, "PNG");
                      reply.contentType = "application/octet-stream";
                  });
    RegisterServiceRoutes(service);
    if (!service.start())
        return false;
    // The port is read after the start has succeeded, and the client needs it before its first
    // request.
    Norvaneapi::SetServicePort(service.port());
    // The service's certificate authority is added to the client's, so that its encrypted
    // connections can be verified.
    Norvaneapi::SetExtraCaCertificates(QSslCertificate::fromPath(LoopbackService::caFile()));
    Norvaneapi::SetServerInfo(Role(ServiceRole::Auth), Role(ServiceRole::Edge), Role(ServiceRole::Event),
                              Role(ServiceRole::File));
    Norvaneapi::SetDispatcherInfo(api_version_1, LoopbackService::host(ServiceRole::Dispatcher));
    // The chat viewer test shortens these timeouts and afterwards sets the same two values again,
    // so keep both places equal.
    Norvaneapi::SetRequestTimeouts(10000, 10000);
    Norvaneapi::SetTokenType(QStringLiteral("Bearer"));
    Norvaneapi::SetAccessToken(QStringLiteral("tok"));
    SessionStore::GetInstance()->SetMyUserIndex(Me);
    // The viewers download through the shell's head bar.
    AppShell::Register();
    // Names both senders that MessageObject uses, so that a lookup in the pool finds them.
    for (const auto& [user, name] : {std::pair<quint64, const char*>{Me, "Demo User"}, {Colleague, "Mina Park"}}) {
        user_info member;
        member.index = user;
        member.team = TestTeam;
        member.name = QString::fromUtf8(name);
        TeamPool::GetInstance()->SetUserInfo(member);
    }
    return true;
}
