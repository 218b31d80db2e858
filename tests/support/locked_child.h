#pragma once
// RunLocked: runs part of a test in a child process that may not write a given file or folder, for
// what the game does with saves it can read but not write. Root writes wherever a file's mode allows,
// so a root test either drops to the nobody user or mounts the target read-only in a mount namespace of
// the child's own. Where neither can be arranged the run says why, and the test skips.
#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <exception>
#include <functional>
#include <ostream>
#include <string>
#include <system_error>

namespace locked_child {

enum class Lock {
    // File modes apply: the child runs as the nobody user when the test runs as root. The test sets
    // the modes and keeps every path the child uses reachable for that user.
    Permissions,
    // The target is bind-mounted read-only in the child's own mount namespace (root only).
    ReadOnlyMount,
};

inline void PrintTo(Lock lock, std::ostream* os) {
    *os << (lock == Lock::Permissions ? "Permissions" : "ReadOnlyMount");
}

struct ChildRun {
    bool arranged = false;  // false: the lock could not be set up here; `report` says why
    int exitCode = -1;
    std::string report;
};

namespace detail {

inline std::string Failed(const char* what) {
    return std::string(what) + ": " + std::error_code(errno, std::generic_category()).message();
}

inline std::string Apply(Lock lock, const std::string& target, const std::string& program) {
    if (lock == Lock::Permissions) {
        if (::geteuid() == 0) {
            constexpr uid_t kNobody = 65534;
            if (::setgroups(0, nullptr) != 0) return Failed("setgroups");
            if (::setgid(kNobody) != 0) return Failed("setgid");
            if (::setuid(kNobody) != 0) return Failed("setuid");
        }
    } else {
        if (::unshare(CLONE_NEWNS) != 0) return Failed("unshare");
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return Failed("private mounts");
        if (::mount(target.c_str(), target.c_str(), nullptr, MS_BIND, nullptr) != 0)
            return Failed("bind mount");
        if (::mount(nullptr, target.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) != 0)
            return Failed("read-only remount");
    }
    if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) == 0) return target + " is still writable";
    // The nobody user may be kept out of the build folder (a checkout below a private folder).
    if (!program.empty() && ::faccessat(AT_FDCWD, program.c_str(), X_OK, AT_EACCESS) != 0)
        return "the locked child cannot run " + program;
    return {};
}

}  // namespace detail

// Runs `body` in a child under `lock` of `target`. The body adds what went wrong to its report and
// returns the child's exit code; it may also exec a program, whose exit code is then the child's (name
// it as `program`: a lock under which the child could not run it counts as not arranged).
inline ChildRun RunLocked(Lock lock, const std::string& target, const std::function<int(std::string&)>& body,
                          const std::string& program = {}) {
    ChildRun run;
    int pipeEnds[2];
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0) {
        run.report = detail::Failed("pipe");
        return run;
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeEnds[0]);
        std::string report = detail::Apply(lock, target, program);
        // The first byte says whether the lock holds; the body's report follows.
        const char arranged = report.empty() ? 'Y' : 'N';
        (void)!::write(pipeEnds[1], &arranged, 1);
        int code = 0;
        if (arranged == 'Y') {
            try {
                code = body(report);
            } catch (const std::exception& e) {
                report += std::string("threw: ") + e.what();
                code = 1;
            }
        }
        (void)!::write(pipeEnds[1], report.data(), report.size());
        ::_exit(code);
    }
    ::close(pipeEnds[1]);
    if (child < 0) {
        ::close(pipeEnds[0]);
        run.report = detail::Failed("fork");
        return run;
    }
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) != 0;) {
        if (n > 0)
            text.append(buffer, static_cast<size_t>(n));
        else if (errno != EINTR)
            break;
    }
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.arranged = !text.empty() && text[0] == 'Y';
    run.report = text.empty() ? std::string() : text.substr(1);
    return run;
}

}  // namespace locked_child
