#include "CustomEventNotify.h"

CustomEventNotify::CustomEventNotify()
    : QEvent(EventType)
{}

CustomEventNotify::~CustomEventNotify() = default;
