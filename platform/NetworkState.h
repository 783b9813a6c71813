#pragma once

#include "ReplaceableSource.h"

// Whether the machine has a working network connection: an interface that is up and running, is not
// the loopback and has an address.
class NetworkState : public ReplaceableSource<NetworkState>
{
public:
    virtual ~NetworkState() = default;
    virtual bool IsOnline() = 0;

    static NetworkState& Current();
};
