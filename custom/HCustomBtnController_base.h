#pragma once

// Base of the controllers of the customer buttons in the head bar. The edition settings own at
// most one; they delete it through this base, hence the virtual destructor.
class HCustomBtnController_base
{
public:
    HCustomBtnController_base() = default;
    virtual ~HCustomBtnController_base() = default;
    HCustomBtnController_base(const HCustomBtnController_base&) = delete;
    HCustomBtnController_base& operator=(const HCustomBtnController_base&) = delete;
};
