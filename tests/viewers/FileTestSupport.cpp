/*
 * Plants files in the loopback service's state and reads saved ones back, so that a download test
 * can compare both ends.
 */
#include "FileTestSupport.h"

#include "ViewerFixture.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QMutexLocker>

file_info MessageFileRecord(const QString& id, quint64 msg, quint64 owner, const QString& name, qint64 size)
{
    file_info f;
    f.id = id;
    f.msg = msg;
    f.owner = owner;
    f.type = 1;
    f.name = name;
    f.size = quint64(size);
    return f;
}

file_info StoreMessageFile(const QString& id, quint64 msg, const QByteArray& content, quint64 owner,
                           const QString& name)
{
    QMutexLocker lock(&Fixture().service.stateMutex());
    QJsonObject& state = Fixture().service.state();
    // toArray returns a copy, so the new entry reaches the service only through the insert below.
    // The lock covers both steps.
    QJsonArray files = state.value(QStringLiteral("files")).toArray();
    files.append(QJsonObject{{"id", id},
                             {"team", qint64(TestTeam)},
                             {"msg", qint64(msg)},
                             {"owner", qint64(owner)},
                             {"name", name},
                             {"type", "normal"},
                             {"content", QString::fromUtf8(content)}});
    state.insert(QStringLiteral("files"), files);
    // The size counts the bytes of content, while the state holds it decoded from UTF-8. The two
    // agree only for valid UTF-8 text.
    return MessageFileRecord(id, msg, owner, name, content.size());
}

QStringList FolderNames(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    // An unreadable file and an empty one both give an empty array.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
