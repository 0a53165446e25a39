#pragma once
// What every fuzz target shares: one private working folder per process
// (assets/ below it, and the per-user folder), a software renderer drawing
// into a small surface, and helpers to hand the fuzzer's bytes to a reader
// as a file.
//
// A target is one source file in fuzz/targets/ that defines
// LLVMFuzzerTestOneInput (and calls FuzzSetUp once); see fuzz/README.md.
#include <cstddef>
#include <cstdint>
#include <string>

// Makes the private folders, makes them the working and per-user folders,
// silences SDL's copy of the log and, with a renderer, installs the software
// renderer. Safe to call on every input: only the first call does anything.
void FuzzSetUp(bool withRenderer);

// Writes bytes to a file below the private working folder
// ("assets/fonts/x.txt") or, with "user:", below the per-user folder.
void FuzzWriteFile(const std::string& name, const uint8_t* data, size_t size);

// Copies a file or folder of the source tree's assets/ into the private assets/.
void FuzzCopyAsset(const std::string& relative);

// Copies the contents of a folder of the source tree's tests/ (test data)
// into the private assets/.
void FuzzCopyTestData(const std::string& relative);

// Overwrites the first four bytes with the checksum of the rest, as the save
// code writes it, so that mutated content reaches the parser behind the
// checksum test. Shorter inputs stay as they are.
std::string FuzzWithChecksum(const uint8_t* data, size_t size);

// Removes a file of the per-user folder ("user:settings.dat.bad").
void FuzzRemoveFile(const std::string& name);
