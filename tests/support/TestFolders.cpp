/*
 * Gives each test its own temporary working folder and per-user folder, both named from the
 * process id and a counter. SetUp switches into the working folder and then rebuilds the logger
 * and app-environment singletons. TearDown drops the singletons, restores the old working folder,
 * and deletes both folders.
 */
#include "support/TestFolders.h"

#include "app/AppEnvironment.h"
#include "app/Log.h"
#include "app/Termins.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
std::atomic<int> gCounter{0};
}

std::string SourceDir()
{
    return ORV_SOURCE_DIR;
}

void TestFolders::SetUp()
{
    mOldFolder = fs::current_path().string();
    // Combining the pid and the counter keeps names apart across parallel test processes and
    // across tests within one process.
    const std::string name = "t" + std::to_string(getpid()) + "_" + std::to_string(gCounter++);
    mRoot = (fs::temp_directory_path() / "orvalle7-tests" / name).string();
    fs::remove_all(mRoot);
    fs::create_directories(mRoot + "/assets");
    fs::current_path(mRoot);
    TLogger::Destroy();
    TLogger::Reopen();
    TAppEnvironment::Destroy();
    TAppEnvironment::CreateInstance();
    // A per-user folder of this test's own, below the XDG data folder that
    // the test environment points into the build tree.
    TAppEnvironment::Instance()->mCompanyFolderName = "KorvaneTest";
    TAppEnvironment::Instance()->mAppFolderName = name;
    TAppEnvironment::Instance()->CreateUserFolders();
}

void TestFolders::TearDown()
{
    TLogger::Destroy();
    TLogger::Reopen();
    TTermins::Destroy();
    // This must be read before the environment is destroyed, since UserFolder asks the instance
    // and afterwards returns "".
    const std::string user = UserFolder();
    TAppEnvironment::Destroy();
    fs::current_path(mOldFolder);
    std::error_code ignored;
    // The error_code overloads are used, so a failed cleanup does not throw out of TearDown.
    fs::remove_all(mRoot, ignored);
    if (!user.empty())
        fs::remove_all(user, ignored);
}

void TestFolders::WriteFile(const std::string& relative, const std::string& content)
{
    const fs::path path = fs::path(mRoot) / relative;
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out << content;
}

std::string TestFolders::ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

std::string TestFolders::UserFolder() const
{
    TAppEnvironment* env = TAppEnvironment::Instance();
    return env ? env->GetUserFolder() : "";
}

std::vector<uint8_t> TestFolders::ReadUserFile(const std::string& name) const
{
    const std::string s = ReadFile(User(name));
    return std::vector<uint8_t>(s.begin(), s.end());
}

void TestFolders::WriteUserFile(const std::string& name, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(User(name), std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}
