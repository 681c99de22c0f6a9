// The store settings are read as values (settings/store_settings.h). The holder's boxes are the
// settings part's own: a screen of another part never reaches into them, so the holder may
// change its boxes without a reader elsewhere showing a wrong rate or a wrong header line. Another
// part may still name the holder to show it (the main window's menu does).

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace pelk {
namespace {

namespace fs = std::filesystem;

std::string fileText(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The ways of reaching into a holder: through the registry's reference to it, by holding it in a
// variable, or by its registered name (after which any control can be had by its name) where
// `byName`.
std::vector<std::regex> reachesInto(const std::string& holder, bool byName) {
    std::vector<std::regex> ways = {
        std::regex(holder + R"(\s*>\s*\(\s*\)\s*(\.|->))"),
        std::regex(holder + R"(\s*(const\s*)?[&*])"),
        std::regex(R"(\bauto\s*[&*]?\s*\w+\s*=[^;]*)" + holder),
    };
    if (byName) ways.emplace_back("\"" + holder + "\"");
    return ways;
}

// `file:line` of every place under `src`, outside the part in `owner` (a folder), that reaches
// into `holder`.
std::vector<std::string> holderReachedFrom(const fs::path& src, const std::string& holder = "frmInfor",
                                           const std::string& owner = "settings/", bool byName = true) {
    const std::vector<std::regex> ways = reachesInto(holder, byName);
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(src))
        if (entry.is_regular_file()) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    std::vector<std::string> wrong;
    for (const fs::path& path : files) {
        std::string file = fs::relative(path, src).generic_string();
        if (file.starts_with(owner)) continue;
        const std::string all = fileText(path);
        std::vector<std::size_t> at;
        for (const std::regex& way : ways)
            for (auto m = std::sregex_iterator(all.begin(), all.end(), way); m != std::sregex_iterator(); ++m)
                at.push_back(static_cast<std::size_t>(m->position()));
        std::sort(at.begin(), at.end());
        int lastLine = 0;
        for (std::size_t pos : at) {
            int line = 1 + static_cast<int>(std::count(all.begin(), all.begin() + static_cast<long>(pos), '\n'));
            if (line != lastLine) wrong.push_back(file + ":" + std::to_string(line));
            lastLine = line;
        }
    }
    return wrong;
}

// The controls a form's header declares (`ui::TextBox txtL1{this, "txtL1"};`).
std::set<std::string> controlsOf(const std::string& header) {
    std::set<std::string> names;
    const std::regex member(R"(\bui::\w+\s+(\w+)\s*\{\s*this\b)");
    for (auto m = std::sregex_iterator(header.begin(), header.end(), member); m != std::sregex_iterator(); ++m)
        names.insert((*m)[1]);
    return names;
}

// The controls in `boxes` that the definition of the free function `reader` in `source` names, or
// nullopt when `source` does not define it.
std::optional<std::vector<std::string>> boxesReadBy(const std::string& source, const std::string& reader,
                                                    const std::set<std::string>& boxes) {
    std::smatch head;
    if (!std::regex_search(source, head,
                           std::regex(R"(^\w[\w:<>]*\s+)" + reader + R"(\(\)\s*\{)", std::regex::multiline)))
        return std::nullopt;
    std::size_t from = static_cast<std::size_t>(head.position() + head.length()), at = from;
    for (int depth = 1; at < source.size() && depth > 0; ++at)
        depth += source[at] == '{' ? 1 : source[at] == '}' ? -1 : 0;
    const std::string body = source.substr(from, at - from);
    std::vector<std::string> named;
    const std::regex word(R"(\b\w+\b)");
    for (auto m = std::sregex_iterator(body.begin(), body.end(), word); m != std::sregex_iterator(); ++m)
        if (boxes.contains(m->str())) named.push_back(m->str());
    return named;
}

std::string lines(const std::vector<std::string>& v) {
    std::string out;
    for (const std::string& s : v) out += "\n  " + s;
    return out;
}

TEST(SettingsAsValues, NoFileOutsideTheSettingsReachesIntoTheHoldersBoxes) {
    const fs::path src = fs::path(PELK_TEST_SOURCE_DIR) / ".." / "src";
    ASSERT_TRUE(fs::exists(src / "settings/store_settings.h"));
    std::vector<std::string> wrong = holderReachedFrom(src);
    EXPECT_EQ(wrong, std::vector<std::string>{}) << "reaching into frmInfor:" << lines(wrong);
}

// The training mark, the shared folder and the size labels are read from their owners as values
// (settings::businessBookInUse, settings::sharedDataPath, menu::sizeLabel). The menu editor is
// named by the settings' handoff table, so only its typed reaches count.
TEST(SettingsAsValues, NoFileReachesIntoTheBoxesOfTheOtherHolders) {
    const fs::path src = fs::path(PELK_TEST_SOURCE_DIR) / ".." / "src";
    ASSERT_TRUE(fs::exists(src / "settings/data_path.h"));
    struct Holder {
        const char* name;
        const char* owner;
        bool byName;
        // Files that still reach in, each to go with the change that hands its value over instead.
        std::vector<std::string> still;
    };
    const std::vector<Holder> holders = {
        {"frmReset", "settings/", true, {}},
        {"frmNWSetin", "settings/", true, {}},
        {"frmSetMenu", "menu/", false, {}},
    };
    for (const Holder& h : holders) {
        std::vector<std::string> wrong = holderReachedFrom(src, h.name, h.owner, h.byName);
        std::erase_if(wrong, [&](const std::string& at) {
            return std::any_of(h.still.begin(), h.still.end(),
                               [&](const std::string& file) { return at.starts_with(file + ":"); });
        });
        EXPECT_EQ(wrong, std::vector<std::string>{}) << "reaching into " << h.name << ":" << lines(wrong);
    }
}

// A reader is given the value the holder keeps as its boxes change; none builds the settings from
// the boxes at the call, which a change of the holder's boxes could silently break.
TEST(SettingsAsValues, TheReadersAreGivenTheHeldValueAndReadNoBox) {
    const fs::path settings = fs::path(PELK_TEST_SOURCE_DIR) / ".." / "src" / "settings";
    const std::set<std::string> boxes = controlsOf(fileText(settings / "frmInfor.h"));
    ASSERT_TRUE(boxes.contains("txtL1") && boxes.contains("cmdEtoC") && boxes.contains("CmbLamb")) << boxes.size();
    for (const char* reader : {"storeSettings", "secondTaxApplies", "receiptTexts"}) {
        int defined = 0;
        for (const auto& entry : fs::directory_iterator(settings)) {
            if (entry.path().extension() != ".cpp") continue;
            auto named = boxesReadBy(fileText(entry.path()), reader, boxes);
            if (!named) continue;
            ++defined;
            EXPECT_EQ(*named, std::vector<std::string>{}) << reader << " reads the holder's boxes";
        }
        EXPECT_EQ(defined, 1) << reader;
    }
}

TEST(SettingsAsValues, TheBodyCheckFindsABoxRead) {
    const std::set<std::string> boxes = {"cmbCountry", "txtL1", "chkSort"};
    struct Case {
        const char* source;
        std::optional<std::vector<std::string>> named;
    };
    const std::vector<Case> cases = {
        {"bool secondTaxApplies() { return chargesSecondTax(ui::forms().get<frmInfor>().cmbCountry.text()); }",
         std::vector<std::string>{"cmbCountry"}},
        {"ReceiptTexts other() {}\nbool secondTaxApplies() {\n    const frmInfor& h = holder();\n    if (true) {}\n"
         "    return h.chkSort.value() == 0;\n}\nvoid after() { txtL1.text(); }",
         std::vector<std::string>{"chkSort"}},
        {"bool secondTaxApplies() { return ui::forms().get<frmInfor>().heldSettings().receipt.secondTax; }",
         std::vector<std::string>{}},
        {"// bool secondTaxApplies() { cmbCountry }\nbool x = secondTaxApplies();", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(boxesReadBy(c.source, "secondTaxApplies", boxes), c.named) << c.source;
}

TEST(SettingsAsValues, TheWalkFindsEveryWayIntoTheHolder) {
    const fs::path root = fs::temp_directory_path() / "pelk-holder-walk";
    fs::remove_all(root);
    struct Case {
        const char* line;
        bool reaches;
    };
    const std::vector<Case> cases = {
        {"if (ui::forms().get<settings::frmInfor>().chkEtoC.value() == 0) hide();", true},
        {"std::string l1 = ui::forms().get<settings::frmInfor>()\n    .txtL1.text();", true},
        {"settings::frmInfor& store = ui::forms().get<settings::frmInfor>();", true},
        {"const settings::frmInfor *store = nullptr;", true},
        {"auto& holder = ui::forms().get<settings::frmInfor>();", true},
        {"ui::forms().find(\"frmInfor\")->control(\"txtL1\");", true},
        {"#include \"settings/frmInfor.h\"", false},
        {"void frmMain::mmInfor_Click() { showMarked(ui::forms().get<settings::frmInfor>()); }", false},
        {"if (settings::storeSettings().secondLanguage == 0) hide();", false},
        {"// frmInfor holds the store settings", false},
    };
    for (std::size_t k = 0; k < cases.size(); ++k) {
        fs::create_directories(root / "menu");
        std::ofstream(root / "menu" / ("f" + std::to_string(k) + ".cpp")) << "int a;\n" << cases[k].line << "\n";
    }
    // Inside the settings part the holder's boxes are its own.
    fs::create_directories(root / "settings");
    std::ofstream(root / "settings/store_settings.cpp") << cases[0].line << "\n";
    std::vector<std::string> found = holderReachedFrom(root);
    for (std::size_t k = 0; k < cases.size(); ++k) {
        std::string at = "menu/f" + std::to_string(k) + ".cpp:2";
        EXPECT_EQ(std::count(found.begin(), found.end(), at), cases[k].reaches ? 1 : 0) << cases[k].line;
    }
    EXPECT_EQ(found.size(), 6u) << lines(found);
    fs::remove_all(root);
}

}  // namespace
}  // namespace pelk
