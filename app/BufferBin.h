#pragma once
// A TBaseBuffer stored in a file: a 4-byte little-endian CRC-32 of the
// content (when the checksum flag is set), then the content.
#include "app/BaseBuffer.h"
#include "app/MyFile.h"

class TBufferBin : public TBaseBuffer
{
public:
    // The largest file Load accepts; save files are a few kilobytes.
    static constexpr int64_t kMaxFileSize = kMaxWholeFileSize;

    // Writes through a temporary file in the same folder and renames it over
    // the old one. False (old file kept, one log line) when any step fails.
    // False too, with the file written, when the content left out a string
    // too long for the format (see WriteString): everything else is saved.
    bool Save(const std::string& path, bool checksum, uint32_t start) override;
    // Replaces the content with the file's. A missing file: false, mError
    // unchanged. A file shorter than the checksum or failing it: false,
    // mError set, empty content, and the file is kept aside as NAME.bad
    // before anything can overwrite it.
    bool Load(const std::string& path, bool checksum, uint32_t start) override;
};
