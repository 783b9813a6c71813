// Feeds arbitrary bytes, as the directory service's data-set text, to the table reader: whatever
// comes, every kept row has a login id, and nothing crashes, leaks or hangs.
#include "custom/DirectoryTableReader.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), int(size));
    DirectoryTableReader reader;
    reader.SetIndexes(10, QStringLiteral("a"), 1, QStringLiteral("b"), 2);
    reader.ParseAll(text);
    reader.ParseMember(text);
    for (const custom_user_info& row : reader.Rows())
        if (row.id.isEmpty())
            std::abort();
    return 0;
}
