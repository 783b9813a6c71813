#pragma once

// The file readers of particular lists, and what the read calls do to a whole page: the sort of a
// page that reaches its caller in ascending order, and values that the reply gives once per page.
// The record readers themselves are declared in WireRead.h and defined in ItemReaders.cpp.

#include "FieldTable.h"
#include "WireRead.h"

#include <algorithm>

namespace wire {

// The text block's two fields for a record's field table; the reader calls finishText after.
template<class Record>
constexpr Field<Record> kLengthField = field<Record, &Record::len, length<decltype(Record::len)>>("len");
template<class Record>
constexpr Field<Record> kContentField = textField<Record, &Record::content>("content");

// A file of a shared-files list: the file and its "msg" and "user".
void readSharedFile(const QJsonObject& object, file_info& out);
// The file attached to a message (or a room's last message), when the object is not empty.
void readAttachment(const QJsonValue& value, quint64 msg, file_info& out);
bool readAttachment(JsonBytes& in, quint64 msg, file_info& out);
// The message id an attachment holds until its record's own id is read.
constexpr quint64 kAttachedToRecord = kAllOnesId;
// An entry of the cloud storage: no owner, "folder" a type of its own, "modified" for folder listings.
void readStorageEntry(const QJsonObject& object, bool modified, file_info& out);

// The file attached to a record with a message id, for the record's field table: the record's own
// "msg" may come after "file", so the file takes it in finishAttachment.
template<class Record>
constexpr Field<Record> kAttachmentField = {
    fieldKey("file"), [](const QJsonValue& value, Record& out) { readAttachment(value, kAttachedToRecord, out.file); },
    [](JsonBytes& in, Record& out) { return readAttachment(in, kAttachedToRecord, out.file); }};
// The members of a chat, by id.
template<class Record>
constexpr Field<Record> kUsersField = {fieldKey("users"),
                                       [](const QJsonValue& value, Record& out) { out.users = ids(value); },
                                       [](JsonBytes& in, Record& out) { return ids(in, out.users); }};
template<class Record>
void finishAttachment(Record& out)
{
    if (out.file.msg == kAttachedToRecord)
        out.file.msg = out.msg;
}

// An unstable sort in ascending order of an unsigned 64-bit id.
template<class T>
void sortAscending(QVector<T>& records, quint64 T::*key)
{
    const auto less = [key](const T& a, const T& b) { return a.*key < b.*key; };
    // Pages mostly come newest first: turning them round is enough, and moves each record once.
    if (std::is_sorted(records.rbegin(), records.rend(), less))
        std::reverse(records.begin(), records.end());
    else
        std::sort(records.begin(), records.end(), less);
}

// Sets one member of every record to the same value: what the reply does not carry per record.
template<class T, class V>
void fill(QVector<T>& records, V T::*member, const V& value)
{
    for (T& record : records)
        record.*member = value;
}

} // namespace wire
