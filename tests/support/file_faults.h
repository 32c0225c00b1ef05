#pragma once

// Real file-system faults that a test can make although it runs as root, as CI does: the kernel
// itself then refuses the writes, and the program meets them through its ordinary calls.

#include <linux/capability.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <csignal>

// While it lives, this thread obeys file permissions as an ordinary user does: the power to
// override them (root's) is set aside, so a file or folder without write permission is read-only
// here too.
class ObeyFilePermissions
{
public:
    ObeyFilePermissions()
    {
        syscall(SYS_capget, &header_, saved_);
        __user_cap_data_struct lowered[2] = {saved_[0], saved_[1]};
        lowered[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_FOWNER));
        syscall(SYS_capset, &header_, lowered);
    }
    ~ObeyFilePermissions() { syscall(SYS_capset, &header_, saved_); }
    ObeyFilePermissions(const ObeyFilePermissions &) = delete;
    ObeyFilePermissions &operator=(const ObeyFilePermissions &) = delete;

private:
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved_[2]{};
};

// While it lives, no file of the process may grow beyond the given size, as on a full disk: a
// write past it fails with EFBIG (the signal the kernel would send instead is ignored meanwhile).
// Files already larger stay readable and writable within their size.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &saved_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = saved_;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    rlimit saved_{};
    void (*previousHandler_)(int) = SIG_DFL;
};
