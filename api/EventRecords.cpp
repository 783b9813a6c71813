#include "EventRecords.h"

get_events_Ret::Event::~Event() = default;

get_events_Ret::~get_events_Ret()
{
    qDeleteAll(events);
}
