// Another program that keeps a recovery copy: a forked child that writes its copy, says
// where it is and runs until it is killed, reaped or left a zombie.
#pragma once

#include "files/recovery_copy.h"

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

namespace ximo::testing {

class CopyWriter {
  public:
    /// Starts the child, which writes half of text and then text as its copy of kind in
    /// folder; path() is empty when it could not.
    CopyWriter(const std::string& folder, const std::string& kind, const std::string& text) {
        int pipeFds[2];
        if (::pipe(pipeFds) != 0) return;
        m_pid = ::fork();
        if (m_pid == 0) {
            // A test that ends early takes its writer with it.
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            ::close(pipeFds[0]);
            RecoveryCopy copy(folder, kind);
            // Written twice, as a copy brought up to date is: each write replaces the file.
            const bool failed = !copy.write(text.substr(0, text.size() / 2)).ok || !copy.write(text).ok;
            const std::string said = failed ? std::string("\n") : copy.path() + "\n";
            if (::write(pipeFds[1], said.data(), said.size()) != static_cast<ssize_t>(said.size()))
                ::_exit(1);
            for (;;)
                ::pause();
        }
        ::close(pipeFds[1]);
        char c;
        while (m_pid > 0 && ::read(pipeFds[0], &c, 1) == 1 && c != '\n')
            m_path += c;
        ::close(pipeFds[0]);
    }
    ~CopyWriter() {
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
    }
    CopyWriter(const CopyWriter&) = delete;
    CopyWriter& operator=(const CopyWriter&) = delete;

    const std::string& path() const { return m_path; }

    /// Kills the child outright and waits until it has ended; without reap it stays a zombie
    /// (its process id still taken) until the writer goes.
    void kill(bool reap) {
        if (m_pid <= 0) return;
        ::kill(m_pid, SIGKILL);
        siginfo_t info{};
        ::waitid(P_PID, static_cast<id_t>(m_pid), &info, WEXITED | (reap ? 0 : WNOWAIT));
        if (reap) m_pid = -1;
    }

  private:
    pid_t m_pid = -1;
    std::string m_path;
};

} // namespace ximo::testing
