// Two stations on one folio at length: the cases of tests/folio/stations_test.cpp with large
// counts. Run by hand (build/tests/folio_stations), never by CTest; it prints what each case
// checked and counted as it ends, and ends non-zero when an invariant did not hold. With the word
// "week" it runs only the week of a motel, five times over, then once with coupons and cash
// coming in during the check-outs.

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "folio/stations.h"

int main(int argc, char** argv) {
    using namespace pelk::test::stations;
    if (auto code = runAsStationIfAsked()) return *code;
    std::vector<std::function<Report()>> week(5, [] { return weekWithKills(12, 7, 400); });
    week.push_back([] { return weekWithKills(12, 7, 400, true); });
    std::vector<std::function<Report()>> cases = {
        [] { return twoStations(Work::Nights, Work::Nights, 500); },
        [] { return twoStations(Work::Nights, Work::Cash, 500); },
        [] { return twoStations(Work::Cash, Work::Cash, 500); },
        [] { return twoStations(Work::Card, Work::Nights, 500); },
        [] { return twoStations(Work::Card, Work::Card, 500); },
        [] { return recallDuringSaves(10000); },
        [] { return saveAgainstCheckOut(200); },
        [] { return killBetweenApprovalAndRecord(100); },
        [] { return fourStationsOneKilled(300, 400); },
        [] { return twoStationsBookOneRoom(200); },
        [] { return cardsAgainstCheckOuts(1000); },
        [] { return startWhileTheCardLockIsUnusable(20); },
        [] { return settlingOfOtherStationsPayments(); },
        [] { return twoStationsBookOneRoom(200, true); },
        [] { return couponsWithKills(300, 400); },
        [] { return cashAgainstCoupon(100); },
        [] { return refusalHeldWhileOtherBooks(100); },
        [] { return twoStationsOnAChangeoverRoom(200); },
    };
    if (argc > 1 && std::string(argv[1]) == "week") cases.clear();
    cases.insert(cases.end(), week.begin(), week.end());
    bool held = true;
    for (const auto& run : cases) {
        Report r = run();
        std::fputs(r.text().c_str(), stdout);
        std::fflush(stdout);
        held = held && r.ok();
    }
    return held ? 0 : 1;
}
