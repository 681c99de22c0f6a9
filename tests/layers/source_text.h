#pragma once

// Reading the sources as the layers tests read them: the words of the code, never those of a comment.

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace pelk::layers {

inline std::string textOf(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The text with its comments blanked (lines kept), so that a word in a comment names nothing;
// string literals stay, since a name in quotes is a name.
inline std::string withoutComments(const std::string& text) {
    std::string out = text;
    enum { Code, Line, Block, Quote, Char } in = Code;
    for (std::size_t k = 0; k < out.size(); ++k) {
        char c = out[k], next = k + 1 < out.size() ? out[k + 1] : '\0';
        switch (in) {
            case Code:
                if (c == '/' && next == '/') {
                    in = Line;
                    out[k] = ' ';
                } else if (c == '/' && next == '*') {
                    in = Block;
                    out[k] = ' ';
                } else if (c == '"') {
                    in = Quote;
                } else if (c == '\'') {
                    in = Char;
                }
                break;
            case Line:
                if (c == '\n')
                    in = Code;
                else
                    out[k] = ' ';
                break;
            case Block:
                if (c == '*' && next == '/') {
                    in = Code;
                    out[k] = out[k + 1] = ' ';
                    ++k;
                } else if (c != '\n') {
                    out[k] = ' ';
                }
                break;
            case Quote:
            case Char:
                if (c == '\\')
                    ++k;
                else if (c == (in == Quote ? '"' : '\''))
                    in = Code;
                break;
        }
    }
    return out;
}

// The same with the insides of string literals blanked too (lines and places kept), for the words
// of the code alone.
inline std::string codeWords(const std::string& code) {
    std::string out = code;
    bool quoted = false;
    for (std::size_t k = 0; k < out.size(); ++k) {
        if (!quoted && out[k] == '\'' && k + 2 < out.size()) {
            k += out[k + 1] == '\\' ? 3 : 2;  // a character literal, '"' among them
            continue;
        }
        if (out[k] == '"') {
            quoted = !quoted;
        } else if (quoted) {
            if (out[k] == '\\' && k + 1 < out.size()) out[k++] = ' ';
            if (out[k] != '\n') out[k] = ' ';
        }
    }
    return out;
}

// Every name constant under `src` (a const or constexpr name given a word in quotes, or another such
// name) with the words it may stand for, whatever its namespace: a control named through a constant
// is named all the same.
using Constants = std::map<std::string, std::set<std::string>>;
inline Constants constantsUnder(const std::vector<std::pair<std::string, std::string>>& files) {
    static const std::regex word(R"re(\bconst(?:expr)?\b[^;={()]*?\b(\w+)\s*(?:=|\{)\s*"(\w+)"\s*[;,}])re");
    static const std::regex alias(R"(\bconst(?:expr)?\b[^;={()]*?\b(\w+)\s*(?:=|\{)\s*(?:\w+::)*(\w+)\s*[;}])");
    Constants words;
    std::vector<std::pair<std::string, std::string>> aliases;
    for (const auto& [file, code] : files) {
        for (auto m = std::sregex_iterator(code.begin(), code.end(), word); m != std::sregex_iterator(); ++m)
            words[(*m)[1]].insert((*m)[2]);
        for (auto m = std::sregex_iterator(code.begin(), code.end(), alias); m != std::sregex_iterator(); ++m)
            aliases.emplace_back((*m)[1], (*m)[2]);
    }
    for (bool more = true; more;) {
        more = false;
        for (const auto& [name, other] : aliases) {
            auto found = words.find(other);
            if (found == words.end()) continue;
            const std::set<std::string> values = found->second;
            for (const std::string& v : values) more |= words[name].insert(v).second;
        }
    }
    return words;
}

}  // namespace pelk::layers
