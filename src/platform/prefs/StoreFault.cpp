/*
 * Turns the error numbers of SQLite and the system into the few kinds the rest of the store code
 * works with, and those kinds into log text. The SQLite code decides first. The system number is
 * consulted only for I/O and open failures, where the code alone does not tell a full disk or a
 * missing permission from other trouble.
 */
#include "platform/prefs/StoreFault.h"

#include <sqlite3.h>

#include <cerrno>

namespace pelloria {

StoreFault FaultOfSqlite(int resultCode, int systemErrno) {
    // The low byte of an extended code is its primary code: SQLITE_IOERR_WRITE is 778, and 778 &
    // 0xff gives 10, SQLITE_IOERR.
    switch (resultCode & 0xff) {
        case SQLITE_OK:
        case SQLITE_ROW:
        case SQLITE_DONE: return StoreFault::None;
        case SQLITE_FULL: return StoreFault::NoSpace;
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_AUTH: return StoreFault::NotAllowed;
        case SQLITE_BUSY:
        case SQLITE_LOCKED: return StoreFault::Busy;
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
        case SQLITE_FORMAT: return StoreFault::Damaged;
        case SQLITE_IOERR:
            // SQLite names a full device itself, but not every path of a write does.
            return systemErrno == ENOSPC ? StoreFault::NoSpace : StoreFault::DeviceError;
        case SQLITE_CANTOPEN:
            if (systemErrno == EACCES || systemErrno == EPERM || systemErrno == EROFS) return StoreFault::NotAllowed;
            if (systemErrno == ENOSPC) return StoreFault::NoSpace;
            return StoreFault::Unavailable;
        default: return StoreFault::Unavailable;
    }
}

std::string_view FaultName(StoreFault fault) {
    switch (fault) {
        case StoreFault::None: return "no fault";
        case StoreFault::NoSpace: return "no space left on the device";
        case StoreFault::NotAllowed: return "not allowed to write the file";
        case StoreFault::Busy: return "the file is in use by another program";
        case StoreFault::Damaged: return "the file is damaged";
        case StoreFault::DeviceError: return "the device failed";
        case StoreFault::OtherCopy: return "another copy of the game uses the data folder";
        case StoreFault::Unavailable: return "the file cannot be opened";
    }
    // Reached only by a value outside the enum.
    return "?";
}

}  // namespace pelloria
