#pragma once
// Why the preference store could not be opened, read or written, in kinds the game can tell the
// player apart: each needs something different of them (free space, permissions, closing the other
// program), or nothing at all.
#include <string_view>

namespace pelloria {

enum class StoreFault {
    None,
    NoSpace,      // the device is full
    NotAllowed,   // the file or its folder may only be read
    Busy,         // another program holds the file's lock
    Damaged,      // the file is no database, or part of it cannot be read
    DeviceError,  // the device failed a read, a write or a sync
    OtherCopy,    // another copy of the game has the data folder
    Unavailable,  // anything else that keeps the file from opening (a folder in its place, ...)
};

// The SQLite result code (primary or extended) of a failed call, and the system's error number
// when SQLite reported one, as a fault.
StoreFault FaultOfSqlite(int resultCode, int systemErrno = 0);
// Words for the log: "no space left on the device", ...
std::string_view FaultName(StoreFault fault);

}  // namespace pelloria
