#pragma once
// A file layer for SQLite that wraps the real one and fails reads, writes, syncs or locks on
// demand, or hands out a file that may only be read, the way a full disk, a failing device, a
// read-only file or another program's lock would. While a FaultingVfs lives it is SQLite's default,
// so every connection the code under test opens goes through it; the files are real.
//     test::FaultingVfs vfs;
//     vfs.faults.write = {.after = 0, .code = SQLITE_FULL};   // every write from now on: disk full
#include <sqlite3.h>

#include <cstring>
#include <string>

namespace pelloria::test {

class FaultingVfs {
public:
    // Fails calls of one kind: `after` calls still work (-1: the rule is off), then `times` calls
    // fail (-1: all of them) with `code`.
    struct Rule {
        int after = -1;
        int times = -1;
        int code = SQLITE_IOERR;
    };
    struct Faults {
        Rule read, write, sync, lock;
        // Opens of a database for writing give a file that may only be read, as SQLite does by
        // itself for a file without write permission.
        bool readOnly = false;
        // When set, only files whose path contains this are touched.
        std::string only;
    };
    Faults faults;
    // Calls that failed so far, per kind.
    int failedReads = 0, failedWrites = 0, failedSyncs = 0, failedLocks = 0;

    FaultingVfs() {
        real_ = sqlite3_vfs_find(nullptr);
        std::memset(&vfs_, 0, sizeof vfs_);
        vfs_.iVersion = 1;
        vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
        vfs_.mxPathname = real_->mxPathname;
        vfs_.zName = "pelloria-faulting";
        vfs_.pAppData = this;
        vfs_.xOpen = &FaultingVfs::Open;
        vfs_.xDelete = [](sqlite3_vfs* v, const char* name, int sync) { return Real(v)->xDelete(Real(v), name, sync); };
        vfs_.xAccess = [](sqlite3_vfs* v, const char* name, int flags, int* out) {
            return Real(v)->xAccess(Real(v), name, flags, out);
        };
        vfs_.xFullPathname = [](sqlite3_vfs* v, const char* name, int n, char* out) {
            return Real(v)->xFullPathname(Real(v), name, n, out);
        };
        vfs_.xDlOpen = [](sqlite3_vfs* v, const char* name) { return Real(v)->xDlOpen(Real(v), name); };
        vfs_.xDlError = [](sqlite3_vfs* v, int n, char* out) { Real(v)->xDlError(Real(v), n, out); };
        vfs_.xDlSym = [](sqlite3_vfs* v, void* h, const char* sym) { return Real(v)->xDlSym(Real(v), h, sym); };
        vfs_.xDlClose = [](sqlite3_vfs* v, void* h) { Real(v)->xDlClose(Real(v), h); };
        vfs_.xRandomness = [](sqlite3_vfs* v, int n, char* out) { return Real(v)->xRandomness(Real(v), n, out); };
        vfs_.xSleep = [](sqlite3_vfs* v, int us) { return Real(v)->xSleep(Real(v), us); };
        vfs_.xCurrentTime = [](sqlite3_vfs* v, double* out) { return Real(v)->xCurrentTime(Real(v), out); };
        vfs_.xGetLastError = [](sqlite3_vfs* v, int n, char* out) { return Real(v)->xGetLastError(Real(v), n, out); };
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~FaultingVfs() {
        sqlite3_vfs_unregister(&vfs_);
        sqlite3_vfs_register(real_, 1);
    }
    FaultingVfs(const FaultingVfs&) = delete;
    FaultingVfs& operator=(const FaultingVfs&) = delete;

    // Every rule off.
    void Clear() {
        faults = Faults{};
    }

private:
    struct File {
        sqlite3_file base;
        FaultingVfs* owner;
        bool touched;
        sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
    };

    static sqlite3_vfs* Real(sqlite3_vfs* v) { return static_cast<FaultingVfs*>(v->pAppData)->real_; }
    static File* Of(sqlite3_file* f) { return reinterpret_cast<File*>(f); }

    // True when this call of the rule's kind must fail.
    static bool Fires(Rule& rule, int& failed) {
        if (rule.after < 0) return false;
        if (rule.after > 0) {
            --rule.after;
            return false;
        }
        if (rule.times == 0) return false;
        if (rule.times > 0) --rule.times;
        ++failed;
        return true;
    }

    static int Open(sqlite3_vfs* v, const char* name, sqlite3_file* file, int flags, int* outFlags) {
        auto* self = static_cast<FaultingVfs*>(v->pAppData);
        File* f = Of(file);
        f->owner = self;
        f->touched = self->faults.only.empty() || (name && std::strstr(name, self->faults.only.c_str()));
        f->base.pMethods = nullptr;
        int openFlags = flags;
        const bool readOnly = f->touched && self->faults.readOnly && (flags & SQLITE_OPEN_MAIN_DB) &&
                              (flags & SQLITE_OPEN_READWRITE);
        if (readOnly) openFlags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
        const int rc = self->real_->xOpen(self->real_, name, f->real(), openFlags, outFlags);
        if (f->real()->pMethods) f->base.pMethods = &Methods();
        return rc;
    }

    static const sqlite3_io_methods& Methods() {
        static const sqlite3_io_methods methods = [] {
            sqlite3_io_methods m{};
            m.iVersion = 3;
            m.xClose = [](sqlite3_file* f) {
                const int rc = Of(f)->real()->pMethods->xClose(Of(f)->real());
                f->pMethods = nullptr;
                return rc;
            };
            m.xRead = [](sqlite3_file* f, void* buf, int n, sqlite3_int64 at) {
                File* self = Of(f);
                if (self->touched && Fires(self->owner->faults.read, self->owner->failedReads)) {
                    return self->owner->faults.read.code;
                }
                return self->real()->pMethods->xRead(self->real(), buf, n, at);
            };
            m.xWrite = [](sqlite3_file* f, const void* buf, int n, sqlite3_int64 at) {
                File* self = Of(f);
                if (self->touched && Fires(self->owner->faults.write, self->owner->failedWrites)) {
                    return self->owner->faults.write.code;
                }
                return self->real()->pMethods->xWrite(self->real(), buf, n, at);
            };
            m.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) {
                return Of(f)->real()->pMethods->xTruncate(Of(f)->real(), size);
            };
            m.xSync = [](sqlite3_file* f, int flags) {
                File* self = Of(f);
                if (self->touched && Fires(self->owner->faults.sync, self->owner->failedSyncs)) {
                    return self->owner->faults.sync.code;
                }
                return self->real()->pMethods->xSync(self->real(), flags);
            };
            m.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) {
                return Of(f)->real()->pMethods->xFileSize(Of(f)->real(), size);
            };
            m.xLock = [](sqlite3_file* f, int level) {
                File* self = Of(f);
                if (self->touched && level > SQLITE_LOCK_SHARED &&
                    Fires(self->owner->faults.lock, self->owner->failedLocks)) {
                    return self->owner->faults.lock.code;
                }
                return self->real()->pMethods->xLock(self->real(), level);
            };
            m.xUnlock = [](sqlite3_file* f, int level) { return Of(f)->real()->pMethods->xUnlock(Of(f)->real(), level); };
            m.xCheckReservedLock = [](sqlite3_file* f, int* out) {
                return Of(f)->real()->pMethods->xCheckReservedLock(Of(f)->real(), out);
            };
            m.xFileControl = [](sqlite3_file* f, int op, void* arg) {
                return Of(f)->real()->pMethods->xFileControl(Of(f)->real(), op, arg);
            };
            m.xSectorSize = [](sqlite3_file* f) { return Of(f)->real()->pMethods->xSectorSize(Of(f)->real()); };
            m.xDeviceCharacteristics = [](sqlite3_file* f) {
                return Of(f)->real()->pMethods->xDeviceCharacteristics(Of(f)->real());
            };
            m.xShmMap = [](sqlite3_file* f, int region, int size, int extend, void volatile** out) {
                return Of(f)->real()->pMethods->xShmMap(Of(f)->real(), region, size, extend, out);
            };
            m.xShmLock = [](sqlite3_file* f, int offset, int n, int flags) {
                File* self = Of(f);
                // In WAL mode the write lock is an exclusive lock of the shared-memory index's first
                // slot; the others are readers' and checkpoints', which another writer never holds.
                if (self->touched && offset == 0 && (flags & SQLITE_SHM_LOCK) && (flags & SQLITE_SHM_EXCLUSIVE) &&
                    Fires(self->owner->faults.lock, self->owner->failedLocks)) {
                    return self->owner->faults.lock.code;
                }
                return self->real()->pMethods->xShmLock(self->real(), offset, n, flags);
            };
            m.xShmBarrier = [](sqlite3_file* f) { Of(f)->real()->pMethods->xShmBarrier(Of(f)->real()); };
            m.xShmUnmap = [](sqlite3_file* f, int deleteFlag) {
                return Of(f)->real()->pMethods->xShmUnmap(Of(f)->real(), deleteFlag);
            };
            // No memory-mapped reads: every read goes through xRead, where it can fail.
            m.xFetch = [](sqlite3_file*, sqlite3_int64, int, void** out) {
                *out = nullptr;
                return SQLITE_OK;
            };
            m.xUnfetch = [](sqlite3_file*, sqlite3_int64, void*) { return SQLITE_OK; };
            return m;
        }();
        return methods;
    }

    sqlite3_vfs* real_ = nullptr;
    sqlite3_vfs vfs_;
};

}  // namespace pelloria::test
