#pragma once

#include "api/CallRecords.h"

// The get_file request for a stored file of the team, written to path: the service finds the file
// by its id and the message or post it belongs to.
get_file_Arg FileDownloadArg(quint64 team, const file_info& file, const QString& path);
