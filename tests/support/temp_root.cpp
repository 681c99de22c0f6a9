/*
 * Gives each test its own randomly named temporary folder as the root folder and a fixed clock,
 * and removes the folder afterwards.
 */
#include "support/temp_root.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>

#include "platform/core/clock.h"
#include "platform/os/master_code.h"
#include "platform/os/paths.h"

namespace pelk::test {

namespace fs = std::filesystem;

TempRoot::TempRoot() {
    std::random_device rd;
    // create_directory fails on a name already taken, so up to 100 random names are tried.
    for (int attempt = 0; attempt < 100; ++attempt) {
        fs::path p = fs::temp_directory_path() / ("pelktest-" + std::to_string(rd()));
        std::error_code ec;
        if (fs::create_directory(p, ec)) {
            path_ = p;
            break;
        }
    }
    os::setRootFolder(path_);
    core::clock::fix(core::DateTime{core::Date{2026, 1, 5}, core::Time{9, 0, 0}});
}

TempRoot::~TempRoot() {
    std::error_code ec;
    // The error_code overload never throws, so the destructor cannot throw.
    fs::remove_all(path_, ec);
    os::setRootFolder({});
}

void TempRoot::writeFile(const std::string& windowsPath, const std::string& content) const {
    fs::path p = os::mapPath(windowsPath);
    fs::create_directories(p.parent_path());
    // Binary mode writes the text byte for byte.
    std::ofstream(p, std::ios::binary) << content;
}

void keepMasterCode(const std::string& code, const std::string& dataFolder) {
    std::string error;
    if (!os::keepMasterCode(dataFolder, code, &error)) ADD_FAILURE() << error;
}

}  // namespace pelk::test
