// The settings that live on screens of the settings part are read as values: the station's data
// location and order book (settings/station.h) and the store settings (settings/store_settings.h).
// Their screens are their editors, and only a short list of files may name them at all: their own,
// the value that their loads fill, the registration, and the menu and the panel that show them. A
// file that neither includes a screen's header nor names it (by its class, in quotes, or through any
// constant that stands for its registered name) cannot read its boxes, so a reader elsewhere can
// only take the value.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <utility>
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

// The files under `src` (relative, with '/') that name `screen`: its header included, the class or
// the registered name anywhere outside a comment, or a constant that stands for the name.
std::set<std::string> filesNaming(const fs::path& src, const std::string& screen) {
    std::vector<std::pair<std::string, std::string>> files;
    for (const auto& entry : fs::recursive_directory_iterator(src))
        if (entry.is_regular_file())
            files.emplace_back(fs::relative(entry.path(), src).generic_string(), withoutComments(textOf(entry.path())));
    const Constants constants = constantsUnder(files);
    const std::regex named("\\b" + screen + "\\b");
    static const std::regex token(R"(\b[A-Za-z_]\w*\b)");
    std::set<std::string> naming;
    for (const auto& [file, all] : files) {
        bool names = std::regex_search(all, named);
        const std::string code = codeWords(all);
        for (auto m = std::sregex_iterator(code.begin(), code.end(), token); !names && m != std::sregex_iterator();
             ++m) {
            auto c = constants.find(m->str());
            names = c != constants.end() && c->second.count(screen);
        }
        if (names) naming.insert(file);
    }
    return naming;
}

// Who may name each editor, and why.
const std::map<std::string, std::set<std::string>>& allowedToName() {
    auto common = [](const std::string& screen, std::set<std::string> more) {
        std::set<std::string> files = {
            "settings/" + screen + ".h", "settings/" + screen + ".cpp",
            "settings/registration.cpp",  // registers it
            "settings/handoffs.h",        // its registered name, for the panel and the choice box
            "settings/frmBSfwSet.cpp",    // the settings panel shows it
            "shell/frmMain.cpp",          // the main window's menu shows it
        };
        files.insert(more.begin(), more.end());
        return files;
    };
    static const std::map<std::string, std::set<std::string>> allowed = {
        // The station's settings: their loads fill the value, which loads them for a first reader.
        {"frmNWSetin", common("frmNWSetin", {"settings/station.cpp"})},
        {"frmReset", common("frmReset", {"settings/station.cpp"})},
        // The store settings' value is kept by the screen's own file.
        {"frmInfor", common("frmInfor", {})},
    };
    return allowed;
}

std::string lines(const std::set<std::string>& v) {
    std::string out;
    for (const std::string& s : v) out += "\n  " + s;
    return out;
}

TEST(SettingsScreensAsValues, OnlyTheirOwnersNameTheSettingsScreens) {
    const fs::path src = fs::path(PELK_TEST_SOURCE_DIR) / ".." / "src";
    ASSERT_TRUE(fs::exists(src / "settings/station.h"));
    for (const auto& [screen, allowed] : allowedToName()) {
        const std::set<std::string> naming = filesNaming(src, screen);
        // The walk sees the screen's own files, so it looked where the screen is.
        EXPECT_TRUE(naming.count("settings/" + screen + ".cpp")) << screen << lines(naming);
        std::set<std::string> wrong;
        std::set_difference(naming.begin(), naming.end(), allowed.begin(), allowed.end(),
                            std::inserter(wrong, wrong.end()));
        EXPECT_EQ(wrong, std::set<std::string>{}) << "naming " << screen << ":" << lines(wrong);
    }
}

TEST(SettingsScreensAsValues, TheWalkFindsEveryWayToNameAScreen) {
    const fs::path root = fs::temp_directory_path() / "pelk-settings-screens-walk";
    fs::remove_all(root);
    auto write = [&](const std::string& file, const std::string& text) {
        fs::create_directories((root / file).parent_path());
        std::ofstream(root / file) << text;
    };
    write("settings/handoffs.h", "inline constexpr std::string_view kNetworkScreen = \"frmNWSetin\";\n");
    write("shell/names.h", "inline constexpr auto kWhereData = settings::kNetworkScreen;\n");
    struct Case {
        const char* file;
        const char* code;
        bool names;
    };
    const std::vector<Case> cases = {
        {"folio/f0.cpp", "#include \"settings/frmNWSetin.h\"", true},
        {"folio/f1.cpp", "std::string p = ui::forms().get<settings::frmNWSetin>().txtPath.text();", true},
        {"folio/f2.cpp", "ui::forms().find(\"frmNWSetin\")->control(\"txtPath\");", true},
        {"folio/f3.cpp", "ui::forms().byName(settings::kNetworkScreen).control(\"txtData\");", true},
        {"folio/f4.cpp", "ui::forms().byName(shell::kWhereData).control(\"txtNWsetin\");", true},
        {"folio/f5.cpp", "getOn(kHolder, \"frmNWSetin.txtPath\");", true},
        {"folio/f6.cpp", "std::string p = settings::ResolveDataPath(kOrderBook);", false},
        {"folio/f7.cpp", "// the Network screen frmNWSetin holds the location\n/* \"frmNWSetin\" */ int b;", false},
        {"folio/f8.cpp", "ui::TextBox txtPath{this, \"txtPath\"};\nbool frmNWSetinLike = true;", false},
    };
    for (const Case& c : cases) write(c.file, std::string("int a;\n") + c.code + "\n");
    const std::set<std::string> found = filesNaming(root, "frmNWSetin");
    for (const Case& c : cases) EXPECT_EQ(found.count(c.file) == 1, c.names) << c.file << ": " << c.code;
    // The constants' own files name it too.
    EXPECT_EQ(found, (std::set<std::string>{"settings/handoffs.h", "shell/names.h", "folio/f0.cpp", "folio/f1.cpp",
                                            "folio/f2.cpp", "folio/f3.cpp", "folio/f4.cpp", "folio/f5.cpp"}))
        << lines(found);
    fs::remove_all(root);
}

}  // namespace
}  // namespace pelk
