/*
 * Forks `count` children that block on a shared pipe, frees them all together by closing its write
 * end, and collects each child's one-line answer from a second pipe once every child has exited.
 */
#include "support/stations_at_once.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sstream>

namespace pelk::test {

std::vector<std::string> stationsAtOnce(int count, const std::function<std::optional<std::string>()>& work,
                                        const GiveTheWord& around) {
    int go[2], told[2];
    if (pipe(go) != 0 || pipe(told) != 0) {
        ADD_FAILURE() << "no pipe for the stations";
        return {};
    }
    std::vector<pid_t> stations;
    for (int s = 0; s < count; ++s) {
        pid_t pid = fork();
        if (pid < 0) {
            ADD_FAILURE() << "station " << s << " not started";
            break;
        }
        if (pid == 0) {
            // Each child must close its inherited write end of `go`, or the end of file that
            // serves as the word would never reach any reader.
            close(go[1]);
            close(told[0]);
            char c;
            // End of file reads 0 bytes, which is the word; only an error fails the station.
            if (read(go[0], &c, 1) < 0) _exit(2);
            std::optional<std::string> answer = work();
            if (!answer) _exit(1);
            std::string line = *answer + "\n";
            // One write per answer; a pipe keeps writes of up to PIPE_BUF bytes whole, so short
            // answers do not interleave.
            if (write(told[1], line.data(), line.size()) < 0) _exit(2);
            _exit(0);
        }
        stations.push_back(pid);
    }
    // Unless the parent closes its own write end of `told`, the read loop below never reaches end
    // of file.
    close(go[0]);
    close(told[1]);
    // The word to go: every station's read returns at once. Given once, and given in any case,
    // so that no station waits for ever.
    bool given = false;
    auto word = [&] {
        if (!given) close(go[1]);
        given = true;
    };
    if (around) around(word);
    word();
    for (pid_t pid : stations) {
        int status = 0;
        EXPECT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "station status " << status;
    }
    std::string said;
    char buf[64];
    for (ssize_t n; (n = read(told[0], buf, sizeof buf)) > 0;) said.append(buf, static_cast<std::size_t>(n));
    close(told[0]);
    std::vector<std::string> answers;
    std::istringstream lines(said);
    for (std::string line; std::getline(lines, line);) answers.push_back(line);
    return answers;
}

}  // namespace pelk::test
