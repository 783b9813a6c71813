#include "CustomData.h"

#include "common/foundation/EditionConfig.h"

#include <memory>

CustomData::CustomData() = default;

CustomData::~CustomData() = default;

void CustomData::RegisterMaker()
{
    SetCustomDataMaker([]() -> std::shared_ptr<CustomData> { return std::make_shared<CustomData>(); });
}

custom_user_info CustomData::GetUserInfo(quint64 team, quint64 user) const
{
    return controller_.GetUserInfo(team, user);
}

void CustomData::StartCallMonitor()
{
    controller_.StartCallMonitor();
}

void CustomData::StopCallMonitor()
{
    controller_.StopCallMonitor();
}

void CustomData::LoadUserDirectory()
{
    controller_.LoadUserDirectory();
}

void CustomData::RequestCallHotline(quint64 team, quint64 caller, quint64 callee)
{
    controller_.RequestCallHotline(team, caller, callee);
}

void CustomData::RequestCallMobile(quint64 team, quint64 caller, quint64 callee)
{
    controller_.RequestCallMobile(team, caller, callee);
}

void CustomData::RequestUserInfo(quint64 team, quint64 user)
{
    controller_.RequestUserInfo(team, user);
}
