#pragma once
// A fresh working folder with an assets/ folder, and a fresh per-user folder,
// for one test. The previous working folder comes back afterwards.
#include <gtest/gtest.h>

#include <string>

class TestFolders : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes a file below the working folder (for example "assets/a.xml").
    void WriteFile(const std::string& relative, const std::string& content);
    // Reads a file whole; "" when missing.
    static std::string ReadFile(const std::string& path);
    std::string UserFolder() const;

    std::string mRoot;
    std::string mOldFolder;
};

// Source tree (for committed reference images and content).
std::string SourceDir();
