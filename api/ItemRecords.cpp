#include "ItemRecords.h"
#include "CallRecords.h"

// The polymorphic records anchor their virtual tables in the library.
file_info::~file_info() = default;
folder_info::~folder_info() = default;
common_Ret::~common_Ret() = default;
