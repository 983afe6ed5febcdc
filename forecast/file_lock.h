#pragma once
// An exclusive advisory lock (flock) on a separate lock file, held for the object's life. The
// program, its plug-ins and the updater take it around every load-modify-save of a shared file;
// the kernel releases it when a holder dies.
#include <string>

class FileLock {
  public:
    // Blocks until the lock on lockPath (created when missing) is held; see locked().
    explicit FileLock(const std::string& lockPath);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    bool locked() const { return fd_ >= 0; }

  private:
    int fd_ = -1;
};
