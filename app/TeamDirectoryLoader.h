#pragma once

#include "common/session/DirectoryReply.h"

#include <QElapsedTimer>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QTimer>

#include <memory>

template<class T>
class QFutureWatcher;

// Teams' full directory replies on their way into the team pool: each is read on a worker thread,
// then applied on the GUI thread a slice at a time, so that a team of tens of thousands of members
// never holds up the windows for more than a slice. The teams are applied in the order their
// replies were read; a team's newer reply replaces one still pending.
class TeamDirectoryLoader : public QObject
{
    Q_OBJECT

public:
    static constexpr int DefaultSliceMs = 8;

    explicit TeamDirectoryLoader(QObject* parent = nullptr);
    ~TeamDirectoryLoader() override;

    void Load(quint64 team, const QJsonObject& reply);
    bool IsLoading(quint64 team) const;
    // Drops every pending reply: nothing more is applied and nothing is signalled.
    void Clear();
    // How long one slice may run before the event loop gets its turn.
    void SetSliceTime(int ms) { sliceMs_ = ms; }

signals:
    // The reply is in the pool, or stopped applying because the pool no longer holds the team.
    void sig_TeamApplied(quint64 team);

private:
    void OnRead(quint64 team);
    void ApplySlice();
    void Forget(quint64 team);

    // A read reply comes shared, not as a copy: a copy would share its entries with the future's
    // own, and applying it would then copy all of them on the GUI thread.
    using ReadWatcher = QFutureWatcher<std::shared_ptr<DirectoryReply>>;

    QHash<quint64, ReadWatcher*> reading_;
    QList<std::shared_ptr<DirectoryReply>> applying_; // the first one is applied first
    std::shared_ptr<DirectoryReply> applied_;         // all in, signalled at the next slice
    QTimer sliceTimer_;
    int sliceMs_ = DefaultSliceMs;
};
