#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace pelk::test {

// Stations started at once: `count` child processes each wait for the word to go, run `work` and
// tell what it answered (nullopt: the station failed, and said why on stderr). `around` runs in
// this process once every station is waiting and gives the word by calling `go`, so that it can
// do something before and after it (say, a third station holding the write lock a moment after
// the word); by default the word is given at once. The answers in the order the stations
// finished; a station that failed or did not end normally fails the calling test.
using GiveTheWord = std::function<void(const std::function<void()>& go)>;
std::vector<std::string> stationsAtOnce(int count, const std::function<std::optional<std::string>()>& work,
                                        const GiveTheWord& around = {});

}  // namespace pelk::test
