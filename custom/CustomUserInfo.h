#pragma once

#include <QMetaType>
#include <QString>

// One member's record of the customer directory and telephony add-on. An empty id means the member
// has no directory data; readers test it (or the field they show) before using the record.
struct custom_user_info
{
    quint64 team_index = 0;
    quint64 user_index = 0;
    QString id; // the member's login id as the directory spells it
    QString extension;
    QString mobile;
    QString absence;
    QString handover;
    QString handover_position;
    QString handover_extension;
    QString work_type;
    bool on_call = false; // the member's phone is busy with a call

    // Back to the default record, id included: a directory row without an id of its own must never
    // borrow the one before it and overwrite that member's record.
    void Reset() { *this = custom_user_info(); }
};

// Records cross from the directory workers to the GUI thread by value in queued signals.
Q_DECLARE_METATYPE(custom_user_info)
