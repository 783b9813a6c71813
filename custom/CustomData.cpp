#include "CustomData.h"

CustomData::CustomData() = default;

CustomData::~CustomData() = default;

// Records come only from a directory load of the telephony add-on; until one has run, every
// member reads as the default record.
custom_user_info CustomData::GetUserInfo(quint64 team, quint64 user) const
{
    Q_UNUSED(team);
    Q_UNUSED(user);
    return custom_user_info();
}
