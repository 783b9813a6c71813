#pragma once

#include "CustomData_Palvex.h"
#include "CustomUserInfo.h"

// The one object through which the rest of the program reaches the customer edition's add-on.
// The edition settings create it on first request and delete it at exit. Each operation passes its
// call on to the telephony controller.
class CustomData
{
public:
    CustomData();
    virtual ~CustomData();
    CustomData(const CustomData&) = delete;
    CustomData& operator=(const CustomData&) = delete;

    // Makes the edition settings create this class on their first GetCustomData; called once at
    // start-up by every program and test that reaches the customer data.
    static void RegisterMaker();

    // A copy of the member's record; the default record while the member has none. Never blocks.
    custom_user_info GetUserInfo(quint64 team, quint64 user) const;
    // After sign-in: phone states received from now on mark who is on the phone.
    void StartCallMonitor();
    // At log-out: the telephony connection closes and every record is gone.
    void StopCallMonitor();
    // After each complete load of the teams; returns at once, the records arrive later.
    void LoadUserDirectory();
    // Ring requests from the signed-in member (caller) to a colleague; they return at once.
    void RequestCallHotline(quint64 team, quint64 caller, quint64 callee);
    void RequestCallMobile(quint64 team, quint64 caller, quint64 callee);
    void RequestUserInfo(quint64 team, quint64 user);

    CustomData_Palvex* GetController() { return &controller_; }

private:
    CustomData_Palvex controller_;
};
