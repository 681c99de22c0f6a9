// The room screen's boxes are the folio part's own. A screen of another part that works on the
// room screen's folio is handed values (the folio link, the order book and its number) and answers
// with news; it never reads or writes the room screen's controls, so the room screen can keep its
// money as money and change its boxes without a payment or a printout elsewhere going wrong.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace pelk {
namespace {

namespace fs = std::filesystem;

std::string textOf(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The controls the room screen declares, by the names its members and the registry know them.
std::set<std::string> roomScreenControls(const fs::path& src) {
    const std::string header = textOf(src / "folio/frmRooms.h");
    static const std::regex control(R"re(\bui::[\w:<>]+\s+(\w+)\s*\{\s*this\s*,\s*"(\w+)")re");
    std::set<std::string> names;
    for (auto m = std::sregex_iterator(header.begin(), header.end(), control); m != std::sregex_iterator(); ++m) {
        names.insert((*m)[1]);
        names.insert((*m)[2]);
    }
    return names;
}

// `file control` for every control of the room screen a file outside the folio part names: through
// the registry's reference to the screen, through a variable or parameter that holds the screen,
// or by the screen's registered name followed by the control's (a handoff).
std::vector<std::string> roomScreenControlsNamedFrom(const fs::path& src, const std::set<std::string>& controls) {
    static const std::regex direct(R"(frmRooms\s*>\s*\(\s*\)\s*(?:\.|->)\s*(\w+))");
    static const std::vector<std::regex> holders = {
        std::regex(R"(frmRooms\s*(?:const\s*)?[&*]\s*(?:const\s*)?(\w+))"),
        std::regex(R"(\bauto\s*[&*]?\s*(\w+)\s*=[^;]*frmRooms)"),
    };
    static const std::regex byName(R"re("frmRooms"\s*,\s*"(\w+)")re");
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(src))
        if (entry.is_regular_file()) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    std::set<std::string> found;
    for (const fs::path& path : files) {
        const std::string file = fs::relative(path, src).generic_string();
        if (file.starts_with("folio/")) continue;
        const std::string all = textOf(path);
        auto note = [&](const std::string& name) {
            if (controls.count(name)) found.insert(file + " " + name);
        };
        for (auto m = std::sregex_iterator(all.begin(), all.end(), direct); m != std::sregex_iterator(); ++m)
            note((*m)[1]);
        for (const std::regex& holder : holders)
            for (auto m = std::sregex_iterator(all.begin(), all.end(), holder); m != std::sregex_iterator(); ++m) {
                const std::regex member("\\b" + (*m)[1].str() + R"(\s*(?:\.|->)\s*(\w+))");
                for (auto u = std::sregex_iterator(all.begin(), all.end(), member); u != std::sregex_iterator(); ++u)
                    note((*u)[1]);
            }
        for (auto m = std::sregex_iterator(all.begin(), all.end(), byName); m != std::sregex_iterator(); ++m)
            note((*m)[1]);
    }
    return {found.begin(), found.end()};
}

std::string lines(const std::vector<std::string>& v) {
    std::string out;
    for (const std::string& s : v) out += "\n  " + s;
    return out;
}

TEST(RoomScreenAsValues, NoFileOutsideTheFolioNamesTheRoomScreensControls) {
    const fs::path src = fs::path(PELK_TEST_SOURCE_DIR) / ".." / "src";
    ASSERT_TRUE(fs::exists(src / "folio/folio_link.h"));
    const std::set<std::string> controls = roomScreenControls(src);
    ASSERT_GT(controls.size(), 100u);
    ASSERT_TRUE(controls.count("txtGet") && controls.count("lblChk") && controls.count("grdOrderItems"));
    const std::vector<std::string> wrong = roomScreenControlsNamedFrom(src, controls);
    EXPECT_EQ(wrong, std::vector<std::string>{}) << "naming the room screen's controls:" << lines(wrong);
}

TEST(RoomScreenAsValues, TheWalkFindsEveryWayToTheRoomScreensControls) {
    const fs::path root = fs::temp_directory_path() / "pelk-room-screen-walk";
    fs::remove_all(root);
    fs::create_directories(root / "folio");
    std::ofstream(root / "folio/frmRooms.h") << "class frmRooms : public ui::Form {\n"
                                             << "    ui::TextBox txtGet{this, \"txtGet\"};\n"
                                             << "    ui::Label lblChk{this, \"lblChk\"};\n"
                                             << "    ui::ControlArray<ui::TextBox> Text{this, \"Text\", 17};\n"
                                             << "};\n";
    struct Case {
        const char* line;
        bool names;
    };
    const std::vector<Case> cases = {
        {"ui::forms().get<folio::frmRooms>().txtGet.setText(\"1.00\");", true},
        {"if (auto* r = ui::forms().find<folio::frmRooms>()) r->lblChk.setTag(\"7\");", true},
        {"folio::frmRooms& rooms = ui::forms().get<folio::frmRooms>();\nstd::string t = rooms.lblChk.tag();", true},
        {"void hand(folio::frmRooms* const room) { room->Text[2].setText(\"\"); }", true},
        {"inline constexpr HandoffTarget kGet{\"frmRooms\", \"txtGet\", \"Text\"};", true},
        {"folio::frmRooms& rooms = ui::forms().get<folio::frmRooms>();\nlink_ = rooms.folioLink();", false},
        {"txtGet.setText(\"1.00\");", false},
        {"// the room screen's txtGet holds the cash", false},
    };
    for (std::size_t k = 0; k < cases.size(); ++k) {
        fs::create_directories(root / "payment");
        std::ofstream(root / "payment" / ("f" + std::to_string(k) + ".cpp")) << "int a;\n" << cases[k].line << "\n";
    }
    // Inside the folio part the room screen's boxes are its own.
    std::ofstream(root / "folio/frmRooms.cpp") << cases[0].line << "\n";
    const std::vector<std::string> found = roomScreenControlsNamedFrom(root, roomScreenControls(root));
    for (std::size_t k = 0; k < cases.size(); ++k) {
        const std::string file = "payment/f" + std::to_string(k) + ".cpp ";
        bool named = std::any_of(found.begin(), found.end(), [&](const std::string& f) { return f.starts_with(file); });
        EXPECT_EQ(named, cases[k].names) << cases[k].line;
    }
    EXPECT_EQ(found.size(), 5u) << lines(found);
    fs::remove_all(root);
}

}  // namespace
}  // namespace pelk
