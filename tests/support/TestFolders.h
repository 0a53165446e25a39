#pragma once
// A fresh working folder with an assets/ folder, and a fresh per-user folder,
// for one test. The previous working folder comes back afterwards.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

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
    // A file of the per-user folder as bytes ("" or missing gives none).
    std::string User(const std::string& name) const { return UserFolder() + "/" + name; }
    std::vector<uint8_t> ReadUserFile(const std::string& name) const;
    void WriteUserFile(const std::string& name, const std::vector<uint8_t>& bytes);

    std::string mRoot;
    std::string mOldFolder;
};

// Source tree (for committed reference images and content).
std::string SourceDir();
