/*
 * Copies the lookup keys into the request and passes the whole record along too.
 */
#include "FileDownloadArg.h"

get_file_Arg FileDownloadArg(quint64 team, const file_info& file, const QString& path)
{
    get_file_Arg arg;
    arg.team = team;
    arg.id = file.id;
    arg.msg = file.msg;
    arg.feed = file.feed;
    arg.path = path;
    arg.file = file;
    return arg;
}
