#include "NetworkState.h"

#include <QNetworkInterface>

namespace {

class SystemNetworkState final : public NetworkState
{
public:
    bool IsOnline() override
    {
        const auto interfaces = QNetworkInterface::allInterfaces();
        for (const QNetworkInterface& i : interfaces) {
            const auto flags = i.flags();
            if (flags.testFlag(QNetworkInterface::IsUp) && flags.testFlag(QNetworkInterface::IsRunning) &&
                !flags.testFlag(QNetworkInterface::IsLoopBack) && !i.addressEntries().isEmpty())
                return true;
        }
        return false;
    }
};

} // namespace

NetworkState& NetworkState::Current()
{
    static SystemNetworkState system;
    return Pick(system);
}
