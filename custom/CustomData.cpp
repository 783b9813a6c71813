#include "CustomData.h"

CustomData::CustomData() = default;

CustomData::~CustomData() = default;

custom_user_info CustomData::GetUserInfo(quint64 team, quint64 user) const
{
    return controller_.GetUserInfo(team, user);
}
