#include "DirectoryTableReader.h"

#include <QPair>
#include <QXmlStreamReader>

namespace {

bool IsRow(const QStringRef& name)
{
    return name == QLatin1String("Table") || name == QLatin1String("Table1");
}

} // namespace

void DirectoryTableReader::SetIndexes(quint64 team, const QString& callerId, quint64 callerUser,
                                      const QString& calleeId, quint64 calleeUser)
{
    team_ = team;
    callerId_ = callerId;
    callerUser_ = callerUser;
    calleeId_ = calleeId;
    calleeUser_ = calleeUser;
}

void DirectoryTableReader::ParseAll(const QString& text)
{
    rows_.clear();
    Parse(text);
}

custom_user_info DirectoryTableReader::ParseMember(const QString& text)
{
    row_.Reset();
    Parse(text);
    return row_;
}

void DirectoryTableReader::Parse(const QString& text)
{
    field_ = nullptr;
    QXmlStreamReader reader(text);
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            OnStartElement(reader.name());
            break;
        case QXmlStreamReader::Characters:
            OnCharacters(reader.text());
            break;
        case QXmlStreamReader::EndElement:
            OnEndElement(reader.name());
            break;
        default:
            break;
        }
    }
    field_ = nullptr;
}

void DirectoryTableReader::OnStartElement(const QStringRef& name)
{
    if (IsRow(name)) {
        row_.Reset();
        field_ = nullptr;
        return;
    }
    field_ = ColumnField(name);
    // A column given twice keeps its last value; the reader may hand one text over in pieces.
    if (field_)
        field_->clear();
}

void DirectoryTableReader::OnCharacters(const QStringRef& text)
{
    if (field_)
        field_->append(text);
}

void DirectoryTableReader::OnEndElement(const QStringRef& name)
{
    field_ = nullptr;
    if (!IsRow(name) || row_.id.isEmpty())
        return;
    if (team_ != 0 && callerUser_ != 0 && row_.id == callerId_) {
        row_.team_index = team_;
        row_.user_index = callerUser_;
    }
    if (team_ != 0 && calleeUser_ != 0 && row_.id == calleeId_) {
        row_.team_index = team_;
        row_.user_index = calleeUser_;
    }
    rows_.append(row_);
}

QString* DirectoryTableReader::ColumnField(const QStringRef& name)
{
    static const QVector<QPair<QString, QString custom_user_info::*>> columns = {
        {QStringLiteral("ID"), &custom_user_info::id},
        {QStringLiteral("내선"), &custom_user_info::extension},
        {QStringLiteral("핸드폰"), &custom_user_info::mobile},
        {QStringLiteral("부재"), &custom_user_info::absence},
        {QStringLiteral("인수인계자"), &custom_user_info::handover},
        {QStringLiteral("인수인계자직위"), &custom_user_info::handover_position},
        {QStringLiteral("인수인계자내선"), &custom_user_info::handover_extension},
        {QStringLiteral("근무형태"), &custom_user_info::work_type},
    };
    for (const auto& column : columns)
        if (name == column.first)
            return &(row_.*column.second);
    return nullptr;
}
