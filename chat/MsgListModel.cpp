/*
 * Owns the records of the list and serves them as copies through data() and as live pointers
 * through GetMsg and the finders. A new message goes through AddMessage, which has insertRows make
 * a blank record, fills it with setData and then announces the change itself. Removing a row
 * deletes its record, so a pointer must not be kept past that. CopyText turns a record into the
 * text that DisplayRole returns.
 */
#include "MsgListModel.h"

#include "common/foundation/MarkupText.h"
#include "common/foundation/TimeFormat.h"
#include "common/session/TeamPool.h"
#include "common/widgets/DpiScale.h"
#include "common/widgets/PixmapHelpers.h"

#include <QCoreApplication>
#include <QTextDocument>

namespace {

bool IsRealMessage(const msg_info* m)
{
    return m->type == MsgText || m->type == MsgFile;
}

QString tr(const char* text)
{
    // The fixed context puts these helpers' strings in the same translation group as the class's
    // own tr().
    return QCoreApplication::translate("MsgListModel", text);
}

QString NameWithHonorific(quint64 team, quint64 user)
{
    return TeamPool::GetInstance()->GetUserName(team, user) + tr("sir");
}

QString ShownText(const msg_info& m)
{
    QTextDocument document;
    document.setPlainText(m.shortened ? m.content + QStringLiteral("...") : m.content);
    QVector<TagRange> tags;
    ConvertHashTagMarkup(&document, tags);
    return document.toPlainText();
}

} // namespace

MsgListModel::MsgListModel(QObject* parent)
    : QAbstractListModel(parent)
    , placeholder_(LoadPixmap(QStringLiteral(":/Norvane/image/img_none.png")))
{
    qRegisterMetaType<msg_info>("msg_info");
    // Scaling a null pixmap would only log a warning, so a picture that failed to load stays null.
    if (!placeholder_.isNull())
        placeholder_ = placeholder_.scaledToWidth(ScaleByDpi(80), Qt::SmoothTransformation);
}

MsgListModel::~MsgListModel()
{
    qDeleteAll(rows_);
}

int MsgListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : rows_.size();
}

QVariant MsgListModel::data(const QModelIndex& index, int role) const
{
    const msg_info* m = GetMsg(index);
    if (!m)
        return QVariant();
    if (role == MsgInfoRole)
        return QVariant::fromValue(*m);
    if (role == Qt::DisplayRole)
        return CopyText(*m);
    return QVariant();
}

// Overwrites the record in place, so pointers from GetMsg see the new content. A value of another
// type resets the record to a blank msg_info and still counts as success.
bool MsgListModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    msg_info* m = GetMsg(index);
    if (!m || role != MsgInfoRole)
        return false;
    *m = value.canConvert<msg_info>() ? value.value<msg_info>() : msg_info();
    return true;
}

bool MsgListModel::insertRows(int row, int count, const QModelIndex& parent)
{
    if (count <= 0 || parent.isValid())
        return false;
    if (row < 0 || row > rows_.size())
        row = rows_.size();
    // The begin and end calls must enclose the change to rows_, or attached views and persistent
    // indexes fall out of step with it.
    beginInsertRows(QModelIndex(), row, row + count - 1);
    for (int i = 0; i < count; ++i)
        rows_.insert(row, new msg_info);
    endInsertRows();
    return true;
}

bool MsgListModel::removeRows(int row, int count, const QModelIndex& parent)
{
    if (rows_.isEmpty() || row < 0 || row >= rows_.size() || count == 0 || parent.isValid())
        return false;
    // With 10 rows, removing 5 from row 7 is cut to 3.
    if (count < 0 || row + count > rows_.size())
        count = rows_.size() - row;
    beginRemoveRows(QModelIndex(), row, row + count - 1);
    // Each removal moves the later records up, so the next one to delete is again at row.
    for (int i = 0; i < count; ++i)
        delete rows_.takeAt(row);
    endRemoveRows();
    return true;
}

QModelIndex MsgListModel::AddMessage(int row, const msg_info& message)
{
    if (row < 0 || row > rows_.size())
        row = rows_.size();
    if (!insertRow(row))
        return QModelIndex();
    const QModelIndex at = index(row);
    msg_info shown = message;
    // The changes go into the copy. kAllOnesId as owner is the mark that GetThumbnail and the
    // view's download and cloud handlers test for.
    if (shown.type == MsgFile && shown.file.id.isEmpty()) {
        // A file message whose file the service does not name would take no space at all: it
        // shows as a file that is gone instead.
        shown.file.type = 1;
        shown.file.owner = kAllOnesId;
    }
    setData(at, QVariant::fromValue(shown), MsgInfoRole);
    // Views were told of the row while its record was still blank, and setData is silent, so this
    // signal makes them read it again.
    emit dataChanged(at, at, {});
    return at;
}

QModelIndex MsgListModel::AppendMessage(const msg_info& message)
{
    return AddMessage(-1, message);
}

msg_info* MsgListModel::GetMsg(const QModelIndex& index) const
{
    // An index from another model, or one past the end after rows were removed, yields null
    // instead of a wrong record.
    if (!index.isValid() || index.model() != this || index.row() >= rows_.size())
        return nullptr;
    return rows_.at(index.row());
}

msg_info* MsgListModel::FirstMsg() const
{
    return rows_.isEmpty() ? nullptr : rows_.first();
}

msg_info* MsgListModel::LastMsg() const
{
    return rows_.isEmpty() ? nullptr : rows_.last();
}

msg_info* MsgListModel::GetFirstMsg() const
{
    for (msg_info* m : rows_) {
        if (IsRealMessage(m))
            return m;
    }
    return nullptr;
}

msg_info* MsgListModel::GetLastMsg() const
{
    for (auto it = rows_.crbegin(); it != rows_.crend(); ++it) {
        if (IsRealMessage(*it))
            return *it;
    }
    return nullptr;
}

// Searches from the top in linear time; if two rows hold the same number, the upper one wins.
int MsgListModel::FindRow(quint64 msgIndex) const
{
    if (msgIndex == 0)
        return -1;
    for (int row = 0; row < rows_.size(); ++row) {
        if (rows_.at(row)->msg == msgIndex)
            return row;
    }
    return -1;
}

msg_info* MsgListModel::FindMsg(quint64 msgIndex) const
{
    const int row = FindRow(msgIndex);
    return row < 0 ? nullptr : rows_.at(row);
}

QModelIndex MsgListModel::FindMsgIndex(quint64 msgIndex) const
{
    const int row = FindRow(msgIndex);
    return row < 0 ? QModelIndex() : index(row);
}

QString MsgListModel::CopyText(const msg_info& m)
{
    const QString name = TeamPool::GetInstance()->GetUserName(m.team, m.user);
    const QString time = FormatTimeAmPm(qint64(m.created));
    switch (m.type) {
    case MsgText:
        // Passing all strings in one arg call replaces the places in a single pass, so a "%1"
        // typed in a message stays as typed.
        return QStringLiteral("[%1] [%2] %3").arg(name, time, ShownText(m));
    case MsgFile:
        return QStringLiteral("[%1] [%2] %3 (%4) (%5)")
            .arg(name, time, tr("File"), m.file.name, FormatFileSize(qint64(m.file.size)));
    case MsgInvite: {
        QString invited;
        for (quint64 user : m.users)
            invited += NameWithHonorific(m.team, user) + QStringLiteral(", ");
        // Drops the last separator: "A, B, " becomes "A, B". With no users the text is empty and
        // stays so.
        invited.chop(2);
        return tr("%0 invite %1.").arg(NameWithHonorific(m.team, m.user), invited);
    }
    case MsgQuit:
        return tr("%0 quit.").arg(NameWithHonorific(m.team, m.user));
    case RowNotice:
    case RowDate:
        return m.content;
    // Widget, upload, sending, failed and loading rows have no copy text.
    default:
        return QString();
    }
}
