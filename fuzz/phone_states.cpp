// Feeds arbitrary bytes, as the telephony server's stream, to the phone-state reader in reads of
// varying size (the first byte chooses the size): whatever comes, every item handed out has the
// form the controller reads, and nothing crashes, leaks or hangs.
#include "custom/PhoneStateStream.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const size_t chunk = size_t(data[0] % 16) + 1;
    PhoneStateStream stream;
    for (size_t at = 1; at < size; at += chunk) {
        const size_t length = at + chunk <= size ? chunk : size - at;
        const QByteArray read(reinterpret_cast<const char*>(data + at), int(length));
        for (const PhoneStateItem& item : stream.Feed(read)) {
            if (item.extension.isEmpty() || item.state.isEmpty() ||
                item.extension.size() + 1 + item.state.size() != PhoneStateStream::kItemLength ||
                item.extension.contains(QLatin1Char(',')) || item.state.contains(QLatin1Char('_')))
                std::abort();
        }
    }
    return 0;
}
