// The room screen's boxes are the folio part's own. The room map hands it an occupied room as one
// value, from which it fills its own boxes; a screen of another part that works on the room
// screen's folio is handed values (the folio link, the order book and its number) and answers with
// news. None reads or writes the room screen's controls, by their names or through constants that
// stand for them, so the room screen can keep its money as money and change its boxes without a
// payment, a printout or the map going wrong.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "source_text.h"

namespace pelk {
namespace {

namespace fs = std::filesystem;

using layers::codeWords;
using layers::Constants;
using layers::constantsUnder;
using layers::textOf;
using layers::withoutComments;

// The controls the room screen declares, by the names its members and the registry know them.
std::set<std::string> roomScreenControls(const fs::path& file) {
    const std::string header = textOf(file);
    static const std::regex control(R"re(\bui::[\w:<>]+\s+(\w+)\s*\{\s*this\s*,\s*"(\w+)")re");
    std::set<std::string> names;
    for (auto m = std::sregex_iterator(header.begin(), header.end(), control); m != std::sregex_iterator(); ++m) {
        names.insert((*m)[1]);
        names.insert((*m)[2]);
    }
    return names;
}

// The room screen's array of boxes named Text shares its name with the property every box has, which
// any hand-off names in quotes; the array itself is reached by an index, which the ways through the
// screen's class find.
constexpr std::string_view kAlsoAProperty = "Text";

// The controls a screen of the file's own declares (frmTender_card.cpp and frmTender.cpp are the
// tender's, in frmTender.h): its design table names them in quotes, and the room screen's boxes
// may share their names.
std::set<std::string> ownControls(const fs::path& path) {
    std::string stem = path.stem().string();
    stem = stem.substr(0, stem.find('_'));
    const fs::path header = path.parent_path() / (stem + ".h");
    if (stem.rfind("frm", 0) != 0 || !fs::exists(header)) return {};
    return roomScreenControls(header);
}

// `file control` for every control of the room screen a file outside the folio part names: through
// the registry's reference to the screen, through a variable or parameter that holds the screen; or,
// in a file that names the screen by its registered name (in quotes or through any constant that
// stands for it), by any word in quotes or constant standing for one of its controls, other than a
// control of the file's own screen, and the screen's name followed by any of its controls'.
std::vector<std::string> roomScreenControlsNamedFrom(const fs::path& src, const std::set<std::string>& controls) {
    static const std::regex direct(R"(frmRooms\s*>\s*\(\s*\)\s*(?:\.|->)\s*(\w+))");
    static const std::vector<std::regex> holders = {
        std::regex(R"(frmRooms\s*(?:const\s*)?[&*]\s*(?:const\s*)?(\w+))"),
        std::regex(R"(\bauto\s*[&*]?\s*(\w+)\s*=[^;]*frmRooms)"),
    };
    static const std::regex quoted(R"re("(\w+)")re");
    static const std::regex token(R"(\b[A-Za-z_]\w*\b)");
    std::vector<std::pair<std::string, std::string>> files;  // the name from `src`, the code
    for (const auto& entry : fs::recursive_directory_iterator(src))
        if (entry.is_regular_file()) files.emplace_back(entry.path().string(), withoutComments(textOf(entry.path())));
    std::sort(files.begin(), files.end());
    const Constants constants = constantsUnder(files);
    auto isScreen = [](const std::string& word) { return word == "frmRooms"; };
    std::set<std::string> found;
    for (const auto& [path, all] : files) {
        const std::string file = fs::relative(path, src).generic_string();
        if (file.starts_with("folio/")) continue;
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

        // Each word of the file as what it names: a word in quotes itself, a constant what it stands for.
        struct Word {
            std::size_t at, end;
            std::set<std::string> names;
        };
        std::vector<Word> words;
        for (auto m = std::sregex_iterator(all.begin(), all.end(), quoted); m != std::sregex_iterator(); ++m)
            words.push_back({static_cast<std::size_t>(m->position()),
                             static_cast<std::size_t>(m->position() + m->length()),
                             {(*m)[1]}});
        const std::string code = codeWords(all);
        for (auto m = std::sregex_iterator(code.begin(), code.end(), token); m != std::sregex_iterator(); ++m) {
            auto c = constants.find(m->str());
            if (c != constants.end())
                words.push_back({static_cast<std::size_t>(m->position()),
                                 static_cast<std::size_t>(m->position() + m->length()), c->second});
        }
        std::sort(words.begin(), words.end(), [](const Word& a, const Word& b) { return a.at < b.at; });
        const bool byName = std::any_of(words.begin(), words.end(), [&](const Word& w) {
            return std::any_of(w.names.begin(), w.names.end(), isScreen);
        });
        if (!byName) continue;
        const std::set<std::string> own = ownControls(path);
        static const std::regex comma(R"(^\s*,\s*$)");
        for (std::size_t k = 0; k < words.size(); ++k) {
            const bool afterScreen =
                k > 0 && std::any_of(words[k - 1].names.begin(), words[k - 1].names.end(), isScreen) &&
                std::regex_match(all.substr(words[k - 1].end, words[k].at - words[k - 1].end), comma);
            for (const std::string& name : words[k].names)
                if (afterScreen || (!own.count(name) && name != kAlsoAProperty)) note(name);
        }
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
    const std::set<std::string> controls = roomScreenControls(src / "folio/frmRooms.h");
    ASSERT_GT(controls.size(), 100u);
    ASSERT_TRUE(controls.count("txtGet") && controls.count("lblChk") && controls.count("grdOrderItems"));
    const std::vector<std::string> wrong = roomScreenControlsNamedFrom(src, controls);
    EXPECT_EQ(wrong, std::vector<std::string>{}) << "naming the room screen's controls:" << lines(wrong);
}

TEST(RoomScreenAsValues, TheWalkFindsEveryWayToTheRoomScreensControls) {
    const fs::path root = fs::temp_directory_path() / "pelk-room-screen-walk";
    fs::remove_all(root);
    auto write = [&](const std::string& file, const std::string& text) {
        fs::create_directories((root / file).parent_path());
        std::ofstream(root / file) << text;
    };
    write("folio/frmRooms.h",
          "class frmRooms : public ui::Form {\n"
          "    ui::TextBox txtGet{this, \"txtGet\"};\n"
          "    ui::Label lblChk{this, \"lblChk\"};\n"
          "    ui::TextBox txtLastN{this, \"txtLastN\"};\n"
          "    ui::TextBox txtDateIn{this, \"txtDateIn\"};\n"
          "    ui::ControlArray<ui::TextBox> Text{this, \"Text\", 17};\n"
          "};\n");
    // The screen's name and one of its boxes' as constants of other files and parts.
    write("reservations/handoffs.h", "inline constexpr std::string_view kRoomScreen = \"frmRooms\";\n");
    write("settings/names.h", "inline constexpr std::string_view kRooms = \"frmRooms\";\n");
    write("folio/names.h", "inline constexpr std::string_view kGetBox = \"txtGet\";\n");
    // A screen with a box of its own that shares a name with one of the room screen's.
    write("reservations/frmMap.h",
          "class frmMap : public ui::Form {\n    ui::TextBox txtDateIn{this, \"txtDateIn\"};\n};\n");
    struct Case {
        const char* file;
        const char* code;
        bool names;
    };
    const std::vector<Case> cases = {
        {"payment/f0.cpp", "ui::forms().get<folio::frmRooms>().txtGet.setText(\"1.00\");", true},
        {"payment/f1.cpp", "if (auto* r = ui::forms().find<folio::frmRooms>()) r->lblChk.setTag(\"7\");", true},
        {"payment/f2.cpp",
         "folio::frmRooms& rooms = ui::forms().get<folio::frmRooms>();\nstd::string t = rooms.lblChk.tag();", true},
        {"payment/f3.cpp", "void hand(folio::frmRooms* const room) { room->Text[2].setText(\"\"); }", true},
        {"payment/f4.cpp", "inline constexpr HandoffTarget kGet{\"frmRooms\", \"txtGet\", \"Text\"};", true},
        {"payment/f5.cpp",
         "inline constexpr std::string_view kPaidBox = \"txtGet\";\n"
         "ui::Form& r = ui::forms().byName(reservations::kRoomScreen);\nshell::setOn(r, kPaidBox, \"Text\", \"1\");",
         true},
        {"payment/f6.cpp", "shell::setOn(ui::forms().byName(settings::kRooms), folio::kGetBox, \"Text\", \"1\");",
         true},
        {"payment/f7.cpp",
         "constexpr HandoffTarget box(std::string_view b) { return {kRoomScreen, b, \"Text\"}; }\n"
         "inline constexpr auto kLast = box(\"txtLastN\");",
         true},
        {"payment/f8.cpp",
         "inline constexpr auto kScreen = reservations::kRoomScreen;\n"
         "void f() { ui::forms().byName(kScreen).control(\"txtGet\")->setProperty(\"Text\", \"\"); }",
         true},
        {"reservations/frmMap_open.cpp",
         "shell::setOn(screen, HandoffTarget{kRoomScreen, \"txtDateIn\", \"Text\"}, d);", true},
        {"reservations/frmMap.cpp",
         "const ui::FormDesign kDesign{{}, {{\"txtDateIn\", {1800, 120, 1455, 405}}}};\n"
         "ui::Form& screen = ui::forms().byName(kRoomScreen);\ndynamic_cast<TakesStay&>(screen).takeStay(stay);",
         false},
        {"payment/f9.cpp", "folio::frmRooms& rooms = ui::forms().get<folio::frmRooms>();\nlink_ = rooms.folioLink();",
         false},
        {"payment/f10.cpp", "txtGet.setText(\"1.00\");", false},
        {"payment/f11.cpp", "// the room screen's txtGet holds the cash", false},
        {"payment/f12.cpp", "ui::TextBox box{this, \"txtGet\"};\nui::forms().byName(\"frmTender\").Show();", false},
        {"payment/f13.cpp", "/* over \"frmRooms\" */ const char* kCash = \"txtGet\"; // \"frmRooms\"", false},
    };
    for (const Case& c : cases) write(c.file, std::string("int a;\n") + c.code + "\n");
    // Inside the folio part the room screen's boxes are its own.
    write("folio/frmRooms.cpp", std::string(cases[0].code) + "\n" + cases[5].code + "\n");
    const std::vector<std::string> found =
        roomScreenControlsNamedFrom(root, roomScreenControls(root / "folio/frmRooms.h"));
    for (const Case& c : cases) {
        const std::string file = std::string(c.file) + " ";
        bool named = std::any_of(found.begin(), found.end(), [&](const std::string& f) { return f.starts_with(file); });
        EXPECT_EQ(named, c.names) << c.file << ": " << c.code;
    }
    EXPECT_EQ(found.size(), 10u) << lines(found);
    fs::remove_all(root);
}

}  // namespace
}  // namespace pelk
