#pragma once
// A real `laga` child process (or another of the game's programs): its output lines with the time
// each arrived, signals, and its exit status.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

extern char** environ;

namespace laga::test {

/// The game binary under test.
inline std::string gameBinary() {
    return LAGA_BINARY;
}

class GameProcess {
public:
    using Clock = std::chrono::steady_clock;
    struct Line {
        std::string text;
        Clock::time_point arrived;
    };

    /// Starts `laga` with `args`; standard output and error are read by this object.
    explicit GameProcess(const std::vector<std::string>& args) : GameProcess(gameBinary(), args) {}
    /// Starts the program `binary` (another of the game's, such as its server) with `args`.
    GameProcess(const std::string& binary, const std::vector<std::string>& args) {
        int out[2];
        int err[2];
        if (pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0) {
            ADD_FAILURE() << "pipe failed";
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
        std::vector<std::string> all{binary};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& a : all) argv.push_back(a.data());
        argv.push_back(nullptr);
        if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
            ADD_FAILURE() << "cannot start " << argv[0];
            pid_ = -1;
        }
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        close(err[1]);
        out_ = out[0];
        err_ = err[0];
    }
    ~GameProcess() {
        if (pid_ > 0 && status_ < 0) {
            kill(pid_, SIGKILL);
            wait();
        }
        if (out_ >= 0) close(out_);
        if (err_ >= 0) close(err_);
    }
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    /// Reads what arrives until `deadline` or the end of the output.
    void readUntil(Clock::time_point deadline) {
        while (out_ >= 0 || err_ >= 0) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() <= 0) return;
            pollfd fds[2] = {{out_, POLLIN, 0}, {err_, POLLIN, 0}};
            if (poll(fds, 2, static_cast<int>(left.count())) <= 0) continue;
            if (fds[0].revents) readFrom(out_, outPartial_, true);
            if (fds[1].revents) readFrom(err_, errText_, false);
        }
    }
    /// Reads until a whole output line containing `part` arrived, or `deadline`; true if it did.
    bool readUntilLine(const std::string& part, Clock::time_point deadline) {
        while (Clock::now() < deadline && (out_ >= 0 || err_ >= 0)) {
            for (const Line& l : lines_)
                if (l.text.find(part) != std::string::npos) return true;
            readUntil(std::min(deadline, Clock::now() + std::chrono::milliseconds(20)));
        }
        for (const Line& l : lines_)
            if (l.text.find(part) != std::string::npos) return true;
        return false;
    }
    void signal(int number) {
        if (pid_ > 0 && status_ < 0) kill(pid_, number);  // never a pid of -1 (every process)
    }
    /// Reads the rest of the output and waits for the exit: the exit code, or 128 + the signal
    /// that ended the process.
    int wait() {
        readUntil(Clock::now() + std::chrono::seconds(60));
        if (status_ >= 0 || pid_ <= 0) return status_;
        int raw = 0;
        waitpid(pid_, &raw, 0);
        status_ = statusOf(raw);
        return status_;
    }
    /// True once the process has ended, without waiting for it (`wait` then gives its status).
    bool ended() {
        if (status_ >= 0 || pid_ <= 0) return true;
        int raw = 0;
        if (waitpid(pid_, &raw, WNOHANG) != pid_) return false;
        status_ = statusOf(raw);
        return true;
    }
    [[nodiscard]] const std::vector<Line>& lines() const { return lines_; }
    [[nodiscard]] const std::string& errors() const { return errText_; }

private:
    static int statusOf(int raw) { return WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw); }
    void readFrom(int& fd, std::string& buffer, bool split) {
        char chunk[65536];
        const ssize_t got = read(fd, chunk, sizeof chunk);
        if (got <= 0) {
            close(fd);
            fd = -1;
            return;
        }
        buffer.append(chunk, static_cast<size_t>(got));
        if (!split) return;
        const auto now = Clock::now();
        for (size_t end = buffer.find('\n'); end != std::string::npos; end = buffer.find('\n')) {
            lines_.push_back({buffer.substr(0, end), now});
            buffer.erase(0, end + 1);
        }
    }

    pid_t pid_ = -1;
    int status_ = -1;
    int out_ = -1;
    int err_ = -1;
    std::string outPartial_;
    std::string errText_;
    std::vector<Line> lines_;
};

}  // namespace laga::test
