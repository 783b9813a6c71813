#pragma once

// Command numbers of the direct-transfer protocol: the handshake, then the transfer.
enum P2P_Command
{
    cmd_session_request = 1,
    cmd_session_establish = 2,
    cmd_file_request = 3,
    cmd_file_list_next = 4,
    cmd_file_list = 5,
    cmd_file_list_end = 6,
    cmd_file_get = 7,
    cmd_file_data = 8,
    cmd_file_end = 9,
    cmd_file_complete = 10,
    cmd_file_request_cancel = 11,
};
