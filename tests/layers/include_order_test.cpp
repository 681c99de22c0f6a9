// The parts of the program stand in an order, each using only those before it: the platform below
// all, then settings, shell, menu, reservations, folio, payment, reports, setup, and the
// composition root (app) above all. A screen reaches a screen of a later part only by its name in
// the form registry, so no file under src/ may include a header of a part later than its own.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "source_text.h"

namespace pelk {
namespace {

namespace fs = std::filesystem;

constexpr std::array<std::string_view, 10> kOrder = {"platform", "settings", "shell",   "menu",  "reservations",
                                                     "folio",    "payment",  "reports", "setup", "app"};

// The part a path under src/ belongs to, by its first folder; none for a file of no part (the
// generated version header, src/ itself).
std::optional<std::size_t> partOf(std::string_view path) {
    std::string_view first = path.substr(0, path.find('/'));
    if (first.size() == path.size()) return std::nullopt;
    auto at = std::find(kOrder.begin(), kOrder.end(), first);
    if (at == kOrder.end()) return std::nullopt;
    return static_cast<std::size_t>(at - kOrder.begin());
}

// Whether `file` (a path under src/) may include the header `header` (as written between the quotes).
bool mayInclude(std::string_view file, std::string_view header) {
    auto from = partOf(file);
    auto to = partOf(header);
    return !from || !to || *to <= *from;
}

struct Include {
    std::string file;  // under the scanned folder, with '/'
    int line;
    std::string header;
};

// Every `#include "…"` of every file under `root`, in a stable order.
std::vector<Include> includesUnder(const fs::path& root) {
    static const std::regex quoted(R"(^\s*#\s*include\s*"([^"]+)\")");
    std::vector<Include> found;
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file()) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    for (const fs::path& path : files) {
        std::ifstream in(path);
        std::string text;
        for (int line = 1; std::getline(in, text); ++line) {
            std::smatch m;
            if (std::regex_search(text, m, quoted))
                found.push_back({fs::relative(path, root).generic_string(), line, m[1].str()});
        }
    }
    return found;
}

std::vector<std::string> upIncludes(const std::vector<Include>& includes) {
    std::vector<std::string> wrong;
    for (const Include& i : includes)
        if (!mayInclude(i.file, i.header))
            wrong.push_back(i.file + ":" + std::to_string(i.line) + " includes " + i.header);
    return wrong;
}

// A file and its header are one piece (control_view.cpp and control_view.h): the pieces under
// `folder` that reach themselves through includes between pieces of that folder, each as the
// shortest circle it stands on ("a -> b -> a"), in a stable order.
std::vector<std::string> circlesWithin(const std::vector<Include>& includes, const std::string& folder) {
    auto piece = [](const std::string& path) { return path.substr(0, path.rfind('.')); };
    std::map<std::string, std::set<std::string>> uses;
    for (const Include& i : includes)
        if (i.file.starts_with(folder) && i.header.starts_with(folder) && piece(i.file) != piece(i.header))
            uses[piece(i.file)].insert(piece(i.header));
    std::vector<std::string> circles;
    for (const auto& [from, next] : uses) {
        // Breadth first, so the circle told is a shortest one.
        std::map<std::string, std::string> cameFrom;
        std::vector<std::string> todo(next.begin(), next.end());
        for (const std::string& n : next) cameFrom[n] = from;
        for (std::size_t k = 0; k < todo.size() && !cameFrom.count(from + "\n"); ++k) {
            auto at = uses.find(todo[k]);
            if (at == uses.end()) continue;
            for (const std::string& n : at->second) {
                if (n == from) cameFrom[from + "\n"] = todo[k];
                if (cameFrom.count(n)) continue;
                cameFrom[n] = todo[k];
                todo.push_back(n);
            }
        }
        auto closed = cameFrom.find(from + "\n");
        if (closed == cameFrom.end()) continue;
        std::string circle = from;
        for (std::string n = closed->second; n != from; n = cameFrom[n]) circle = n + " -> " + circle;
        circles.push_back(from + " -> " + circle);
    }
    return circles;
}

std::string lines(const std::vector<std::string>& v) {
    std::string out;
    for (const std::string& s : v) out += "\n  " + s;
    return out;
}

TEST(IncludeOrder, NoFileIncludesAHeaderOfALaterPart) {
    const fs::path src = fs::path(PELK_TEST_SOURCE_DIR) / ".." / "src";
    std::vector<Include> includes = includesUnder(src);
    EXPECT_EQ(upIncludes(includes), std::vector<std::string>{}) << "up-includes:" << lines(upIncludes(includes));

    // The walk reads the real tree: the composition root includes every subsystem.
    std::set<std::string> rootReaches;
    for (const Include& i : includes)
        if (i.file == "app/program.cpp") rootReaches.insert(i.header.substr(0, i.header.find('/')));
    for (std::size_t k = 1; k + 1 < kOrder.size(); ++k)
        EXPECT_TRUE(rootReaches.count(std::string(kOrder[k])))
            << "app/program.cpp was not seen including " << kOrder[k];
}

// The Qt host stands in an order of its own: the look, the control views, the form windows, the
// host, the application; a view needs nothing of the window that shows it, nor a window of the host.
TEST(IncludeOrder, NoCircleInTheQtHost) {
    const fs::path src = fs::path(PELK_TEST_SOURCE_DIR) / ".." / "src";
    std::vector<std::string> circles = circlesWithin(includesUnder(src), "platform/qt/");
    EXPECT_EQ(circles, std::vector<std::string>{}) << "include circles:" << lines(circles);
}

TEST(IncludeOrder, TheRuleBetweenTwoParts) {
    struct Case {
        const char* file;
        const char* header;
        bool allowed;
    };
    for (const Case& c : {
             Case{"folio/frmRooms.cpp", "folio/order_book.h", true},      // its own part
             Case{"folio/frmRooms.cpp", "reservations/frmMap.h", true},   // an earlier part
             Case{"reservations/frmMap.cpp", "folio/frmRooms.h", false},  // the next part
             Case{"settings/frmBSfwSet.cpp", "shell/frmMain.h", false},   // the first two parts
             Case{"menu/frmEDes.cpp", "setup/frmRegister.h", false},      // far ahead
             Case{"setup/frmRegister3.cpp", "menu/frmEDes.h", true},      // far behind
             Case{"shell/Splash.cpp", "platform/ui/ui.h", true},          // the platform is below all
             Case{"platform/ui/form.cpp", "settings/common.h", false},    // and includes no part
             Case{"platform/ui/form.cpp", "platform/core/text.h", true},
             Case{"app/program.cpp", "setup/setup.h", true},         // the root is above all
             Case{"setup/frmRegister.cpp", "app/program.h", false},  // and no part includes it
             Case{"platform/ui/program.cpp", "app/program.h", false},
             Case{"reports/frmRepDy.cpp", "pelk/version.h", true},  // generated, of no part
             Case{"version.h.in", "folio/frmRooms.h", true},        // a file of no part
         })
        EXPECT_EQ(mayInclude(c.file, c.header), c.allowed) << c.file << " including " << c.header;
}

TEST(IncludeOrder, ACircleIsToldOnceForEachPieceOnIt) {
    std::vector<Include> includes = {
        {"qt/view.cpp", 1, "qt/view.h"},   {"qt/view.cpp", 2, "qt/window.h"},  // the view reaches the window
        {"qt/window.h", 1, "qt/view.h"},                                       // which includes it back
        {"qt/host.cpp", 1, "qt/window.h"}, {"qt/host.cpp", 2, "qt/look.h"},    // above both, no circle
        {"qt/look.cpp", 1, "qt/look.h"},   {"qt/look.h", 1, "ui/control.h"},   // outside the folder
        {"ui/control.h", 1, "qt/look.h"},
    };
    EXPECT_EQ(circlesWithin(includes, "qt/"),
              (std::vector<std::string>{"qt/view -> qt/window -> qt/view", "qt/window -> qt/view -> qt/window"}));
}

// Storage and rules return their outcomes; only screens tell the clerk. Under the parts that keep
// the folio, its payment and the settings, every file is a screen (named frm…), one of the
// screens' shared routines listed here, or a storage or rule file, which neither includes the
// message box nor calls it, nor calls any routine that shows one. The tax rule and the printouts
// take their data as values and name no screen.
constexpr std::array<std::string_view, 3> kSpeakingParts = {"folio", "payment", "settings"};
constexpr std::array<std::string_view, 8> kScreenRoutines = {
    "settings/common.h",       "settings/common.cpp",        // placing screens, record editors' error box
    "settings/amount_boxes.h", "settings/amount_boxes.cpp",  // the amount rule's refusals, told
    "settings/grid_cells.h",   "settings/grid_cells.cpp",    // a record grid's cells read by it, refusals told
    "settings/export.h",       "settings/export.cpp",        // a screen's list handed to the sheet
};
constexpr std::array<std::string_view, 3> kMessageHeaders = {"platform/ui/host.h", "platform/ui/ui.h",
                                                             "settings/common.h"};

bool isScreenSide(const std::string& file) {
    std::string name = fs::path(file).filename().string();
    return name.rfind("frm", 0) == 0 ||
           std::find(kScreenRoutines.begin(), kScreenRoutines.end(), file) != kScreenRoutines.end();
}

// The routines of `names` that `code` calls as functions of a namespace (`tellRefused(…)`,
// `settings::tellRefused(…)`), not as a member of an object (`book.save(…)`) nor where it declares
// one (`void tellRefused(…);`).
std::vector<std::string> routinesCalled(const std::string& code, const std::set<std::string>& names) {
    static const std::regex call(R"((^|[^.\w>:])((?:\w+\s*::\s*)*)(\w+)\s*\()");
    static const std::regex declared(R"(([\w>&*])\s*$)");
    static const std::set<std::string> leadingWords = {"return", "else", "do", "throw", "case"};
    std::vector<std::string> called;
    for (auto m = std::sregex_iterator(code.begin(), code.end(), call); m != std::sregex_iterator(); ++m) {
        if (!names.count((*m)[3])) continue;
        const std::string before = code.substr(0, static_cast<std::size_t>(m->position(2)));
        std::smatch last;
        if (std::regex_search(before, last, declared)) {
            static const std::regex word(R"((\w+)\s*$)");
            std::smatch w;
            if (!std::regex_search(before, w, word) || !leadingWords.count(w[1])) continue;
        }
        called.push_back((*m)[3]);
    }
    return called;
}

// The routines that show a box and that another file may call: a free function declared in a
// header whose body, wherever it is defined, calls the host's message or input box, or calls such
// a routine (settings::tellRefused, a box reader that tells what it refused, a routine that tells
// it in turn…), or a helper of its own file that does. Member functions (defined as `Class::name`)
// are left out: a storage file has no screen to call them on.
std::set<std::string> speakingRoutines(const fs::path& src) {
    static const std::regex head(
        R"((?:(\w+)\s*::\s*)?(~?\w+)\s*\([^{};]*\)\s*(?:const\s*)?(?:noexcept\s*)?(?:override\s*)?(?:->[^{};]*)?$)");
    static const std::regex declaration(R"([\w>&*]\s+(\w+)\s*\([^;{}()]*(?:\([^;{}()]*\)[^;{}()]*)*\)\s*;)");
    static const std::regex box(R"(\b(?:MsgBox|InputBox)\s*\()");
    static const std::set<std::string> notFunctions = {"if", "for", "while", "switch", "catch", "return"};
    struct Body {
        std::string file, name, code;
    };
    std::vector<Body> bodies;
    std::set<std::string> declared;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        if (!entry.is_regular_file()) continue;
        const std::string file = entry.path().string();
        const std::string code = layers::codeWords(layers::withoutComments(layers::textOf(entry.path())));
        if (entry.path().extension() == ".h")
            for (auto m = std::sregex_iterator(code.begin(), code.end(), declaration); m != std::sregex_iterator(); ++m)
                declared.insert((*m)[1]);
        int depth = 0, bodyDepth = -1;
        std::size_t statement = 0, bodyAt = 0;
        for (std::size_t k = 0; k < code.size(); ++k) {
            const char c = code[k];
            if (c == '{') {
                std::smatch m;
                const std::string before = code.substr(statement, k - statement);
                if (bodyDepth < 0 && std::regex_search(before, m, head) && !notFunctions.count(m[2])) {
                    bodies.push_back({file, m[1].matched ? std::string() : m[2].str(), {}});
                    bodyDepth = depth;
                    bodyAt = k;
                }
                ++depth;
                statement = k + 1;
            } else if (c == '}') {
                --depth;
                if (depth == bodyDepth) {
                    bodies.back().code = code.substr(bodyAt, k - bodyAt);
                    bodyDepth = -1;
                }
                statement = k + 1;
            } else if (c == ';') {
                statement = k + 1;
            }
        }
    }
    std::set<std::string> speaking;                         // another file may call them
    std::set<std::pair<std::string, std::string>> helpers;  // their own file's
    for (bool more = true; more;) {
        more = false;
        for (const Body& b : bodies) {
            if (b.name.empty() || helpers.count({b.file, b.name})) continue;
            std::set<std::string> callable = speaking;
            for (const auto& [file, name] : helpers)
                if (file == b.file) callable.insert(name);
            if (!std::regex_search(b.code, box) && routinesCalled(b.code, callable).empty()) continue;
            helpers.insert({b.file, b.name});
            if (declared.count(b.name)) speaking.insert(b.name);
            more = true;
        }
    }
    return speaking;
}

// What a storage or rule file of `part` (a folder under `src`) does that only a screen may:
// `file:line what`, the file named from `src`; `speaking` the routines that show a box.
std::vector<std::string> speakingStorage(const fs::path& src, std::string_view part,
                                         const std::set<std::string>& speaking) {
    static const std::regex message(R"(\b(MsgBox|InputBox)\s*\()");
    const fs::path root = src / part;
    std::vector<std::string> wrong;
    for (Include& i : includesUnder(root)) {
        i.file = std::string(part) + "/" + i.file;
        if (isScreenSide(i.file)) continue;
        if (std::find(kMessageHeaders.begin(), kMessageHeaders.end(), i.header) != kMessageHeaders.end())
            wrong.push_back(i.file + ":" + std::to_string(i.line) + " includes " + i.header);
    }
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file()) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    for (const fs::path& path : files) {
        std::string file = std::string(part) + "/" + fs::relative(path, root).generic_string();
        if (isScreenSide(file)) continue;
        std::istringstream in(layers::codeWords(layers::withoutComments(layers::textOf(path))));
        std::string text;
        for (int line = 1; std::getline(in, text); ++line) {
            if (std::regex_search(text, message)) wrong.push_back(file + ":" + std::to_string(line) + " shows a box");
            for (const std::string& name : routinesCalled(text, speaking))
                wrong.push_back(file + ":" + std::to_string(line) + " calls " + name);
        }
    }
    return wrong;
}

std::vector<std::string> speakingStorage(const fs::path& src, std::string_view part) {
    return speakingStorage(src, part, speakingRoutines(src));
}

// The lines of `file` that name a screen (a form's name, or the form registry).
std::vector<std::string> screensNamed(const fs::path& file) {
    static const std::regex screen(R"(\bfrm[A-Z]\w*|forms\(\))");
    std::vector<std::string> named;
    std::ifstream in(file);
    std::string text;
    for (int line = 1; std::getline(in, text); ++line)
        if (std::regex_search(text, screen)) named.push_back(file.filename().string() + ":" + std::to_string(line));
    return named;
}

TEST(StorageSpeaks, NoStorageOrRuleFileShowsAMessageBox) {
    const fs::path src = fs::path(PELK_TEST_SOURCE_DIR) / ".." / "src";
    const std::set<std::string> speaking = speakingRoutines(src);
    for (std::string_view part : kSpeakingParts) {
        std::vector<std::string> wrong = speakingStorage(src, part, speaking);
        EXPECT_EQ(wrong, std::vector<std::string>{}) << "storage or rules that speak:" << lines(wrong);
    }
    for (const char* file :
         {"settings/tax.h", "settings/tax.cpp", "folio/receipt.h", "folio/receipt.cpp", "payment/card_slip.h",
          "payment/card_slip.cpp", "reports/printouts.h", "reports/printouts.cpp"}) {
        ASSERT_TRUE(fs::exists(src / file)) << file;
        EXPECT_EQ(screensNamed(src / file), std::vector<std::string>{}) << file << " names a screen";
    }
}

// A tree of three files, to see that the walk finds includes however they are spaced, in every
// folder, and leaves system headers and other lines alone.
class IncludeWalk : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() /
                ("pelk-include-walk-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(root_);
        write("menu/frmEDes.cpp",
              "#include \"menu/frmEDes.h\"\n"
              "\n"
              "#include <string>\n"
              "  #  include   \"setup/frmRegister.h\"\n"
              "// #include is how a header comes in\n"
              "const char* kText = \"#include \\\"folio/frmRooms.h\\\"\";\n");
        write("menu/frmEDes.h", "#pragma once\n#include \"settings/common.h\"\n");
        write("platform/ui/form.cpp", "#include \"platform/ui/form.h\"\n#include \"shell/frmMain.h\"\n");
    }
    void TearDown() override { fs::remove_all(root_); }
    void write(const std::string& file, const std::string& text) {
        fs::create_directories((root_ / file).parent_path());
        std::ofstream(root_ / file) << text;
    }
    fs::path root_;
};

TEST_F(IncludeWalk, FindsEveryQuotedIncludeAndTellsTheUpOnes) {
    std::vector<std::string> seen;
    for (const Include& i : includesUnder(root_))
        seen.push_back(i.file + ":" + std::to_string(i.line) + " " + i.header);
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "menu/frmEDes.cpp:1 menu/frmEDes.h", "menu/frmEDes.cpp:4 setup/frmRegister.h",
                        "menu/frmEDes.h:2 settings/common.h", "platform/ui/form.cpp:1 platform/ui/form.h",
                        "platform/ui/form.cpp:2 shell/frmMain.h"}));
    EXPECT_EQ(upIncludes(includesUnder(root_)),
              (std::vector<std::string>{"menu/frmEDes.cpp:4 includes setup/frmRegister.h",
                                        "platform/ui/form.cpp:2 includes shell/frmMain.h"}));
}

TEST_F(IncludeWalk, FindsStorageThatSpeaksButLeavesTheScreensAlone) {
    write("folio/order_book.cpp", "#include \"platform/ui/host.h\"\nvoid f() { ui::MsgBox (\"x\"); }\n");
    write("folio/stores.cpp", "#include \"settings/common.h\"\n// MsgBoxes are the screens' own\n");
    write("folio/frmRooms.cpp", "#include \"platform/ui/ui.h\"\nvoid g() { ui::MsgBox(\"y\"); }\n");
    write("settings/common.cpp", "void h() { ui::InputBox(\"z\"); }\n");
    EXPECT_EQ(speakingStorage(root_, "folio"),
              (std::vector<std::string>{"folio/order_book.cpp:1 includes platform/ui/host.h",
                                        "folio/stores.cpp:1 includes settings/common.h",
                                        "folio/order_book.cpp:2 shows a box"}));
    EXPECT_EQ(speakingStorage(root_, "settings"), std::vector<std::string>{}) << "a screen routine may ask";
    write("folio/receipt.cpp", "void p(const frmRooms& r);\nint n = 0;\nauto& s = ui::forms().get<X>();\n");
    EXPECT_EQ(screensNamed(root_ / "folio/receipt.cpp"), (std::vector<std::string>{"receipt.cpp:1", "receipt.cpp:3"}));
}

// A box is shown as much through a routine that shows one as through the host's call: the amount
// boxes' refusal, a reader that tells what it refused, a routine of another file calling either. A
// member function of the same name called on an object, a screen's own routine, a helper another
// file keeps to itself and a word in a comment are no such call.
TEST_F(IncludeWalk, FindsStorageThatSpeaksThroughARoutineThatShowsABox) {
    write("settings/amount_boxes.cpp",
          "void tellRefused(std::string_view what, std::string_view text) {\n"
          "    ui::MsgBox(std::string(what) + \" \" + std::string(text), ui::kExclamation);\n}\n"
          "std::optional<int> readBox(std::string_view text) {\n"
          "    if (text.empty()) { tellRefused(\"The box\", text); return {}; }\n    return 1;\n}\n");
    write("settings/amount_boxes.h",
          "void tellRefused(std::string_view what, std::string_view text);\n"
          "std::optional<int> readBox(std::string_view text);\n");
    write("folio/frmRooms_told.cpp",
          "void tellGone() {\n    if (true) {\n        settings::readBox(\"\");\n    }\n}\n"
          "void frmRooms::txtGet_Change() { ui::MsgBox(\"z\"); }\n"
          "namespace {\nvoid open(int n) { ui::MsgBox(\"y\"); }\n}\n");
    write("folio/folio.h", "// Told alike by every screen.\nvoid tellGone();\n");
    struct Case {
        const char* code;
        const char* told;  // what the walk tells of it, or nothing
    };
    const std::vector<Case> cases = {
        {"if (!amount) settings::tellRefused(what, paid.shown());", "calls tellRefused"},
        {"auto n = readBox(text);", "calls readBox"},
        {"folio :: tellGone ();", "calls tellGone"},
        {"book.tellRefused(what, text);", nullptr},
        {"rooms->readBox(text);", nullptr},
        {"txtGet_Change();", nullptr},
        {"// tellRefused(what, text) is the screens' to call", nullptr},
        {"const char* kWords = \"tellRefused(what)\";", nullptr},
        {"int tellRefusedCount(int n);", nullptr},
        {"auto rows = open(book_);", nullptr},
    };
    for (std::size_t k = 0; k < cases.size(); ++k)
        write("folio/value" + std::to_string(k) + ".cpp", std::string("int a;\n") + cases[k].code + "\n");
    const std::vector<std::string> wrong = speakingStorage(root_, "folio");
    for (std::size_t k = 0; k < cases.size(); ++k) {
        const std::string at = "folio/value" + std::to_string(k) + ".cpp:2";
        std::vector<std::string> told;
        for (const std::string& w : wrong)
            if (w.starts_with(at + " ")) told.push_back(w.substr(at.size() + 1));
        EXPECT_EQ(told, cases[k].told ? std::vector<std::string>{cases[k].told} : std::vector<std::string>{})
            << cases[k].code;
    }
    EXPECT_EQ(wrong.size(), 3u) << lines(wrong);
}

}  // namespace
}  // namespace pelk
