#pragma once

// The error identifiers the service puts into the "error" member of a failed reply, in the order the
// result-code mapping compares them (whole and case-sensitive): result codes 9, 10, 12, 401, 403.
inline constexpr const char* ApiErrorNames[] = {
    "size_limit_exceeded", "id_pw_not_match", "invalid_client", "invalid_token", "invalid_users",
};
