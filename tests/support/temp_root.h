#pragma once

#include <filesystem>
#include <string>

namespace pelk::test {

// The master access code the fixtures give a station set up.
inline constexpr const char* kTestMasterCode = "2468";

// A fresh root folder for one test: the program folder and every share lie under it, and
// it is removed afterwards. The clock is fixed at 2026-01-05 09:00:00 for the test.
class TempRoot {
public:
    TempRoot();
    ~TempRoot();
    TempRoot(const TempRoot&) = delete;
    TempRoot& operator=(const TempRoot&) = delete;
    const std::filesystem::path& path() const { return path_; }
    // A file of the given text at a Windows path (its folders made).
    void writeFile(const std::string& windowsPath, const std::string& content) const;

private:
    std::filesystem::path path_;
};

// Keeps `code` as the master access code of a data folder under the root folder in use (the
// program folder, or a share's folder), as the program keeps its own: data set up, whose log-in
// screen has no new code to tell. A failure fails the test.
void keepMasterCode(const std::string& code = kTestMasterCode,
                    const std::string& dataFolder = "C:\\Program Files\\Pelk POS 4\\");

}  // namespace pelk::test
