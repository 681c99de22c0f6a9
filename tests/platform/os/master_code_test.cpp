#include "platform/os/master_code.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "platform/os/paths.h"
#include "support/temp_root.h"

namespace pelk::os {
namespace {

namespace fs = std::filesystem;

constexpr const char* kShared = "\\\\SRV\\Data\\";

std::string textOf(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

unsigned modeOf(const fs::path& p) {
    struct stat info {};
    return ::stat(p.c_str(), &info) == 0 ? info.st_mode & 0777 : 01000;
}

// A new folder's code: four digits `acceptable` takes, kept for the owner alone, in a file with no
// four digits in a row, so that no code can be read off it; the code is then kept, not made again.
TEST(MasterCode, IsMadeOnceAsAPrivateHashOfFourDigits) {
    test::TempRoot root;
    ASSERT_TRUE(fs::create_directories(mapPath(kShared)));
    std::vector<std::string> asked;
    // Only codes beginning with 0 or 9 are free: the code made is one of them.
    MasterCodeKept made = ensureMasterCode(kShared, [&](const std::string& code) {
        asked.push_back(code);
        return code[0] == '0' || code[0] == '9';
    });
    ASSERT_EQ(made.state, MasterCodeKept::State::Made) << made.error;
    ASSERT_TRUE(std::regex_match(made.code, std::regex("[09][0-9]{3}"))) << made.code;
    EXPECT_EQ(asked.back(), made.code);
    EXPECT_EQ(made.file, mapPath(kShared) / "MasterCode.key");
    EXPECT_EQ(modeOf(made.file), 0600u);
    std::string text = textOf(made.file);
    EXPECT_EQ(text.find(made.code), std::string::npos) << text;
    EXPECT_FALSE(std::regex_search(text, std::regex("[0-9]{4}"))) << text;
    // Nothing but the file is left in the folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(mapPath(kShared)), fs::directory_iterator()), 1);

    EXPECT_TRUE(isMasterCode(kShared, made.code));
    for (std::string other : {std::string("0000"), made.code + "0", made.code.substr(0, 3), std::string("")}) {
        if (other == made.code) continue;
        EXPECT_FALSE(isMasterCode(kShared, other)) << other;
    }
    asked.clear();
    MasterCodeKept again = ensureMasterCode(kShared, [&](const std::string&) { return true; });
    EXPECT_EQ(again.state, MasterCodeKept::State::Kept);
    EXPECT_EQ(again.code, "");
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(textOf(made.file), text);
}

// Where no code can be made, or the one kept cannot be read, nothing signs in by it, and a file
// that is there is never replaced: it may be the code of every station of a shared folder.
TEST(MasterCode, WhatCannotBeMadeOrReadIsToldAndLeftAlone) {
    test::TempRoot root;
    EXPECT_EQ(ensureMasterCode(kShared, nullptr).state, MasterCodeKept::State::NoFolder);
    EXPECT_FALSE(fs::exists(mapPath(kShared)));

    ASSERT_TRUE(fs::create_directories(mapPath(kShared)));
    MasterCodeKept none = ensureMasterCode(kShared, [](const std::string&) { return false; });
    EXPECT_EQ(none.state, MasterCodeKept::State::NotMade);
    EXPECT_FALSE(none.error.empty());
    EXPECT_FALSE(fs::exists(none.file));

    for (const char* content :
         {"", "1234\n", "Pelk POS master access code\npbkdf2-hmac-sha256\nsalt abc\nhash abc\n"}) {
        std::ofstream(none.file, std::ios::binary | std::ios::trunc) << content;
        MasterCodeKept bad = ensureMasterCode(kShared, nullptr);
        EXPECT_EQ(bad.state, MasterCodeKept::State::Unreadable) << content;
        EXPECT_FALSE(bad.error.empty());
        EXPECT_EQ(textOf(none.file), content);
        EXPECT_FALSE(isMasterCode(kShared, "1234")) << content;
    }

    // A code kept in place of the unreadable one.
    ASSERT_TRUE(keepMasterCode(kShared, "0042"));
    EXPECT_EQ(ensureMasterCode(kShared, nullptr).state, MasterCodeKept::State::Kept);
    EXPECT_TRUE(isMasterCode(kShared, "0042"));
    EXPECT_EQ(modeOf(none.file), 0600u);
    std::string error;
    for (const char* code : {"42", "12345", "12a4", ""}) {
        EXPECT_FALSE(keepMasterCode(kShared, code, &error)) << code;
        EXPECT_TRUE(isMasterCode(kShared, "0042"));
    }
}

// Two stations starting at once on a new shared folder: one makes the code, the other reads it,
// whichever comes first, round after round.
TEST(MasterCode, TwoStationsMakingOneFoldersCodeAtOnceEndWithOneCode) {
    test::TempRoot root;
    for (int round = 0; round < 8; ++round) {
        const std::string folder = std::string(kShared) + "R" + std::to_string(round) + "\\";
        ASSERT_TRUE(fs::create_directories(mapPath(folder)));
        int go[2], told[2];
        ASSERT_EQ(::pipe(go), 0);
        ASSERT_EQ(::pipe(told), 0);
        std::vector<pid_t> stations;
        for (int s = 0; s < 2; ++s) {
            pid_t pid = ::fork();
            ASSERT_GE(pid, 0);
            if (pid == 0) {
                char c;
                ::close(go[1]);
                if (::read(go[0], &c, 1) != 1) ::_exit(2);
                MasterCodeKept kept = ensureMasterCode(folder, nullptr);
                std::string line = std::to_string(static_cast<int>(kept.state)) + " " + kept.code + "\n";
                ssize_t written = ::write(told[1], line.data(), line.size());
                ::_exit(written == static_cast<ssize_t>(line.size()) ? 0 : 3);
            }
            stations.push_back(pid);
        }
        ::close(go[0]);
        ::close(told[1]);
        // Both are let go at once.
        ASSERT_EQ(::write(go[1], "gg", 2), 2);
        ::close(go[1]);
        for (pid_t pid : stations) {
            int status = 0;
            ::waitpid(pid, &status, 0);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        }
        std::string lines;
        char buffer[64];
        for (ssize_t n; (n = ::read(told[0], buffer, sizeof buffer)) > 0;) lines.append(buffer, n);
        ::close(told[0]);
        const std::string made = std::to_string(static_cast<int>(MasterCodeKept::State::Made)) + " ";
        const std::string kept = std::to_string(static_cast<int>(MasterCodeKept::State::Kept)) + " \n";
        std::smatch m;
        ASSERT_TRUE(std::regex_match(lines, m, std::regex(made + "([0-9]{4})\n" + kept)) ||
                    std::regex_match(lines, m, std::regex(kept + made + "([0-9]{4})\n")))
            << lines;
        EXPECT_TRUE(isMasterCode(folder, m[1].str())) << round;
        EXPECT_EQ(std::distance(fs::directory_iterator(mapPath(folder)), fs::directory_iterator()), 1) << round;
    }
}

}  // namespace
}  // namespace pelk::os
